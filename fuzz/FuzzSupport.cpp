/*
 * Backs the fuzz targets with scripted answers, one lasting world and the checks they share. A
 * target writes its input below drive C through FuzzWorld, runs a form, and the form's questions
 * come to FuzzDesktop, which answers at once from the fields the target set. The world, its files
 * and the desktop's fields outlive a single input, so a target has to set whatever its run depends
 * on. CheckMainWindow and TreeText only read the window, and a property that does not hold ends
 * the process.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Main/MainForm.h"
#include "components/TApplication.h"
#include "components/TForm.h"
#include "components/TListBox.h"
#include "components/TPanel.h"
#include "components/TTreeView.h"

void FuzzFailure(const char* file, int line, const char* condition, const std::string& detail) {
    std::fprintf(stderr, "\n%s:%d: property does not hold: %s\n%s\n", file, line, condition, detail.c_str());
    std::abort();
}

// Each separator takes the line breaks on both its sides, so an empty part needs an empty line of
// its own: "a\n=====\n\n=====\nb" gives "a", "", "b". Asked for 2 parts, the same input gives "a"
// and "\n=====\nb", as the search stops one part short and leaves the rest whole.
std::vector<std::string> InputParts(const uint8_t* data, size_t size, size_t parts) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = "\n=====\n";
    std::vector<std::string> r;
    size_t start = 0;
    while (r.size() + 1 < parts) {
        const size_t at = all.find(separator, start);
        if (at == std::string_view::npos)
            break;
        r.emplace_back(all.substr(start, at - start));
        start = at + separator.size();
    }
    r.emplace_back(all.substr(start));
    r.resize(parts);
    return r;
}

int FuzzDesktop::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    // Only ever appended to here: a target that counts the texts must clear the list first.
    Shown.push_back(caption + ": " + text);
    // The flags also carry icon and default-button bits, which would keep the cases from matching.
    switch (flags & MB_BUTTONMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return Yes ? IDYES : IDNO;
        case MB_OKCANCEL:
            return Yes ? IDOK : IDCANCEL;
        default:
            return IDOK;
    }
}

int FuzzDesktop::MessageDlg(const std::string& text, TMsgDlgType, TMsgDlgButtons buttons, int) {
    Shown.push_back(text);
    if (buttons & mbYes)
        return Yes ? mrYes : mrNo;
    return mrOk;
}

bool FuzzDesktop::InputQuery(const std::string& caption, const std::string&, std::string& value) {
    Shown.push_back(caption);
    if (AnswerOk)
        value = Answer;
    return AnswerOk;
}

// Returns at once without showing the form, so the code that opened it goes on as after a Cancel.
void FuzzDesktop::RunModal(TForm& form) {
    form.SetModalResult(mrCancel);
}

FuzzWorld& FuzzWorld::Get() {
    // Never destroyed: libFuzzer may end the process from anywhere.
    static FuzzWorld* world = new FuzzWorld;
    return *world;
}

FuzzWorld::FuzzWorld() {
    m_prefix.WriteOnC("Game/System/ucc.exe", "MZ");
    m_prefix.WriteOnC("Game/System/MyMod.u", "x");
    m_prefix.WriteOnC("Game/System/MyMod.int", "x");
    m_prefix.WriteOnC("Game/Help/ReadMe.txt", "x");
    m_prefix.WriteOnC("Game/Maps/DM-A.unr", "x");
    m_prefix.WriteOnC("Outside.u", "x");
    std::filesystem::create_directories(m_prefix.DriveC() / "Kelvane");
    std::filesystem::create_directories(m_prefix.DriveC() / "P" / "A");
    std::filesystem::create_directories(m_prefix.DriveC() / "P" / "B");
    m_app = new TApplication(m_desk, "C:\\Kelvane\\kelvane");
    m_app->SetTitle("Kelvane");
}

std::filesystem::path FuzzWorld::OnC(const std::string& relative) const {
    return m_prefix.DriveC() / relative;
}

void FuzzWorld::WriteOnC(const std::string& relative, const std::string& bytes) const {
    m_prefix.WriteOnC(relative, bytes);
}

std::string FuzzWorld::ReadOnC(const std::string& relative) const {
    return m_prefix.Read("drive_c/" + relative);
}

void CheckMainWindow(TMainForm& w, bool loaded) {
    const TStrings& rows = w.ListBox->Items();
    FUZZ_CHECK(w.IniListBox->Items().Count() <= TProject::INIChangeSlots, "more INI rows than slots");
    FUZZ_CHECK(rows.Count() <= TProject::RequirementSlots, "more requirement rows than slots");
    // Row i must spell slot i, with no gaps: two rows mean slots 0 and 1 hold a product and every
    // later slot has an empty one.
    for (int slot = 0; slot < TProject::RequirementSlots; ++slot) {
        const _Requirement& r = w.Requirements[static_cast<size_t>(slot)];
        if (slot < rows.Count())
            FUZZ_CHECK(!r.Product.empty() && rows.Strings(slot) == RequirementRowText(r),
                       "a requirement row and its slot disagree");
        else
            FUZZ_CHECK(r.Product.empty(), "a requirement slot without a row");
    }
    for (TTreeNode* n = w.TreeView1->Items().GetFirstNode(); n != nullptr; n = n->GetNext()) {
        FUZZ_CHECK(n->Level() <= 1, "a node below a file: " + n->Text());
        if (n->Level() == 1)
            FUZZ_CHECK(!TProject::LeavesGameFolder(n->Text()),
                       "a file outside the game folder: " + n->Text());
    }
    if (!loaded)
        return;
    FUZZ_CHECK(w.LastPage >= 1 && w.LastPage <= 7, "LastPage out of range");
    FUZZ_CHECK(w.ActivePage >= 1 && w.ActivePage <= w.LastPage, "ActivePage beyond LastPage");
    // Counting down lets the lowest page not done win: with 1, 2 and 4 done it ends at 3. With all
    // seven done it stays 7.
    int firstNotDone = 7;
    for (int p = 7; p >= 1; --p)
        if (!w.PageDone[static_cast<size_t>(p - 1)])
            firstNotDone = p;
    FUZZ_CHECK(w.LastPage == firstNotDone, "LastPage is not the first page not done");
    for (int p = 1; p <= 7; ++p)
        FUZZ_CHECK(w.PagePanels[static_cast<size_t>(p - 1)]->Visible() == (p == w.ActivePage),
                   "another page than the active one is shown");
}

// FileListFuzz builds its expected text in this same format, so the two must change together.
std::string TreeText(TMainForm& w) {
    std::string text;
    for (TTreeNode* n = w.TreeView1->Items().GetFirstNode(); n != nullptr; n = n->GetNext())
        text += std::string(static_cast<size_t>(n->Level()), '\t') + n->Text() + "\n";
    return text;
}
