/*
 * Builds the disk contents and the windows that the benchmarks run on. ProjectShape is the single
 * source of names: the BenchGame constructor makes its files, FileListHost writes it out as a
 * list, and NodeCount gives the tree size that LoadTree checks after importing that list. One
 * BenchGame is shared by the whole run, so lists written for one benchmark serve later ones. A
 * BenchWindow takes its game path from it; LoadTree must come before anything that needs the tree,
 * and FillProject calls it itself.
 */
#include "BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "components/TEdit.h"
#include "components/TListBox.h"
#include "components/TMaskEdit.h"
#include "components/TTreeView.h"
#include "system/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace bench {

namespace {

// Zero-padded to at least the given digits, so Numbered("Pack", 7, 4) gives "Pack0007". Text
// beyond 31 characters is cut, so prefixes must stay short.
std::string Numbered(const char* prefix, int number, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, number);
    return text;
}

std::string HostOf(std::string relative) {
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return relative;
}

void WriteHost(const std::string& host, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + host);
}

}  // namespace

// n should be a multiple of 200, or the divisions drop files and NodeCount no longer agrees. For n
// = 1000 this gives 5 packs of 100 files and 500 textures: 1000 files in 6 groups, hence 1006
// nodes.
std::vector<Group> ProjectShape(int n) {
    std::vector<Group> groups;
    const int packs = n / 200;
    for (int p = 0; p < packs; ++p) {
        Group g{Numbered("Pack", p, 4), {}};
        for (int f = 0; f < 100; ++f)
            g.files.push_back("Packs\\" + g.name + "\\" + Numbered("Item", f, 3) + ".u");
        groups.push_back(std::move(g));
    }
    Group textures{"Textures", {}};
    // A new Set folder starts every 1000 files, so no folder grows with n: t = 12345 becomes
    // Textures\Set12\Tex12345.utx.
    for (int t = 0; t < n / 2; ++t)
        textures.files.push_back(Numbered("Textures\\Set", t / 1000, 2) + Numbered("\\Tex", t, 5) + ".utx");
    groups.push_back(std::move(textures));
    return groups;
}

int NodeCount(int n) {
    return n / 200 + 1 + n;
}

BenchGame& BenchGame::Get() {
    static BenchGame game;
    return game;
}

BenchGame::BenchGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
    // this call.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
    m_gamePath = PathTextOf(m_root + "/Game");

    WriteHost(GameHost("System/ucc.exe"), "MZ");
    // No group of ProjectShape lists this file, so the readme exists on disk but is absent from a
    // freshly loaded tree, as BM_AddIncludeFile requires.
    WriteHost(GameHost("Help/ReadMe.txt"), "Read me.");
    // Empty files: only their names count, and they take no blocks.
    const int largest = Sizes[std::size(Sizes) - 1];
    // Remembers the folders already made, so the 100,000 files cost about 550 create_directories
    // calls instead of one each.
    std::set<std::string> folders;
    for (const Group& g : ProjectShape(largest)) {
        for (const std::string& file : g.files) {
            const std::string host = GameHost(HostOf(file));
            const std::string folder = std::filesystem::path(host).parent_path().string();
            if (folders.insert(folder).second)
                std::filesystem::create_directories(folder);
            const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
                throw std::runtime_error("cannot make " + host);
            ::close(fd);
        }
    }
}

BenchGame::~BenchGame() {
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

std::string BenchGame::GameHost(const std::string& relative) const {
    return m_root + "/Game/" + relative;
}

std::string BenchGame::ScratchHost(const std::string& name) const {
    return m_root + "/" + name;
}

std::string BenchGame::Scratch(const std::string& name) const {
    return PathTextOf(ScratchHost(name));
}

// A group is a bare line and its files follow, each indented by a tab, so the list has exactly
// NodeCount(n) lines. An existing list is reused as it stands.
std::string BenchGame::FileListHost(int n) {
    const std::string host = ScratchHost("lists/" + std::to_string(n) + ".flst");
    if (!std::filesystem::exists(host)) {
        std::string text;
        for (const Group& g : ProjectShape(n)) {
            text += g.name + "\r\n";
            for (const std::string& file : g.files)
                text += "\t" + file + "\r\n";
        }
        WriteHost(host, text);
    }
    return host;
}

std::string BenchGame::FileList(int n) {
    return PathTextOf(FileListHost(n));
}

BenchWindow::BenchWindow(PeerFactory* peers) : m_qt(peers != nullptr) {
    // The peers must be set before the main window is created, since its controls are made there.
    if (peers)
        Desk.SetPeers(peers);
    m_form = &CreateMainWindow();
    m_form->UnrealAppPath->SetText(BenchGame::Get().GamePath());
    // Gives up waiting after 100 rounds and carries on even if no window was exposed.
    if (m_qt) {
        // Wait until the window is on the (offscreen) screen and drawn once.
        for (int i = 0; i < 100; ++i) {
            QCoreApplication::processEvents();
            bool exposed = false;
            for (QWindow* window : QGuiApplication::topLevelWindows())
                exposed = exposed || (window->isVisible() && window->isExposed());
            if (exposed)
                break;
        }
        Settle();
    }
}

BenchWindow::~BenchWindow() {
    MainWindowFixture::App.DestroyForms();
    // The form is gone after DestroyForms, so the global pointer must not keep its address.
    MainForm = nullptr;
    if (m_qt)
        Settle();
}

// The tree must be empty: importing into a filled one brings up the merge question, which the
// scripted desktop has to be told to expect.
bool BenchWindow::LoadTree(int n) {
    m_form->ImportFileList(BenchGame::Get().FileList(n));
    Settle();
    return m_form->TreeView1->Items().Count() == NodeCount(n);
}

bool BenchWindow::FillProject(int n) {
    TMainForm& f = *m_form;
    if (!LoadTree(n))
        return false;
    // Ten keys share a section: i = 123 gives Bench.Section012, Key123 and Value123. List row i
    // and change slot i describe the same entry, so both are filled in step.
    for (int i = 0; i < TProject::INIChangeSlots; ++i) {
        const std::string section = Numbered("Bench.Section", i / 10, 3);
        const std::string key = Numbered("Key", i, 3);
        const std::string value = Numbered("Value", i, 3);
        f.IniListBox->Items().Add(INIChangeRowText("Bench.ini", section, key, value));
        f.SetINIChange(i, _INIChange{"System\\Bench.ini", section, key, value});
    }
    for (int r = 0; r < TProject::RequirementSlots; ++r)
        f.AddRequirement(_Requirement{Numbered("Product", r, 2), "http://example.org/product",
                                      std::to_string(400 + r), "http://example.org/version", "Developer",
                                      "http://example.org/developer"});
    f.ProductNameEdit->SetText("Bench Mod");
    f.VersionEdit->SetText("100");
    f.DeveloperEdit->SetText("Bench Developer");
    f.ProductURLEdit->SetText("http://example.org/benchmod");
    f.SetupWndTitleEdit->SetText("Bench Mod Setup");
    f.ReadMeEdit->SetText("Help\\ReadMe.txt");
    f.umodNameEdit->SetText("Bench Mod.umod");
    f.PageDone.fill(true);
    f.LastPage = 7;
    Settle();
    return f.IniListBox->Items().Count() == TProject::INIChangeSlots &&
           f.ListBox->Items().Count() == TProject::RequirementSlots;
}

void BenchWindow::Settle() {
    if (!m_qt)
        return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench
