// The road through the seven pages: Next with the checks of the page it leaves, Back, the page
// menu, the refresh of the navigation buttons and Finish up to the build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/MainForm.h"
#include "support/EventLog.h"
#include "support/MainWindowFixture.h"
#include "system/Files.h"

namespace {

std::string UccMessage(const std::string& upperPath) {
    return "Can't find \"UCC.EXE\" in \"" + upperPath +
           "\\SYSTEM\". Please check that the path is correct, and that you have the latest version of the "
           "game installed on your system. UCC.EXE is distrubuted with the latest versions of the Unreal "
           "Engine.";
}

const char* const ReadmeWarning = "Readme file does not exist. Please check that you entered it correctly.";
const char* const LogoWarning = "Logo file does not exist. Please check that you entered it correctly.";

std::vector<std::string> TreeTexts(TTreeView& tree) {
    std::vector<std::string> texts;
    for (TTreeNode* node = tree.Items().GetFirstNode(); node; node = node->GetNext())
        texts.push_back(std::string(node->Level(), '\t') + node->Text());
    return texts;
}

std::vector<bool> Flags(const TMainForm& f) {
    // Parentheses: braces would take the two iterators for two flags.
    return std::vector<bool>(f.PageDone.begin(), f.PageDone.end());
}

}  // namespace

class NavigationTest : public MainWindowFixture {
  protected:
    TMainForm& F = CreateMainWindow();
    EventLog Log;

    void Next() { F.Btn3->UserPress(); }
    void Back() { F.Btn2->UserPress(); }

    // Records every change of an edit's text with Next's state as its handler finds it, so the
    // log shows which step of a click ran before which handler.
    void Spy(TEdit* edit, const std::string& name) {
        TNotifyEvent handler = edit->OnChange;
        edit->OnChange = [this, edit, name, handler](TObject* sender) {
            Log.Add(name + " '" + edit->Text() + "' Next " + (F.Btn3->Enabled() ? "on" : "off"));
            handler(sender);
        };
    }

    // Page 2 as a person fills it: a group made through the input query, files added to it
    // through the open dialog.
    TTreeNode* MakeGroup(const std::string& name) {
        Desk.ExpectInputQuery("Create Group", "Enter a name for the group", name);
        F.CreateGroupBtn->UserPress();
        return F.TreeView1->Items().Root(F.TreeView1->Items().RootCount() - 1);
    }
    void AddFiles(TTreeNode* group, const std::vector<std::string>& relative) {
        std::vector<std::string> chosen;
        for (const std::string& r : relative)
            chosen.push_back(AddGameFile(r));
        F.TreeView1->SetSelected(group);
        Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles(chosen));
        F.AddBtn->UserPress();
    }

    void ReachPage2() {
        F.UnrealAppPath->UserType(GamePath);
        Next();
        ASSERT_EQ(F.ActivePage, 2);
    }
    void ReachPage5() {
        ReachPage2();
        AddFiles(MakeGroup("Maps"), {"Maps\\A.unr"});
        Next();
        Next();
        Next();
        ASSERT_EQ(F.ActivePage, 5);
    }
    // Everything page 5 needs, the readme a file of the game folder.
    void FillModInfo() {
        AddGameFile("Help\\ReadMe.txt");
        F.ProductNameEdit->UserType("My Mod");
        F.DeveloperEdit->UserType("Me");
        F.ProductURLEdit->UserType("http://example.org");
        F.ReadMeEdit->UserType("Help\\ReadMe.txt");
        ASSERT_TRUE(F.Btn3->Enabled());
    }
    void ReachPage6() {
        ReachPage5();
        FillModInfo();
        Next();
        ASSERT_EQ(F.ActivePage, 6);
    }
    void ReachPage7() {
        ReachPage6();
        Next();
        ASSERT_EQ(F.ActivePage, 7);
    }
};

