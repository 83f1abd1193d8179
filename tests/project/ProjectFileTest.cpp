/*
 * Checks how the main window's project is saved to a sectioned text file plus a companion list of
 * file groups, and how both are read back. The fixture makes one window and a Projects folder on a
 * test drive C; its helpers either fill the window's controls and slots directly or write project
 * text there and load it. Round trips fill, save, snapshot, reset, load and compare, while the
 * other loads feed hand-written sections and look at the resulting controls, slots and page flags.
 * The stored LastPage limits which page sections are read; the window's own LastPage is then
 * lowered to the first page that is not done. Because one window serves a whole test, looping
 * tests depend on a reset or a load to clear the previous row.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Main/MainForm.h"
#include "support/MainWindowFixture.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"

namespace {

// Binary mode keeps the CR LF pairs, so the comparison is byte for byte. A file that cannot be
// opened gives an empty string, which then fails the comparison instead of throwing.
std::string Golden(const std::string& name) {
    std::ifstream in(std::string(KELVANE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines written with "\n" become the file's CR LF lines.
std::string CrLf(const std::string& text) {
    std::string out;
    // Pass bare "\n" here: text that already has CR LF would gain a second CR, "a\r\n" becoming
    // "a\r\r\n".
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::vector<std::string> Rows(const TStrings& items) {
    return items.ToVector();
}

// Everything a project holds, as the window holds it.
struct Snapshot {
    std::string appName, appPath;
    // The three lists hold texts as shown; a tree entry starts with one tab for each level of
    // depth.
    std::vector<std::string> tree, iniRows, listRows;
    // One entry for each row of iniRows, at the same index; requirements goes with listRows in the
    // same way.
    std::vector<_INIChange> changes;
    std::vector<_Requirement> requirements;
    std::vector<std::string> edits;
    bool cleanUp = false, cleanUpEnabled = false;
    int option = 0, activePage = 0, lastPage = 0;
    // Index 0 is page 1, so done[4] tells whether page 5 is complete.
    std::array<bool, 7> done{};
    // Compares member by member, so a field added to the struct joins the round-trip check without
    // further work, provided Take fills it.
    bool operator==(const Snapshot&) const = default;
};

// Copies values out of the window, so the result stays valid after the window is reset and loaded
// again.
Snapshot Take(const TMainForm& w) {
    Snapshot s;
    s.appName = w.UnrealAppList->Text();
    s.appPath = w.UnrealAppPath->Text();
    // The tabs keep the nesting in the flat list: a file below the group "Code" becomes
    // "\tSystem\\MyMod.u", which differs from a root node of the same text.
    for (TTreeNode* n = w.TreeView1->Items().GetFirstNode(); n != nullptr; n = n->GetNext())
        s.tree.push_back(std::string(static_cast<size_t>(n->Level()), '\t') + n->Text());
    s.iniRows = Rows(w.IniListBox->Items());
    // Slots are copied only as far as there are rows; what lies in slots beyond the last row is
    // not compared.
    for (size_t i = 0; i < s.iniRows.size(); ++i)
        s.changes.push_back(w.INIChanges[i]);
    s.listRows = Rows(w.ListBox->Items());
    for (size_t i = 0; i < s.listRows.size(); ++i)
        s.requirements.push_back(w.Requirements[i]);
    // The order matters: the round-trip test addresses these by index, 0 to 7 for the edits of
    // page 5 and 8 and 9 for those of page 6. The cast gives the braced list a single element
    // type, without which the loop could not deduce one.
    for (const TEdit* e : {w.ProductNameEdit, static_cast<TEdit*>(w.VersionEdit), w.DeveloperEdit,
                           w.ProductURLEdit, w.VersionURLEdit, w.DeveloperURLEdit, w.SetupWndTitleEdit,
                           w.ReadMeEdit, w.LogoPathEdit, w.umodNameEdit})
        s.edits.push_back(e->Text());
    s.cleanUp = w.CheckBox->Checked();
    s.cleanUpEnabled = w.CheckBox->Enabled();
    s.option = w.RadioGroup->ItemIndex();
    s.activePage = w.ActivePage;
    s.lastPage = w.LastPage;
    s.done = w.PageDone;
    return s;
}

std::vector<std::string> Sections(const std::string& file) {
    std::vector<std::string> names;
    std::istringstream in(file);
    // getline leaves the CR at the end of the line; cutting just after the "]" drops it, so
    // "[Page1]\r" is returned as "[Page1]".
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '[')
            names.push_back(line.substr(0, line.find(']') + 1));
    return names;
}

// Shared set-up for tests with no game installed. Tests write or save under ProjectPath, and the
// companion list lies beside it as MyMod.flst.
class ProjectFileTest : public MainWindowFixture {
  protected:
    static constexpr const char* ProjectPath = "C:\\Projects\\MyMod.kvpj";

    // With games, the game list is enabled; without, it reads "<none>" and is disabled.
    explicit ProjectFileTest(bool gameInstalled = false) {
        // Games go in before the window is created, so they are already there whenever the window
        // looks for them.
        if (gameInstalled)
            InstallGames({{"Game", GamePath}});
        W = &CreateMainWindow();
        AddFolderOnC("Projects");
    }

    // Takes a path relative to the drive root, with forward slashes. A file that was never written
    // reads as an empty string, which the test of the failed list relies on.
    std::string ReadOnC(const std::string& relative) const { return Prefix.Read("drive_c/" + relative); }

    // Writes the project file (lines with "\n") and loads it.
    void Load(const std::string& text) {
        // Overwrites the project file on each call but leaves the companion list alone, so a list
        // written earlier in the test is still found by later loads.
        Prefix.WriteOnC("Projects/MyMod.kvpj", CrLf(text));
        W->LoadProjectFile(ProjectPath);
    }

    // Adds a root node and its children straight to the tree. The files need not exist and no page
    // flag is set here, so callers that need page 2 done set the flag themselves.
    void AddGroup(const std::string& name, const std::vector<std::string>& files) {
        TTreeNode* group = W->TreeView1->Items().Add(nullptr, name);
        for (const auto& f : files)
            W->TreeView1->Items().AddChild(group, f);
    }

    void AddINIChange(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& value) {
        // The row number returned by the list is also the slot number, which keeps row and change
        // paired. The row shows the file without its first folder: "System\\Game.ini" becomes
        // "Game.ini", and a name with no backslash stays whole, because npos + 1 is 0.
        const int row = W->IniListBox->Items().Add(
            INIChangeRowText(file.substr(file.find('\\') + 1), section, key, value));
        W->SetINIChange(row, {file, section, key, value});
    }

    // A project with its files present under the game folder, its page state as the pages would
    // have made it: file groups only when asked for, and the MOD information complete or not.
    void FillProject(bool groups, bool complete) {
        // These must exist for the load: a readme or logo that is missing is emptied, and a
        // missing file in the list brings up a question.
        AddGameFile("System\\MyMod.u");
        AddGameFile("Help\\ReadMe.txt");
        AddGameFile("Help\\Logo.bmp");
        W->UnrealAppPath->SetText(GamePath);
        if (groups) {
            AddGroup("Code", {"System\\MyMod.u"});
            AddGroup("Docs", {"Help\\ReadMe.txt", "Help\\Logo.bmp"});
        }
        AddINIChange("System\\Game.ini", "Engine", "Speed", "2");
        AddINIChange("System\\User.ini", "Input", "F1", "Say hello");
        // The version carries trailing spaces on purpose: the slot holds "400  ", while a load
        // gives back "400".
        W->AddRequirement({"Game", "http://game.example", "400  ", "", "Studio", ""});
        W->AddRequirement({"Bonus Pack", "", "2    ", "", "", ""});
        W->ProductNameEdit->SetText("My Mod");
        W->VersionEdit->SetText("123");
        // An empty developer is what stands for incomplete MOD information; it agrees with the
        // flag for page 5 set further down.
        W->DeveloperEdit->SetText(complete ? "Me" : "");
        W->ProductURLEdit->SetText("http://mod.example");
        W->DeveloperURLEdit->SetText("me@mod.example");
        W->SetupWndTitleEdit->SetText("Installing My Mod");
        W->ReadMeEdit->SetText("Help\\ReadMe.txt");
        W->LogoPathEdit->SetText("Help\\Logo.bmp");
        W->umodNameEdit->SetText("MyMod.umod");
        W->CheckBox->SetChecked(false);
        // Completed as leaving page 5 completes it, so that the save changes no edit.
        W->CompleteMODInfo();
        // Written after the controls are filled, so whatever filling them did to the flags is
        // replaced. SetPageDone(7) then gives the first page not done: 2 without groups, 5 with
        // groups but incomplete information, 7 when both are there.
        W->PageDone = {true, groups, true, true, complete, true, true};
        W->LastPage = W->SetPageDone(7);
        W->ActivePage = W->LastPage;
    }

    // The project's file groups in its companion list, with their file present.
    void WriteCompanion() {
        // With the listed file in place the load has nothing to ask about, and page 2 comes out
        // done.
        AddGameFile("System\\MyMod.u");
        Prefix.WriteOnC("Projects/MyMod.flst", "Code\r\n\tSystem\\MyMod.u\r\n");
    }

    // Set once in the constructor and not deleted here.
    TMainForm* W = nullptr;
};

class ProjectFileWithGameTest : public ProjectFileTest {
  protected:
    // TEST_F default-constructs its fixture, so the choice of an installed game needs a class of
    // its own rather than an argument in the test.
    ProjectFileWithGameTest() : ProjectFileTest(true) {}
};

TEST_F(ProjectFileWithGameTest, SavesTheExampleProjectByteForByte) {
    // Not the folder of the installed game, and no files are put there: saving writes the path and
    // the tree as they stand.
    W->UnrealAppPath->SetText("C:\\Games\\Game");
    AddGroup("Mod", {"System\\MyMod.u"});
    AddINIChange("System\\Game.ini", "Engine", "Speed", "2");
    W->AddRequirement({"Game", "", "400  ", "", "", ""});
    W->ProductNameEdit->SetText("My Mod");
    // Page 5 is the first page not done.
    W->PageDone = {true, true, true, true, false, false, true};
    // The active page may lie before the last page; the two are stored separately.
    W->ActivePage = 3;
    W->LastPage = 5;

    W->SaveProjectFile(ProjectPath);

    // The list takes the project's folder and base name with the extension flst. In it a group
    // stands at the start of a line and its files follow, indented by a tab.
    EXPECT_EQ(ReadOnC("Projects/MyMod.kvpj"), Golden("ExampleProject.kvpj"));
    EXPECT_EQ(ReadOnC("Projects/MyMod.flst"), "Mod\r\n\tSystem\\MyMod.u\r\n");
    // The completion is kept in the edits.
    EXPECT_EQ(W->SetupWndTitleEdit->Text(), "My Mod Setup");
}

TEST_F(ProjectFileTest, RoundTripReadsThePagesUpToTheLastPage) {
    // Each row gives the last page that FillProject should arrive at and the sections a save then
    // writes. In the first row the MOD information is complete, yet the save stops at page 2
    // because the tree is empty.
    const struct {
        int lastPage;
        bool groups, complete;
        std::vector<std::string> sections;
    } rows[] = {
        {2, false, true, {"[FileInfo]", "[PageInfo]", "[Page1]", "[Page2]"}},
        {5, true, false, {"[FileInfo]", "[PageInfo]", "[Page1]", "[Page2]", "[Page3]", "[Page4]", "[Page5]"}},
        {7,
         true,
         true,
         {"[FileInfo]", "[PageInfo]", "[Page1]", "[Page2]", "[Page3]", "[Page4]", "[Page5]", "[Page6]",
          "[Page7]"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lastPage);
        // The window is shared by the rows, so the lists and edits of the previous one have to go
        // first.
        W->ResetPages(true);
        FillProject(row.groups, row.complete);
        ASSERT_EQ(W->LastPage, row.lastPage);
        W->SaveProjectFile(ProjectPath);
        // Taken after the save, since saving may itself complete edits, and the load has to give
        // back those completed texts.
        const Snapshot saved = Take(*W);
        EXPECT_EQ(Sections(ReadOnC("Projects/MyMod.kvpj")), row.sections);

        // Load into a window that holds something else.
        W->ResetPages(true);
        // A marker that the load must remove. In the row ending at page 2 the [Page5] section is
        // absent, so the product has to return to empty and not stay "Other".
        W->ProductNameEdit->SetText("Other");
        W->LoadProjectFile(ProjectPath);
        const Snapshot loaded = Take(*W);

        // What was not read keeps the reset values; requirements come back trimmed.
        Snapshot expected = saved;
        // Starting from the saved state, each block below puts back the reset values for one page
        // that the file does not hold.
        if (row.lastPage < 3) {
            expected.iniRows.clear();
            expected.changes.clear();
        }
        if (row.lastPage < 4) {
            expected.listRows.clear();
            expected.requirements.clear();
        }
        // Only the slots are trimmed in the expectation. The list rows are left as saved, so they
        // must come back equal although "400  " has become "400" in the slot.
        for (auto& r : expected.requirements) {
            for (std::string* text :
                 {&r.Product, &r.ProductURL, &r.Version, &r.VersionURL, &r.Developer, &r.DeveloperURL})
                *text = Trim(*text);
        }
        if (row.lastPage < 5) {
            // Edits 0 to 7 belong to page 5. Index 1 is the version, whose reset value is "100  "
            // and not an empty text.
            for (int e = 0; e < 8; ++e)
                expected.edits[static_cast<size_t>(e)] = e == 1 ? "100  " : "";
            expected.done[4] = false;
        }
        if (row.lastPage < 6) {
            expected.edits[8] = expected.edits[9] = "";
            expected.done[5] = false;
        }
        // FillProject unchecks the box, and the reset value is checked, so a page 7 that is not
        // read shows up as true.
        if (row.lastPage < 7)
            expected.cleanUp = true;
        // The separate checks come first to name the part that differs; the comparison of whole
        // snapshots can only say that something does.
        EXPECT_EQ(loaded.tree, expected.tree);
        EXPECT_EQ(loaded.iniRows, expected.iniRows);
        EXPECT_EQ(loaded.edits, expected.edits);
        EXPECT_EQ(loaded.done, expected.done);
        EXPECT_EQ(loaded.lastPage, row.lastPage);
        EXPECT_TRUE(loaded == expected);
        EXPECT_TRUE(W->PagePanels[static_cast<size_t>(row.lastPage - 1)]->Visible());
    }
}

// The reader takes a pair of quotes off a value; a saved value that begins and ends with one quote
// still comes back as it was: the INI change's row on page 3, its slot and the package's Ini= line
// agree after the load, and so do the requirement and the MOD information.
TEST_F(ProjectFileTest, QuotedValuesLoadAsTheyWereSaved) {
    // A value gains an extra pair only if it has at least two characters and begins and ends with
    // the same quote. So "" is stored as four quotes, while a single quote character, or two
    // different ones at the ends, is stored unchanged.
    const struct {
        const char* name;
        std::string value;
        std::string stored;  // as the file holds it
    } rows[] = {
        {"double quotes", "\"Say hello\"", "\"\"Say hello\"\""},
        {"single quotes", "'Say hello'", "''Say hello''"},
        {"a lone quote inside", "Say \"hello", "Say \"hello"},
        {"a quote at the start only", "\"Say hello", "\"Say hello"},
        {"a quote at the end only", "Say hello'", "Say hello'"},
        {"two different quotes", "\"Say hello'", "\"Say hello'"},
        {"an empty quoted value", "\"\"", "\"\"\"\""},
        {"just a quote", "\"", "\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string& v = row.value;
        W->ResetPages(true);
        W->UnrealAppPath->SetText(GamePath);
        AddINIChange("System\\User.ini", "Input", "F1", v);
        W->AddRequirement({v, v, "400", v, v, v});
        W->ProductNameEdit->SetText(v);
        // Page 5 is the first page not done, which makes the save write the sections up to [Page5]
        // and no further.
        W->PageDone = {true, true, true, true, false, false, true};
        W->LastPage = 5;
        W->SaveProjectFile(ProjectPath);
        const std::string file = ReadOnC("Projects/MyMod.kvpj");
        // The line breaks on both sides pin the whole line, so one quote too many or too few at
        // either end is noticed.
        EXPECT_NE(file.find("\r\nINIChangeValue[0]=" + row.stored + "\r\n"), std::string::npos);
        EXPECT_NE(file.find("\r\n[Page5]\r\nProduct=" + row.stored + "\r\n"), std::string::npos);

        W->ResetPages(true);
        W->LoadProjectFile(ProjectPath);
        EXPECT_EQ(Rows(W->IniListBox->Items()),
                  std::vector<std::string>{INIChangeRowText("User.ini", "Input", "F1", v)});
        EXPECT_EQ(W->INIChanges[0], (_INIChange{"System\\User.ini", "Input", "F1", v}));
        // A requirement's row is the product followed directly by the version, with nothing in
        // between.
        EXPECT_EQ(Rows(W->ListBox->Items()), std::vector<std::string>{v + "400"});
        EXPECT_EQ(W->Requirements[0], (_Requirement{v, v, "400", v, v, v}));
        EXPECT_EQ(W->ProductNameEdit->Text(), v);
        // Writes the package's INI file from the loaded state. Its name is the product without
        // characters that a file name cannot hold, then "MOD.ini": a product of two double quotes
        // gives just "MOD.ini".
        W->CreateINI("C:\\Game\\System\\");
        const std::string ini = ReadOnC("Game/System/" + TProject::StripInvalidFileChars(v) + "MOD.ini");
        EXPECT_NE(ini.find("\r\nIni=System\\User.ini,Input.F1=" + v + "\r\n"), std::string::npos);
    }
}

TEST_F(ProjectFileTest, EmptyTreeSavesNoListAndLeavesAnEarlierOne) {
    Prefix.WriteOnC("Projects/MyMod.flst", "Old\r\n\tSystem\\Old.u\r\n");
    W->UnrealAppPath->SetText(GamePath);
    W->LastPage = 2;
    W->ActivePage = 2;
    W->SaveProjectFile(ProjectPath);
    // The empty FileListName is what keeps the old list out of a later load, as the old file
    // itself stays on the disk. The text also pins the layout: a blank line between sections and
    // none after the last.
    EXPECT_EQ(ReadOnC("Projects/MyMod.kvpj"),
              CrLf("[FileInfo]\nVersion=1\n\n[PageInfo]\nActivePage=2\nLastPage=2\n\n"
                   "[Page1]\nUnrealAppName=<none>\nUnrealAppPath=C:\\Game\n\n"
                   "[Page2]\nFileListName=\n"));
    EXPECT_EQ(ReadOnC("Projects/MyMod.flst"), "Old\r\n\tSystem\\Old.u\r\n");
}

TEST_F(ProjectFileTest, EmptyListsSaveOnlyTheirCounts) {
    W->ProductNameEdit->SetText("My Mod");
    W->DeveloperEdit->SetText("Me");
    W->ProductURLEdit->SetText("http://mod.example");
    W->ReadMeEdit->SetText("ReadMe.txt");
    W->PageDone = {true, true, true, true, true, true, true};
    W->LastPage = 7;
    W->SaveProjectFile(ProjectPath);
    const std::string file = ReadOnC("Projects/MyMod.kvpj");
    // A count of 0 is followed at once by the blank line and the next section, so no indexed keys
    // are written for empty slots.
    EXPECT_NE(file.find("\r\n[Page3]\r\nINIChangeCount=0\r\n\r\n[Page4]\r\nGroupCount=0\r\n\r\n[Page5]\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("\r\n[Page7]\r\nCleanUp=1\r\nFileOption=0\r\n"), std::string::npos);
    // "FileOption=0" and its CR LF are 14 characters, so this shows that nothing follows the last
    // entry.
    EXPECT_EQ(file.substr(file.size() - 14), "FileOption=0\r\n");
}

TEST_F(ProjectFileTest, AListThatCannotBeWrittenStopsTheSaveBeforeTheProject) {
    // A folder that already has the list's name makes creating the file fail.
    AddFolderOnC("Projects\\MyMod.flst");
    AddGroup("Code", {"System\\MyMod.u"});
    W->LastPage = 2;
    try {
        W->SaveProjectFile(ProjectPath);
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file C:\\Projects\\MyMod.flst");
    }
    // The list is written before the project file. After a failure there is therefore no project
    // on the disk that names a list which was never saved.
    EXPECT_EQ(ReadOnC("Projects/MyMod.kvpj"), "");
}

TEST_F(ProjectFileTest, AProjectThatCannotBeWrittenRaisesCannotCreate) {
    W->ProductNameEdit->SetText("My Mod");
    try {
        // The folder does not exist, and the tree is empty, so no list is written first and the
        // error concerns the project file itself.
        W->SaveProjectFile("C:\\Nowhere\\MyMod.kvpj");
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file C:\\Nowhere\\MyMod.kvpj");
    }
    // The setup title is completed before the file is created, so it stays in the edit even though
    // the save failed.
    EXPECT_EQ(W->SetupWndTitleEdit->Text(), "My Mod Setup");
}

TEST_F(ProjectFileTest, AMissingProjectFileGivesTheDefaults) {
    // Everything is filled beforehand, so each default below shows that the load cleared the old
    // state even though there was no file to read.
    FillProject(true, true);
    W->LoadProjectFile("C:\\Projects\\None.kvpj");
    const Snapshot s = Take(*W);
    EXPECT_EQ(s.appName, "<select product>");  // the reset's text: no game is installed, so it is not read
    EXPECT_EQ(s.appPath, "");
    EXPECT_TRUE(s.tree.empty());
    EXPECT_TRUE(s.iniRows.empty());
    EXPECT_TRUE(s.listRows.empty());
    EXPECT_EQ(s.edits, (std::vector<std::string>{"", "100  ", "", "", "", "", "", "", "", ""}));
    // Pages 3, 4 and 7 count as done with nothing entered. Page 1 is the first that does not,
    // which is why the last and active pages are both 1.
    EXPECT_EQ(s.done, (std::array<bool, 7>{false, false, true, true, false, false, true}));
    EXPECT_EQ(s.lastPage, 1);
    EXPECT_EQ(s.activePage, 1);
    EXPECT_TRUE(W->Panel1->Visible());
}

TEST_F(ProjectFileWithGameTest, TheGameListIsReadOnlyWhileItIsEnabled) {
    ASSERT_TRUE(W->UnrealAppList->Enabled());
    // The stored text is shown as it is, even though it does not name the installed game.
    Load("[PageInfo]\nLastPage=1\n[Page1]\nUnrealAppName=<none>\nUnrealAppPath=C:\\Game\n");
    EXPECT_EQ(W->UnrealAppList->Text(), "<none>");
    Load("[Page1]\nUnrealAppPath=C:\\Game\n");
    EXPECT_EQ(W->UnrealAppList->Text(), "<select product>");
}

TEST_F(ProjectFileTest, AMissingCompanionListLeavesTheTreeEmpty) {
    // The named list is never written. That brings up no question; the tree just stays empty and
    // page 2 is not done.
    Load(
        "[FileInfo]\nVersion=1\n[PageInfo]\nActivePage=7\nLastPage=7\n[Page1]\nUnrealAppPath=C:\\Game\n"
        "[Page2]\nFileListName=MyMod.flst\n[Page7]\nCleanUp=0\n");
    EXPECT_EQ(W->TreeView1->Items().Count(), 0);
    EXPECT_FALSE(W->PageDone[1]);
    EXPECT_EQ(W->LastPage, 2);
    EXPECT_EQ(W->ActivePage, 2);
    // Page 7 was read although LastPage ended at 2: the stored 7 decides what is read, and the
    // lowering comes afterwards.
    EXPECT_FALSE(W->CheckBox->Checked());
}

TEST_F(ProjectFileTest, ACompanionNamingMissingFilesAnsweredNoLoadsTheRest) {
    Prefix.WriteOnC("Projects/MyMod.flst", "Code\r\n\tSystem\\Gone.u\r\n");
    // The question lists the missing files. Answering No leaves the tree empty, but the load goes
    // on to the later sections, so the product of page 5 still arrives.
    Desk.ExpectMessageDlg(
        "The following files do not exist in the current game path and \nwill not be imported with the rest "
        "of "
        "the list.\n\nSystem\\Gone.u\r\n\nDo you want to import the list anyway?",
        mtConfirmation, mbYes | mbNo, mrNo);
    Load(
        "[PageInfo]\nActivePage=5\nLastPage=5\n[Page1]\nUnrealAppPath=C:\\Game\n[Page2]\nFileListName=MyMod."
        "flst\n"
        "[Page5]\nProduct=My Mod\n");
    EXPECT_EQ(W->TreeView1->Items().Count(), 0);
    EXPECT_FALSE(W->PageDone[1]);
    EXPECT_EQ(W->ProductNameEdit->Text(), "My Mod");
    EXPECT_EQ(W->LastPage, 2);
}

TEST_F(ProjectFileTest, TheCompanionListIsOnlyANameInTheProjectFolder) {
    AddGameFile("System\\MyMod.u");
    // The list names a game file that exists, so if it were read a root "Evil" would appear; only
    // its place outside the project folder keeps it out.
    Prefix.WriteOnC("Elsewhere/Evil.flst", "Evil\r\n\tSystem\\MyMod.u\r\n");
    // Only the last part of the stored path is used, and it is looked up beside the project.
    // "..\\Elsewhere/Mine.flst" becomes "Mine.flst" and is found there; the Evil paths become
    // "Evil.flst", which the project folder does not have. The slash separates parts just as the
    // backslash does.
    const struct {
        const char* stored;
        std::vector<std::string> roots;
    } rows[] = {
        {"..\\Elsewhere\\Evil.flst", {}},
        {"C:\\Elsewhere\\Evil.flst", {}},
        {"C:Evil.flst", {}},
        {"..", {}},
        {".", {}},
        {"Mine.flst", {"Mine"}},
        {"..\\Elsewhere/Mine.flst", {"Mine"}},
    };
    Prefix.WriteOnC("Projects/Mine.flst", "Mine\r\n\tSystem\\MyMod.u\r\n");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        Load(std::string("[PageInfo]\nLastPage=2\n[Page1]\nUnrealAppPath=C:\\Game\n[Page2]\nFileListName=") +
             row.stored + "\n");
        std::vector<std::string> roots;
        for (int r = 0; r < W->TreeView1->Items().RootCount(); ++r)
            roots.push_back(W->TreeView1->Items().Root(r)->Text());
        EXPECT_EQ(roots, row.roots);
    }
}

TEST_F(ProjectFileTest, RowsAndChangesThatDisagreeLoadAsTheyStand) {
    // Rows come from INIChangeString and slots from the four other keys, and neither is checked
    // against the other. The second row has no such keys, so its slot is empty although the row is
    // shown.
    Load(
        "[FileInfo]\nVersion=1\n[PageInfo]\nLastPage=3\n[Page3]\nINIChangeCount=2\n"
        "INIChangeString[0]=File: A.ini,  X.Y=1\nINIChangeString[1]=File: B.ini,  Z.W=2\n"
        "INIChangeFile[0]=System\\Other.ini\nINIChangeSection[0]=S\nINIChangeKey[0]=K\nINIChangeValue[0]="
        "V\n");
    EXPECT_EQ(Rows(W->IniListBox->Items()),
              (std::vector<std::string>{"File: A.ini,  X.Y=1", "File: B.ini,  Z.W=2"}));
    EXPECT_EQ(W->INIChanges[0], (_INIChange{"System\\Other.ini", "S", "K", "V"}));
    EXPECT_EQ(W->INIChanges[1], _INIChange{});
}

TEST_F(ProjectFileTest, TheVersionChoosesTheFormOfTheChanges) {
    // Version 1 reads the four separate keys. A version that is absent, 0 or not a number reads
    // the single INIChangeCmd line instead. Version 2 reads neither form and leaves the slot
    // empty, though the row itself still loads.
    const struct {
        const char* name;
        const char* version;
        _INIChange slot;
    } rows[] = {
        {"no Version", "", {"System\\Old.ini", "Engine", "Speed", "3"}},
        {"Version 0", "[FileInfo]\nVersion=0\n", {"System\\Old.ini", "Engine", "Speed", "3"}},
        {"Version 1", "[FileInfo]\nVersion=1\n", {"System\\New.ini", "Sec", "Key", "Val"}},
        {"Version 2", "[FileInfo]\nVersion=2\n", {}},
        {"Version abc", "[FileInfo]\nVersion=abc\n", {"System\\Old.ini", "Engine", "Speed", "3"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Filled in advance so that the Version 2 row proves the slot is cleared and not merely
        // left alone.
        W->INIChanges[0] = {"System\\Before.ini", "B", "B", "B"};
        Load(std::string(row.version) +
             "[PageInfo]\nLastPage=3\n[Page3]\nINIChangeCount=1\nINIChangeString[0]=row\n"
             "INIChangeCmd[0]=Ini=System\\Old.ini,Engine.Speed=3\nINIChangeFile[0]=System\\New.ini\n"
             "INIChangeSection[0]=Sec\nINIChangeKey[0]=Key\nINIChangeValue[0]=Val\n");
        EXPECT_EQ(Rows(W->IniListBox->Items()), std::vector<std::string>{"row"});
        EXPECT_EQ(W->INIChanges[0], row.slot);
    }
}

TEST_F(ProjectFileTest, ParseINIChangeCmd) {
    // The value starts after the first "=" that follows "Ini=", so "a=b" stays whole. The file
    // ends at the first comma, and the last dot before the value parts section from key. Without a
    // section that dot is the one in "Game.ini", which makes the key "ini,Speed". If there is no
    // second "=", everything after "Ini=" is the value, and spaces around a value are kept.
    const struct {
        const char* command;
        _INIChange change;
    } rows[] = {
        {"Ini=System\\Game.ini,Engine.Input.Speed=2.5", {"System\\Game.ini", "Engine.Input", "Speed", "2.5"}},
        {"Ini=System\\Game.ini,Engine.Speed=a=b", {"System\\Game.ini", "Engine", "Speed", "a=b"}},
        {"Ini=System\\Game.ini,Speed=2.5", {"System\\Game.ini", "", "ini,Speed", "2.5"}},
        {"Ini=System\\Game.ini Engine.Speed=2", {"", "System\\Game.ini Engine", "Speed", "2"}},
        {"Ini=System\\Game.ini,Engine.Speed", {"System\\Game.ini", "", "", "System\\Game.ini,Engine.Speed"}},
        {"Speed", {"", "", "", "Speed"}},
        {"", {"", "", "", ""}},
        {"Ini==2", {"", "", "", "2"}},
        {"Ini=.=", {"", "", "", ""}},
        {"Ini=A,.K= v ", {"A", "", "K", " v "}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(TProject::ParseINIChangeCmd(row.command), row.change);
    }
}

TEST_F(ProjectFileTest, AStoredPageWhoseReadmeVanishedShowsPageFive) {
    AddGameFile("Help\\Logo.bmp");
    // Makes page 2 done, so that page 5 is the first one that can hold the project back.
    WriteCompanion();
    Load(
        "[PageInfo]\nActivePage=6\nLastPage=7\n[Page1]\nUnrealAppPath=C:\\Game\n[Page2]\nFileListName=MyMod."
        "flst\n"
        "[Page5]\nProduct=My Mod\nVersion=100\nDeveloper=Me\nProductURL=http://x\nReadMeFile=Help\\Gone.txt\n"
        "[Page6]\nLogoPath= Help\\Logo.bmp\nArchiveName=MyMod.umod\n");
    EXPECT_EQ(W->ReadMeEdit->Text(), "");
    EXPECT_EQ(W->LogoPathEdit->Text(), "Help\\Logo.bmp");
    EXPECT_FALSE(W->PageDone[4]);
    // Page 6 keeps its own flag although page 5 is unfinished: the flags are judged page by page,
    // and only LastPage and ActivePage are lowered to 5.
    EXPECT_TRUE(W->PageDone[5]);
    EXPECT_EQ(W->LastPage, 5);
    EXPECT_EQ(W->ActivePage, 5);
    EXPECT_TRUE(W->Panel5->Visible());
}

TEST_F(ProjectFileTest, ReadmeAndLogoOutsideTheGameFolderAreEmptied) {
    // Gives "..\\Outside.txt" a real target one level above C:\\Game, so the readme is emptied
    // because of where it lies and not because it is missing.
    Prefix.WriteOnC("Outside.txt", "x");
    WriteCompanion();
    Load(
        "[PageInfo]\nActivePage=6\nLastPage=7\n[Page1]\nUnrealAppPath=C:\\Game\n[Page2]\nFileListName=MyMod."
        "flst\n"
        "[Page5]\nProduct=My "
        "Mod\nVersion=100\nDeveloper=Me\nProductURL=http://x\nReadMeFile=..\\Outside.txt\n"
        "[Page6]\nLogoPath=\\Outside.txt\nArchiveName=MyMod.umod\n");
    EXPECT_EQ(W->ReadMeEdit->Text(), "");
    EXPECT_EQ(W->LogoPathEdit->Text(), "");
    EXPECT_EQ(W->LastPage, 5);
    EXPECT_EQ(W->ActivePage, 5);
    EXPECT_TRUE(W->Panel5->Visible());
}

TEST_F(ProjectFileTest, CleanUpAndFileOption) {
    // A CleanUp that is missing, empty or not a number leaves the box checked, as does 2; 0
    // unchecks it. FileOption=5 is held to item 1, which also clears and disables the box despite
    // CleanUp=1, and -3 becomes -1, no item selected.
    const struct {
        const char* entries;
        bool checked, enabled;
        int item;
    } rows[] = {
        {"", true, true, 0},
        {"CleanUp=\n", true, true, 0},
        {"CleanUp=abc\n", true, true, 0},
        {"CleanUp=2\n", true, true, 0},
        {"CleanUp=0\n", false, true, 0},
        {"CleanUp=1\nFileOption=5\n", false, false, 1},
        {"CleanUp=0\nFileOption=-3\n", false, true, -1},
        {"FileOption=x\n", true, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entries);
        Load(std::string("[PageInfo]\nLastPage=7\n[Page7]\n") + row.entries);
        EXPECT_EQ(W->CheckBox->Checked(), row.checked);
        EXPECT_EQ(W->CheckBox->Enabled(), row.enabled);
        EXPECT_EQ(W->RadioGroup->ItemIndex(), row.item);
    }
}

TEST_F(ProjectFileTest, OptionOneRemembersTheLoadedCleanUpForOptionZero) {
    // Option 1 clears the box, but the loaded CleanUp=1 has to be remembered before that happens,
    // or going back to option 0 could not restore it.
    Load("[PageInfo]\nLastPage=7\n[Page7]\nCleanUp=1\nFileOption=1\n");
    EXPECT_FALSE(W->CheckBox->Checked());
    EXPECT_FALSE(W->CheckBox->Enabled());
    W->RadioGroup->SetItemIndex(0);
    EXPECT_TRUE(W->CheckBox->Checked());
    EXPECT_TRUE(W->CheckBox->Enabled());
}

TEST_F(ProjectFileTest, TheArchiveNameLosesInvalidCharacters) {
    // The leading space is trimmed and the colon, question mark and quote are removed. The
    // remaining name is enough for page 6 to be done, even with no logo.
    Load("[PageInfo]\nLastPage=6\n[Page6]\nArchiveName= My:Mod?\"Pack.umod\n");
    EXPECT_EQ(W->umodNameEdit->Text(), "MyModPack.umod");
    EXPECT_TRUE(W->PageDone[5]);
}

TEST_F(ProjectFileTest, Requirements) {
    // Builds the six indexed keys of one requirement. The short, distinct texts for the developer
    // and the URLs let the last check notice two keys being swapped.
    auto requirement = [](int l, const std::string& product, const std::string& version) {
        const std::string i = "[" + std::to_string(l) + "]";
        return "Product" + i + "=" + product + "\nVersion" + i + "=" + version + "\nDeveloper" + i +
               "=Dev\nProductURL" + i + "=P\nVersionURL" + i + "=V\nDeveloperURL" + i + "=D\n";
    };
    std::string twelve;
    for (int l = 0; l < 12; ++l)
        twelve += requirement(l, "Pack" + std::to_string(l), "1");
    // The rows expected from twelve entries: the first ten are kept and the last two dropped.
    std::string ten;
    for (int l = 0; l < 10; ++l)
        ten += "Pack" + std::to_string(l) + "1,";
    // The count is only an upper limit. With 2147483647 the entry at index 7 is still found past
    // the gap, and the load has to end without walking the whole count; a negative count reads
    // nothing. Entries without a product, and a product repeated in another case, add no row.
    const struct {
        const char* name;
        std::string entries;
        std::string rows;  // the list's rows, each followed by a comma
    } rows[] = {
        {"two", "GroupCount=2\n" + requirement(0, "Game", "400") + requirement(1, "Bonus", "2"),
         "Game400,Bonus2,"},
        {"same product in another case",
         "GroupCount=2\n" + requirement(0, "Game", "400") + requirement(1, "GAME", "400"), "Game400,"},
        {"twelve", "GroupCount=12\n" + twelve, ten},
        {"count above the entries",
         "GroupCount=3\n" + requirement(0, "Game", "400") + requirement(1, "Bonus", "2"), "Game400,Bonus2,"},
        {"count below the entries",
         "GroupCount=1\n" + requirement(0, "Game", "400") + requirement(1, "Bonus", "2"), "Game400,"},
        {"absurd count",
         "GroupCount=2147483647\n" + requirement(0, "Game", "400") + requirement(7, "Bonus", "2"),
         "Game400,Bonus2,"},
        {"negative count", "GroupCount=-4\n" + requirement(0, "Game", "400"), ""},
        {"an entry without product",
         "GroupCount=2\n" + requirement(0, "", "400") + requirement(1, "Bonus", "2"), "Bonus2,"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Load("[PageInfo]\nLastPage=4\n[Page4]\n" + row.entries);
        std::string listed;
        for (const auto& r : Rows(W->ListBox->Items()))
            listed += r + ",";
        EXPECT_EQ(listed, row.rows);
        const int n = W->ListBox->Items().Count();
        // Accepted entries fill the slots from the front without gaps, so an entry read from index
        // 7 may land in slot 1. The slots past the last row must be empty, including those the
        // previous table row had filled.
        for (int slot = 0; slot < TProject::RequirementSlots; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(W->Requirements[static_cast<size_t>(slot)].Product.empty(), slot >= n);
        }
    }
    // The six texts of a slot come from their own keys.
    Load("[PageInfo]\nLastPage=4\n[Page4]\nGroupCount=1\n" + requirement(0, "Game", "400"));
    EXPECT_EQ(W->Requirements[0], (_Requirement{"Game", "P", "400", "V", "Dev", "D"}));
}

TEST_F(ProjectFileTest, TheINIChangeCountIsHeldToTheTable) {
    std::string many = "[FileInfo]\nVersion=1\n[PageInfo]\nLastPage=3\n[Page3]\nINIChangeCount=600\n";
    // Row texts and files are written in two separate runs, so an entry's keys do not stand next
    // to each other and must be found by name.
    for (int i = 0; i < 600; ++i)
        many += "INIChangeString[" + std::to_string(i) + "]=row " + std::to_string(i) + "\n";
    for (int j = 0; j < 600; ++j)
        many += "INIChangeFile[" + std::to_string(j) + "]=System\\" + std::to_string(j) + ".ini\n";
    Load(many);
    // An assertion that stops the test, because the lines after it read index 499 and need the
    // list to be that long.
    ASSERT_EQ(W->IniListBox->Items().Count(), TProject::INIChangeSlots);
    EXPECT_EQ(W->IniListBox->Items().Strings(499), "row 499");
    EXPECT_EQ(W->INIChanges[499].File, "System\\499.ini");

    Load("[PageInfo]\nLastPage=3\n[Page3]\nINIChangeCount=-5\nINIChangeString[0]=row\n");
    EXPECT_EQ(W->IniListBox->Items().Count(), 0);
}

TEST_F(ProjectFileTest, KeysAreFoundInAnyCaseAndLongValuesAreCut) {
    AddGameFile("Help\\ReadMe.txt");
    // The 3000 characters are cut to 2047 without an error, and the version "7" is padded with
    // spaces to five characters.
    Load("[pageinfo]\nactivepage=5\nLASTPAGE=5\n[PAGE1]\nunrealapppath=C:\\Game\n[page5]\nproduct=" +
         std::string(3000, 'x') + "\nVERSION=7\nreadmefile=Help\\ReadMe.txt\n");
    EXPECT_EQ(W->ProductNameEdit->Text(), std::string(2047, 'x'));
    EXPECT_EQ(W->VersionEdit->Text(), "7    ");
    EXPECT_EQ(W->ReadMeEdit->Text(), "Help\\ReadMe.txt");
    EXPECT_EQ(W->ActivePage, 2);  // page 2 is not done: the stored page 5 is lowered to it
}

TEST_F(ProjectFileTest, TheActivePageLiesBetweenOneAndTheLastPage) {
    // "0" and "-4" are raised to 1, and "x" is not a number and also gives 1. "9" is lowered to
    // the last page, which is 2 here because page 1 is done and no list was loaded for page 2.
    for (const char* stored : {"0", "-4", "9", "x"}) {
        SCOPED_TRACE(stored);
        Load(std::string("[PageInfo]\nActivePage=") + stored +
             "\nLastPage=7\n[Page1]\nUnrealAppPath=C:\\Game\n");
        EXPECT_EQ(W->LastPage, 2);
        EXPECT_EQ(W->ActivePage, std::string(stored) == "9" ? 2 : 1);
        EXPECT_TRUE(W->PagePanels[static_cast<size_t>(W->ActivePage - 1)]->Visible());
    }
}

TEST_F(ProjectFileTest, SectionsBeyondTheStoredLastPageAreNotRead) {
    // Both sections hold entries that would show in the window if they were read, so the empty
    // list and edit come from the stored LastPage of 3 alone.
    Load("[PageInfo]\nLastPage=3\n[Page4]\nGroupCount=1\nProduct[0]=Game\n[Page5]\nProduct=My Mod\n");
    EXPECT_EQ(W->ListBox->Items().Count(), 0);
    EXPECT_EQ(W->ProductNameEdit->Text(), "");
}

}  // namespace
