// The build through the real `wine`: the Windows stand-in for UCC in the game folder
// C:\kelvane-XXXXXX\Games\Unreal Tournament of the shared prefix, driven from the main window.
#include <gtest/gtest.h>

#include "Main/MainForm.h"
#include "support/FolderContents.h"
#include "support/MainWindowFixture.h"
#include "support/ScopedCurrentDir.h"
#include "support/ScopedEnv.h"
#include "system/Process.h"
#include "wine/RealWine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string& kAny = kAnyBytes;
const std::string kFinalQuestion = "Create another umod file?";

// The project of the package "Café ü": one group with System\MyMod.u; the game's manifests in
// System. Wine's own messages (no display here, Debian's hint about wine32) differ between
// machines, so they are switched off; the process tests see them.
class RealWineBuild : public MainWindowFixture {
  protected:
    // Skips the test (check IsSkipped) where the real Wine or the stand-in is missing.
    void Start(const fs::path& standIn) {
        const std::string missing = RealWineMissing(standIn);
        if (!missing.empty())
            GTEST_SKIP() << missing;
        m_prefix.emplace();
        m_wineDebug.emplace("WINEDEBUG", "-all");
        m_game.emplace(*m_prefix, "Games/Unreal Tournament", standIn);
        F = &CreateMainWindow();
        m_cwd.emplace(ProgramDir.Path());
        Put("MyMod.u", "x");
        Put("Manifest.ini", "game ini");
        Put("Manifest.int", "game int");
        F->UnrealAppPath->SetText(m_game->PathText());
        F->ProductNameEdit->SetText("Caf\xE9 \xFC");
        F->VersionEdit->SetText("100");
        F->umodNameEdit->SetText("Caf\xE9 \xFC.umod");
        TTreeNode* group = F->TreeView1->Items().AddChild(nullptr, "Code");
        F->TreeView1->Items().AddChild(group, "System\\MyMod.u");
    }

    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_game->SystemDir() / name, std::ios::binary) << bytes;
    }
    void Remove(const std::string& name) const { fs::remove(m_game->SystemDir() / name); }
    std::string System() const { return m_game->PathText() + "\\System\\"; }
    std::vector<FakeUccRun> Runs() const { return m_game->Runs(); }

    std::map<std::string, std::string> SystemFiles() const { return FolderContents(m_game->SystemDir()); }
    void ExpectSystem(const std::map<std::string, std::string>& expected) const {
        ExpectFolderContents(m_game->SystemDir(), expected);
    }
    void ExpectWarning(const std::string& text) { Desk.ExpectMessageBox(text, "Warning", MB_OK, IDOK); }
    void ExpectFinalQuestion() {
        Desk.ExpectMessageBox(kFinalQuestion, "Question", MB_YESNO | MB_ICONQUESTION, IDNO);
    }
    // The program's current folder as Wine names it: under drive Z:, which maps "/".
    std::string CurrentFolderInWine() const {
        std::string path = "Z:" + fs::canonical(ProgramDir.Path()).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    TMainForm* F = nullptr;

  private:
    std::optional<SharedPrefix> m_prefix;
    std::optional<ScopedEnv> m_wineDebug;
    std::optional<GameInPrefix> m_game;
    std::optional<ScopedCurrentDir> m_cwd;
};

TEST_F(RealWineBuild, BuildsThePackageOfAProductWithLettersAbove127InAGamePathWithABlank) {
    Start(StandIn64());
    if (IsSkipped())
        return;
    for (const char* locale : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        ScopedEnv all("LC_ALL", locale), lang("LANG", locale);
        // What the row before left.
        for (const char* left : {"Café ü.umod", "UCC.log", kStandInRecord})
            Remove(left);
        ExpectFinalQuestion();

        F->CreateUmodFile();

        Desk.Verify();
        const auto runs = Runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Args, (std::vector<std::string>{"master", "Café üMOD"}));
        EXPECT_EQ(runs[0].Program.find(' '), std::string::npos) << runs[0].Program;
        EXPECT_EQ(runs[0].CurrentDir, CurrentFolderInWine());
        EXPECT_EQ(runs[0].SystemFiles,
                  (std::vector<std::string>{"Café üMOD.ini", "Café üMOD.int", "Manifest_ini.kvb",
                                            "Manifest_int.kvb", "MyMod.u", "ucc.exe"}));
        // The stand-in read the archive's name from the description (Windows-1252) and wrote the package
        // under it; its contents are in the ANSI code page too.
        ExpectSystem({{"Café ü.umod", "Fake package built from Caf\xE9 \xFCMOD\n"},
                      {"Manifest.ini", "game ini"},
                      {"Manifest.int", "game int"},
                      {"MyMod.u", "x"},
                      {"UCC.log", kAny},
                      {kStandInRecord, kAny},
                      {"ucc.exe", kAny}});
    }
}

TEST_F(RealWineBuild, AUccThatFailsIsReportedWithTheLastLinesItWrote) {
    Start(StandIn64());
    if (IsSkipped())
        return;
    Remove("MyMod.u");
    ExpectWarning(
        "UCC ended with exit code 1, so the package may not have been built. UCC's report is in " + System() +
        "UCC.log.\n\nLast lines of UCC's output:\nFake UCC, master Caf\xE9 \xFCMOD\nError: Can't find "
        "source file System\\MyMod.u");
    ExpectFinalQuestion();

    F->CreateUmodFile();

    Desk.Verify();
    EXPECT_EQ(Runs().size(), 1u);
    ExpectSystem({{"Manifest.ini", "game ini"},
                  {"Manifest.int", "game int"},
                  {"UCC.log", kAny},
                  {kStandInRecord, kAny},
                  {"ucc.exe", kAny}});
}

TEST_F(RealWineBuild, A32BitUccRunsOnlyWhereWineRuns32BitPrograms) {
    Start(StandIn32());
    if (IsSkipped())
        return;
    const std::optional<bool> runs32 = WineRuns32BitPrograms(FindWine());
    ASSERT_TRUE(runs32.has_value()) << "the layout of the Wine at " << FindWine() << " is not recognised";
    const auto before = SystemFiles();
    if (*runs32) {
        ExpectFinalQuestion();
    } else {
        ExpectWarning(
            "UCC (" + System() + "ucc.exe) is a 32-bit Windows program, and the Wine installed here (" +
            FindWine() +
            ") cannot run 32-bit programs, so the package cannot be built. Install Wine's 32-bit support (as "
            "root: dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386), then "
            "click Finish again.");
    }

    F->CreateUmodFile();

    Desk.Verify();
    if (*runs32) {
        EXPECT_EQ(Runs().size(), 1u);
        EXPECT_EQ(SystemFiles().count("Café ü.umod"), 1u);
    } else {
        EXPECT_TRUE(Runs().empty());
        EXPECT_EQ(SystemFiles(), before);
    }
}

}  // namespace