// Leaving page 1 with an empty tree: Next goes off and page 2 is cleared first, then the trim and
// the removal of one trailing backslash run the path's handler, then UCC.EXE is looked for.
struct LeavePage1Row {
    const char* name;
    std::string typed;
    Events events;  // the path's handler, with Next as it finds it
    std::string path;
    const char* message;  // the upper-cased path the UCC message names, or null
    int page;
    bool next, back;
    int lastPage;
};

class LeavingPage1 : public NavigationTest, public testing::WithParamInterface<LeavePage1Row> {};

TEST_P(LeavingPage1, TrimsThePathThenLooksForUcc) {
    const LeavePage1Row& row = GetParam();
    AddFolderOnC("Empty");
    F.UnrealAppPath->UserType(row.typed);
    Spy(F.UnrealAppPath, "UnrealAppPath");
    if (row.message)
        Desk.ExpectMessageBox(UccMessage(row.message), "Can't find UCC.EXE", MB_OK | MB_ICONINFORMATION,
                              IDOK);
    Next();
    Desk.Verify();
    EXPECT_EQ(Log.Take(), row.events);
    EXPECT_EQ(F.UnrealAppPath->Text(), row.path);
    EXPECT_EQ(F.ActivePage, row.page);
    EXPECT_TRUE(F.PagePanels[row.page - 1]->Visible());
    EXPECT_EQ(F.Btn3->Enabled(), row.next);
    EXPECT_EQ(F.Btn2->Enabled(), row.back);
    EXPECT_EQ(F.LastPage, row.lastPage);
    EXPECT_FALSE(F.PageDone[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LeavingPage1,
    testing::Values(
        LeavePage1Row{"BlanksAndATrailingBackslash",
                      "  C:\\Game\\ ",
                      {"UnrealAppPath 'C:\\Game\\' Next off", "UnrealAppPath 'C:\\Game' Next on"},
                      "C:\\Game",
                      nullptr,
                      2,
                      true,
                      true,
                      2},
        LeavePage1Row{"ASecondTrailingBackslashStays",
                      "C:\\Game\\\\",
                      {"UnrealAppPath 'C:\\Game\\' Next off"},
                      "C:\\Game\\",
                      nullptr,
                      2,
                      true,
                      true,
                      2},
        LeavePage1Row{"ATrailingSlashTypedOnLinux",
                      "C:/Game/",
                      {"UnrealAppPath 'C:/Game' Next off"},
                      "C:/Game",
                      nullptr,
                      2,
                      true,
                      true,
                      2},
        LeavePage1Row{"APathAsItStands", "C:\\Game", {}, "C:\\Game", nullptr, 2, false, true, 2},
        LeavePage1Row{
            "ASingleBackslashBecomesEmpty", "\\", {"UnrealAppPath '' Next off"}, "", "", 1, true, false, 1},
        LeavePage1Row{"AFolderWithoutUcc", "c:\\empty", {}, "c:\\empty", "C:\\EMPTY", 1, true, false, 2}),
    [](const testing::TestParamInfo<LeavePage1Row>& info) { return std::string(info.param.name); });

// The empty tree's Next comes back on through the path's handler; from page 2 it then returns to
// page 2 without a message.
TEST_F(NavigationTest, NextFromAnEmptyTreeStaysOnPage2) {
    F.UnrealAppPath->UserType(std::string(GamePath) + "\\");
    Next();
    ASSERT_EQ(F.ActivePage, 2);
    ASSERT_TRUE(F.Btn3->Enabled());
    Next();
    EXPECT_EQ(F.ActivePage, 2);
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_TRUE(F.Btn2->Enabled());
    EXPECT_EQ(F.LastPage, 2);
    EXPECT_TRUE(Desk.Log().empty());
}

TEST_F(NavigationTest, LeavingPage2RemovesEveryEmptyGroup) {
    ReachPage2();
    MakeGroup("A");
    MakeGroup("B");
    TTreeNode* c = MakeGroup("C");
    MakeGroup("D");
    MakeGroup("E");
    AddFiles(c, {"System\\C.u"});
    Next();
    EXPECT_EQ(F.ActivePage, 3);
    EXPECT_EQ(TreeTexts(*F.TreeView1), (std::vector<std::string>{"C", "\tSystem\\C.u"}));

    // Only groups without files (a load or an import can leave them): page 2 stays, Next off,
    // page 2 not done, no message.
    Back();
    F.TreeView1->SetSelected(F.TreeView1->Items().Root(0)->GetFirstChild());
    F.RemoveFileBtn->UserPress();
    MakeGroup("F");
    F.ActivePage = 2;
    F.NextPage();
    EXPECT_EQ(F.ActivePage, 2);
    EXPECT_EQ(F.TreeView1->Items().Count(), 0);
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_TRUE(F.Btn2->Enabled());
    EXPECT_FALSE(F.PageDone[1]);
    EXPECT_EQ(F.LastPage, 2);
}

// Arrival at page 5 trims the eight texts in their order, each write running the page's handler;
// incomplete information leaves Next off on page 5.
TEST_F(NavigationTest, ArrivalAtPage5TrimsTheMODInformation) {
    ReachPage5();
    F.ProductNameEdit->UserType(" My Mod ");
    F.DeveloperURLEdit->UserType(" me@example.org");
    F.ReadMeEdit->UserType("Help\\ReadMe.txt  ");
    F.SetupWndTitleEdit->UserType(" Title");
    Back();  // page 4 has no check: Next on
    ASSERT_TRUE(F.Btn3->Enabled());
    Spy(F.ProductNameEdit, "ProductNameEdit");
    Spy(F.DeveloperURLEdit, "DeveloperURLEdit");
    Spy(F.ReadMeEdit, "ReadMeEdit");
    Spy(F.SetupWndTitleEdit, "SetupWndTitleEdit");
    Next();
    EXPECT_EQ(Log.Take(),
              (Events{"ProductNameEdit 'My Mod' Next on", "DeveloperURLEdit 'me@example.org' Next off",
                      "ReadMeEdit 'Help\\ReadMe.txt' Next off", "SetupWndTitleEdit 'Title' Next off"}));
    EXPECT_EQ(F.ActivePage, 5);
    EXPECT_FALSE(F.Btn3->Enabled());  // no developer
    EXPECT_FALSE(F.PageDone[4]);
    EXPECT_EQ(F.LastPage, 5);
}

// Arrival at page 6: the archive default and the completion happen before the readme test and stay
// when it fails; the test takes the readme as typed, the inclusion the trimmed text.
TEST_F(NavigationTest, ArrivalAtPage6CompletesThenTestsTheReadme) {
    ReachPage5();
    FillModInfo();
    F.ProductNameEdit->UserType("My:Mod?");
    F.ReadMeEdit->UserType(" Help\\ReadMe.txt");  // the file exists under the trimmed name
    F.DeveloperURLEdit->UserType("me@example.org");
    Desk.ExpectMessageBox(ReadmeWarning, "Warning", MB_OK, IDOK);
    Next();
    Desk.Verify();
    EXPECT_EQ(F.ActivePage, 5);
    EXPECT_TRUE(F.Btn2->Enabled());
    EXPECT_EQ(F.ActiveControl(), F.ReadMeEdit);
    EXPECT_EQ(F.umodNameEdit->Text(), "MyMod.umod");
    EXPECT_EQ(F.SetupWndTitleEdit->Text(), "My:Mod? Setup");
    EXPECT_EQ(F.DeveloperURLEdit->Text(), "mailto:me@example.org");
    EXPECT_EQ(F.ReadMeIncludeFile, "");
    EXPECT_EQ(TreeTexts(*F.TreeView1), (std::vector<std::string>{"Maps", "\tMaps\\A.unr"}));

    // A missing file is the same warning; an existing one goes into "umodIncludeFiles".
    F.ReadMeEdit->UserType("Help\\Missing.txt");
    Desk.ExpectMessageBox(ReadmeWarning, "Warning", MB_OK, IDOK);
    Next();
    Desk.Verify();
    EXPECT_EQ(F.ActivePage, 5);
    F.ReadMeEdit->UserType("Help\\ReadMe.txt");
    Next();
    EXPECT_EQ(F.ActivePage, 6);
    EXPECT_EQ(F.ReadMeIncludeFile, "Help\\ReadMe.txt");
    EXPECT_EQ(TreeTexts(*F.TreeView1),
              (std::vector<std::string>{"Maps", "\tMaps\\A.unr", "umodIncludeFiles", "\tHelp\\ReadMe.txt"}));
    EXPECT_EQ(F.umodNameEdit->Text(), "MyMod.umod");  // a given archive name is never replaced
}

TEST_F(NavigationTest, AReadmeChangedOnPage5ReplacesTheOneIncluded) {
    ReachPage6();
    ASSERT_EQ(F.ReadMeIncludeFile, "Help\\ReadMe.txt");
    Back();
    AddGameFile("Help\\Other.txt");
    F.ReadMeEdit->UserType("Help\\Other.txt");
    Next();
    EXPECT_EQ(F.ActivePage, 6);
    EXPECT_EQ(F.ReadMeIncludeFile, "Help\\Other.txt");
    EXPECT_EQ(TreeTexts(*F.TreeView1),
              (std::vector<std::string>{"Maps", "\tMaps\\A.unr", "umodIncludeFiles", "\tHelp\\Other.txt"}));
    // The same readme again: taken out and put back, once.
    Back();
    Next();
    EXPECT_EQ(TreeTexts(*F.TreeView1),
              (std::vector<std::string>{"Maps", "\tMaps\\A.unr", "umodIncludeFiles", "\tHelp\\Other.txt"}));
}

// A readme that a node names already, in another case, is not added and not remembered, so a
// later change of the readme leaves that node alone.
TEST_F(NavigationTest, AReadmeAlreadyInTheTreeIsNotIncluded) {
    ReachPage2();
    AddFiles(MakeGroup("Docs"), {"help\\readme.txt"});
    Next();
    Next();
    Next();
    FillModInfo();  // the readme Help\ReadMe.txt: the node names it in another case
    Next();
    ASSERT_EQ(F.ActivePage, 6);
    EXPECT_EQ(F.ReadMeIncludeFile, "");
    EXPECT_EQ(TreeTexts(*F.TreeView1), (std::vector<std::string>{"Docs", "\thelp\\readme.txt"}));
    Back();
    AddGameFile("Help\\Other.txt");
    F.ReadMeEdit->UserType("Help\\Other.txt");
    Next();
    EXPECT_EQ(TreeTexts(*F.TreeView1), (std::vector<std::string>{"Docs", "\thelp\\readme.txt",
                                                                 "umodIncludeFiles", "\tHelp\\Other.txt"}));
}

TEST_F(NavigationTest, ArrivalAtPage7TestsAndIncludesTheLogo) {
    ReachPage6();
    F.LogoPathEdit->UserType("Logo.bmp");
    Desk.ExpectMessageBox(LogoWarning, "Warning", MB_OK, IDOK);
    Next();
    Desk.Verify();
    EXPECT_EQ(F.ActivePage, 6);
    EXPECT_EQ(F.ActiveControl(), F.LogoPathEdit);
    EXPECT_EQ(F.Btn3->Caption(), "&Next >");
    EXPECT_TRUE(F.Btn2->Enabled());
    EXPECT_EQ(F.LogoIncludeFile, "");

    AddGameFile("Help\\Logo.bmp");
    F.LogoPathEdit->UserType(" Help\\Logo.bmp ");  // only the existence test takes it as typed
    Desk.ExpectMessageBox(LogoWarning, "Warning", MB_OK, IDOK);
    Next();
    Desk.Verify();
    F.LogoPathEdit->UserType("Help\\Logo.bmp");
    Next();
    EXPECT_EQ(F.ActivePage, 7);
    EXPECT_EQ(F.Btn3->Caption(), "&Finish");
    EXPECT_EQ(F.LogoIncludeFile, "Help\\Logo.bmp");
    const std::vector<std::string> withLogo{"Maps", "\tMaps\\A.unr", "umodIncludeFiles", "\tHelp\\ReadMe.txt",
                                            "\tHelp\\Logo.bmp"};
    EXPECT_EQ(TreeTexts(*F.TreeView1), withLogo);

    // Emptying the logo later leaves the included one where it is.
    Back();
    F.LogoPathEdit->UserType("");
    Next();
    EXPECT_EQ(F.ActivePage, 7);
    EXPECT_EQ(TreeTexts(*F.TreeView1), withLogo);
}

// Windows drops the trailing blanks of a path's last name when it looks for the file, so the logo
// test, which takes the text as typed, finds "Logo.bmp"; the inclusion takes the trimmed text.
TEST_F(NavigationTest, ALogoTypedWithTrailingBlanksIsTheFileWithout) {
    ReachPage6();
    AddGameFile("Help\\Logo.bmp");
    F.LogoPathEdit->UserType("Help\\Logo.bmp  ");
    Next();
    EXPECT_EQ(F.ActivePage, 7);
    EXPECT_EQ(F.LogoIncludeFile, "Help\\Logo.bmp");
    EXPECT_EQ(TreeTexts(*F.TreeView1), (std::vector<std::string>{"Maps", "\tMaps\\A.unr", "umodIncludeFiles",
                                                                 "\tHelp\\ReadMe.txt", "\tHelp\\Logo.bmp"}));
}

// What Back does to Next on arrival, from a Next that is off: it runs no check and never clears a
// flag, and where the page reached is incomplete Next stays as it was.
struct BackRow {
    const char* name;
    int to;
    void (*setUp)(TMainForm&);
    bool next;
};

class BackTo : public NavigationTest, public testing::WithParamInterface<BackRow> {};

TEST_P(BackTo, EnablesNextOnlyWhereThePageIsComplete) {
    const BackRow& row = GetParam();
    AddGameFile("Help\\ReadMe.txt");
    row.setUp(F);
    const std::vector<bool> flags = Flags(F);
    F.ActivePage = row.to + 1;
    F.ShowPage(row.to + 1);
    F.Btn2->SetEnabled(true);
    F.Btn3->SetEnabled(false);
    F.Btn3->SetCaption("&Finish");
    Back();
    EXPECT_EQ(F.ActivePage, row.to);
    EXPECT_TRUE(F.PagePanels[row.to - 1]->Visible());
    EXPECT_FALSE(F.PagePanels[row.to]->Visible());
    EXPECT_TRUE(F.PageMenuItems[row.to - 1]->Checked());
    EXPECT_EQ(F.Btn3->Enabled(), row.next);
    EXPECT_EQ(F.Btn3->Caption(), "&Next >");
    EXPECT_EQ(F.Btn2->Enabled(), row.to > 1);
    // Only a complete page 2, 5 or 6 gets its flag set; nothing is cleared.
    std::vector<bool> expected = flags;
    if (row.next && (row.to == 2 || row.to == 5 || row.to == 6))
        expected[row.to - 1] = true;
    EXPECT_EQ(Flags(F), expected);
    if (row.to == 5 && row.next) {
        EXPECT_EQ(F.ProductNameEdit->Text(), "My Mod");
        EXPECT_EQ(F.DeveloperEdit->Text(), "Me");
    }
    EXPECT_TRUE(Desk.Log().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BackTo,
    testing::Values(
        BackRow{"Page1WithAPathOfBlanks", 1, [](TMainForm& f) { f.UnrealAppPath->SetText("  "); }, true},
        BackRow{"Page1WithoutAPath", 1, [](TMainForm& f) { f.UnrealAppPath->SetText(""); }, false},
        BackRow{"Page2WithAGroup", 2, [](TMainForm& f) { f.TreeView1->Items().Add(nullptr, "G"); }, true},
        BackRow{"Page2WithAnEmptyTree", 2, [](TMainForm&) {}, false},
        BackRow{"Page3", 3, [](TMainForm&) {}, false}, BackRow{"Page4", 4, [](TMainForm&) {}, true},
        BackRow{"Page5CompleteWithBlanks", 5,
                [](TMainForm& f) {
                    f.ProductNameEdit->SetText(" My Mod ");
                    f.DeveloperEdit->SetText("Me ");
                    f.ProductURLEdit->SetText("http://example.org");
                    f.ReadMeEdit->SetText("Help\\ReadMe.txt");
                    f.PageDone[4] = false;
                },
                true},
        BackRow{"Page5IncompleteKeepsItsFlag", 5, [](TMainForm& f) { f.PageDone[4] = true; }, false},
        BackRow{"Page6WithANameOfOneBlank", 6,
                [](TMainForm& f) {
                    f.umodNameEdit->SetText(" ");
                    f.PageDone[5] = false;
                },
                true},
        BackRow{"Page6WithoutANameKeepsItsFlag", 6, [](TMainForm& f) { f.PageDone[5] = true; }, false}),
    [](const testing::TestParamInfo<BackRow>& info) { return std::string(info.param.name); });

// The page menu offers the pages up to LastPage; the file-list buttons follow it only when the
// menu opens.
TEST_F(NavigationTest, PageMenuFollowsTheLastReachablePage) {
    auto enabledItems = [&] {
        std::vector<bool> enabled;
        for (TMenuItem* item : F.PageMenuItems)
            enabled.push_back(item->Enabled());
        return enabled;
    };
    Desk.ExpectPopup("PopupMenu2", [](TPopupMenu&) {});
    F.PageBtn->UserDropDown();
    Desk.Verify();
    EXPECT_EQ(enabledItems(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_FALSE(F.LoadList->Enabled());
    EXPECT_FALSE(F.SaveList->Enabled());

    ReachPage2();
    AddFiles(MakeGroup("Maps"), {"Maps\\A.unr"});
    ASSERT_EQ(F.LastPage, 5);
    EXPECT_FALSE(F.LoadList->Enabled());  // until the menu opens again
    Desk.ExpectPopup("PopupMenu2", ScriptedDesktop::ChooseItem("Page5"));
    F.PageBtn->UserDropDown();
    Desk.Verify();
    EXPECT_EQ(enabledItems(), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_TRUE(F.LoadList->Enabled());
    EXPECT_TRUE(F.SaveList->Enabled());
    // The jump runs none of Next's checks; the refresh runs page 5's handler.
    EXPECT_EQ(F.ActivePage, 5);
    EXPECT_TRUE(F.Page5->Checked());
    EXPECT_EQ(F.Caption(), "Kelvane v1.25 - [MOD Information]");
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_TRUE(F.Btn2->Enabled());
    EXPECT_EQ(F.umodNameEdit->Text(), "");

    // Back to LastPage 1 after a full reset of page 1's path: the menu shrinks again.
    F.Page1->Click();
    F.UnrealAppPath->UserType("");
    ASSERT_EQ(F.LastPage, 1);
    Desk.ExpectPopup("PopupMenu2", [](TPopupMenu&) {});
    F.PageBtn->UserDropDown();
    EXPECT_EQ(enabledItems(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_FALSE(F.LoadList->Enabled());
    EXPECT_FALSE(F.SaveList->Enabled());
}

// A save completes the MOD information in the edits, but leaves the page state as it found it: in
// the file, in the page menu and on the navigation buttons.
TEST_F(NavigationTest, SavingChangesNoPageState) {
    AddFolderOnC("Projects");
    auto save = [&](const std::string& name) {
        Desk.ExpectSaveDialog([name](TSaveDialog& d) {
            d.SetFileName("C:\\Projects\\" + name);
            return true;
        });
        F.SaveConfigBtn->UserPress();
        Desk.Verify();
        return Prefix.Read("drive_c/Projects/" + name + ".kvpj");
    };
    auto menu = [&] {
        Desk.ExpectPopup("PopupMenu2", [](TPopupMenu&) {});
        F.PageBtn->UserDropDown();
        Desk.Verify();
        std::vector<bool> enabled;
        for (TMenuItem* item : F.PageMenuItems)
            enabled.push_back(item->Enabled());
        return enabled;
    };

    // At a fresh start, without a game path.
    EXPECT_EQ(save("Early"),
              "[FileInfo]\r\nVersion=1\r\n\r\n[PageInfo]\r\nActivePage=1\r\nLastPage=1\r\n\r\n"
              "[Page1]\r\nUnrealAppName=<none>\r\nUnrealAppPath=\r\n");
    EXPECT_EQ(F.SetupWndTitleEdit->Text(), " Setup");
    EXPECT_EQ(F.LastPage, 1);
    EXPECT_EQ(Flags(F), (std::vector<bool>{true, false, true, true, false, false, true}));
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_EQ(menu(), (std::vector<bool>{true, false, false, false, false, false, false}));

    // On page 3, page 5 not complete: Next stays on.
    F.DeveloperURLEdit->SetText("me@example.org");
    ReachPage2();
    AddFiles(MakeGroup("Maps"), {"Maps\\A.unr"});
    Next();
    ASSERT_EQ(F.ActivePage, 3);
    const std::vector<bool> flags = Flags(F);
    const std::string onPage3 = save("OnPage3");
    EXPECT_NE(onPage3.find("\r\nActivePage=3\r\nLastPage=5\r\n"), std::string::npos);
    EXPECT_EQ(F.DeveloperURLEdit->Text(), "mailto:me@example.org");
    EXPECT_EQ(F.ProductURLEdit->Text(), "mailto:me@example.org");
    EXPECT_EQ(Flags(F), flags);
    EXPECT_EQ(F.LastPage, 5);
    EXPECT_TRUE(F.Btn3->Enabled());
    EXPECT_TRUE(F.Btn2->Enabled());
    Next();
    EXPECT_EQ(F.ActivePage, 4);
}

// UpdateNavButtons after a jump, page by page.
TEST_F(NavigationTest, JumpsRefreshTheNavigationButtonsPerPage) {
    struct Row {
        int page;
        bool complete;  // the page's own condition holds
        bool next;
        const char* caption;
    };
    const Row rows[] = {
        {1, false, false, "&Next >"}, {1, true, true, "&Next >"},  {2, false, false, "&Next >"},
        {2, true, true, "&Next >"},   {3, false, true, "&Next >"}, {4, false, true, "&Next >"},
        {5, false, false, "&Next >"}, {5, true, true, "&Next >"},  {6, false, false, "&Next >"},
        {6, true, true, "&Next >"},   {7, false, true, "&Finish"},
    };
    AddGameFile("Help\\ReadMe.txt");
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "page " << row.page << (row.complete ? " complete" : ""));
        F.UnrealAppPath->SetText(row.page == 1 && row.complete ? GamePath : "  ");
        F.TreeView1->Items().Clear();
        if (row.page == 2 && row.complete)
            F.TreeView1->Items().Add(nullptr, "empty group");  // any node will do
        F.ProductNameEdit->SetText(row.page == 5 && row.complete ? "My Mod" : "");
        F.DeveloperEdit->SetText("Me");
        F.ProductURLEdit->SetText("http://example.org");
        F.ReadMeEdit->SetText("Help\\ReadMe.txt");
        F.umodNameEdit->SetText(row.page == 6 && row.complete ? "a.umod" : " ");
        F.Btn3->SetEnabled(!row.next);
        F.PageMenuItems[row.page - 1]->Click();
        EXPECT_EQ(F.ActivePage, row.page);
        EXPECT_TRUE(F.PagePanels[row.page - 1]->Visible());
        EXPECT_EQ(F.Btn3->Enabled(), row.next);
        EXPECT_EQ(F.Btn3->Caption(), std::string(row.caption));
        EXPECT_EQ(F.Btn2->Enabled(), row.page > 1);
        if (row.page == 5)
            EXPECT_EQ(F.PageDone[4], row.complete);
    }
}

// Finish: the sound, the confirmation; Cancel writes nothing and asks nothing more.
TEST_F(NavigationTest, FinishCancelledWritesNothing) {
    ReachPage7();
    const std::vector<bool> flags = Flags(F);
    F.umodNameEdit->SetText("  My Mod.umod ");
    F.UnrealAppPath->SetText("c:\\game");
    Desk.ExpectMessageDlg(
        "The file \"My Mod.umod\" will be created in the\nfollowing folder:\n\nC:\\GAME\\SYSTEM\\\n\nClick "
        "OK to "
        "continue.",
        mtInformation, mbOK | mbCancel, mrCancel);
    Next();
    Desk.Verify();
    EXPECT_EQ(Desk.Sounds(), (std::vector<std::string>{"SystemInformation"}));
    EXPECT_FALSE(FileExists(std::string(GamePath) + "\\System\\My ModMOD.ini"));
    EXPECT_FALSE(FileExists(std::string(GamePath) + "\\System\\My ModMOD.int"));
    EXPECT_EQ(FindFiles(ProgramFolder() + "mod info\\*").size(), 0u);
    EXPECT_EQ(F.ActivePage, 7);
    EXPECT_EQ(Flags(F), flags);
}

// The second option names the two description files after the trimmed, uncleaned product name.
TEST_F(NavigationTest, FinishNamesTheDescriptionFilesForTheSecondOption) {
    ReachPage7();
    F.RadioGroup->UserPick(1);
    F.ProductNameEdit->SetText(" Foo? ");
    F.UnrealAppPath->SetText(" c:\\g\xE4me ");
    Desk.ExpectMessageDlg(
        "The files \"Foo?MOD.ini\" and \"Foo?MOD.int\" will be created in the\nfollowing "
        "folder:\n\nC:\\G\xC4ME"
        "\\SYSTEM\\\n\nClick OK to continue.",
        mtInformation, mbOK | mbCancel, mrCancel);
    Next();
    Desk.Verify();
}

// Yes to the save offer opens the project's save dialog; cancelling it does not stop the build.
TEST_F(NavigationTest, FinishBuildsAfterACancelledSave) {
    ReachPage7();
    F.RadioGroup->UserPick(1);  // no UCC run: the description files only, and they stay
    Desk.ExpectMessageDlg(
        "The files \"My ModMOD.ini\" and \"My ModMOD.int\" will be created in the\nfollowing "
        "folder:\n\nC:\\GAME"
        "\\SYSTEM\\\n\nClick OK to continue.",
        mtInformation, mbOK | mbCancel, mrOk);
    Desk.ExpectMessageBox("Would you like to save the MOD information to file for later use?", "Queston",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    Desk.ExpectSaveDialog([](TSaveDialog& dialog) {
        EXPECT_EQ(dialog.Title(), "Save info file");
        return false;
    });
    Desk.ExpectMessageBox("Create another umod file?", "Question", MB_YESNO | MB_ICONQUESTION, IDYES);
    Desk.ExpectMessageBox(
        "Warning: You are about to start creating a new umod file. All currently entered information will be "
        "lost. OK to continue?",
        "Question", MB_YESNO | MB_ICONQUESTION, IDNO);
    Next();
    Desk.Verify();
    EXPECT_TRUE(FileExists(std::string(GamePath) + "\\System\\My ModMOD.ini"));
    EXPECT_TRUE(FileExists(std::string(GamePath) + "\\System\\My ModMOD.int"));
    EXPECT_EQ(FindFiles(ProgramFolder() + "mod info\\*").size(), 0u);
    // The reset answered No keeps the project.
    EXPECT_EQ(F.ActivePage, 7);
    EXPECT_EQ(F.ProductNameEdit->Text(), "My Mod");
}
