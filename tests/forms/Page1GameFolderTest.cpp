#include <gtest/gtest.h>

#include "support/MainWindowFixture.h"

#include <string>

namespace {

const char* const BrowseTitle = "Please select the main game folder, e.g. \"C:\\Unreal\\\".";

class Page1Test : public MainWindowFixture {
  protected:
    Page1Test() {
        // Tests pick by list position: 0 is Deus Ex, 1 is Unreal.
        InstallGames({{"Deus Ex", "C:\\Other\\"}, {"Unreal", "C:\\Game\\"}});
        Prefix.WriteOnC("Other/System/ucc.exe", "MZ");
    }
};

TEST_F(Page1Test, ChoosingAGameSetsItsFolderAndEnablesNext) {
    TMainForm& form = CreateMainWindow();
    ASSERT_EQ(form.UnrealAppList->Items().Count(), 2);

    form.UnrealAppList->UserPick(1);
    EXPECT_EQ(form.UnrealAppList->Text(), "Unreal");
    // The trailing backslash of the installed folder is dropped: "C:\Game\" becomes "C:\Game".
    EXPECT_EQ(form.UnrealAppPath->Text(), "C:\\Game");
    EXPECT_TRUE(form.Btn3->Enabled());
    EXPECT_TRUE(form.PageDone[0]);
    EXPECT_EQ(form.LastPage, 2);  // the first page not done of the start-up state

    form.UnrealAppList->UserPick(0);
    EXPECT_EQ(form.UnrealAppPath->Text(), "C:\\Other");
}

TEST_F(Page1Test, AGameWhoseFolderWentEmptySetsAnEmptyPath) {
    TMainForm& form = CreateMainWindow();
    form.UnrealAppList->UserPick(1);
    // Its registry value emptied while the program runs.
    InstallGames({{"Deus Ex", "C:\\Other\\"}, {"Unreal", ""}});
    // Picking the same entry again must use the changed value, not the folder found at start-up.
    form.UnrealAppList->UserPick(1);
    EXPECT_EQ(form.UnrealAppPath->Text(), "");
    EXPECT_FALSE(form.Btn3->Enabled());
    EXPECT_FALSE(form.PageDone[0]);
    EXPECT_EQ(form.LastPage, 1);
}

TEST_F(Page1Test, AnEmptyComboTextLeavesThePathAlone) {
    TMainForm& form = CreateMainWindow();
    form.UnrealAppPath->UserType("C:\\Game");
    form.UnrealAppList->SetText("");
    form.UnrealAppListClick(form.UnrealAppList);
    EXPECT_EQ(form.UnrealAppPath->Text(), "C:\\Game");
}

TEST_F(Page1Test, TheGamePathDecidesNextAndPageOne) {
    struct Row {
        const char* name;
        std::string typed;
        bool next;
    } rows[] = {
        {"a path", "C:\\Game", true},
        {"blanks only", "   ", false},
        {"a path without UCC is not checked here", "C:\\Nowhere", true},
        {"nothing", "", false},
    };
    TMainForm& form = CreateMainWindow();
    // With the other six pages done, page one alone decides LastPage: 1 while it is not done, 7
    // once all are.
    form.PageDone = {false, true, true, true, true, true, true};
    // The rows share one window and their results alternate, so each later row must flip the state
    // left by the one before.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form.UnrealAppPath->UserType(row.typed);
        EXPECT_EQ(form.Btn3->Enabled(), row.next);
        EXPECT_EQ(form.PageDone[0], row.next);
        EXPECT_EQ(form.LastPage, row.next ? 7 : 1);
    }
}

TEST_F(Page1Test, BrowsingSetsTheChosenFolderAndCancelKeepsThePath) {
    TMainForm& form = CreateMainWindow();
    Desk.ExpectBrowseForFolder(BrowseTitle, "C:\\Game");
    form.BrowseBtn->UserPress();
    EXPECT_EQ(form.UnrealAppPath->Text(), "C:\\Game");
    EXPECT_TRUE(form.Btn3->Enabled());

    // The browser opens at the game path as it stands, trimmed.
    form.UnrealAppPath->UserType(" C:\\Game\\System ");
    Desk.ExpectBrowseForFolder(BrowseTitle, ScriptedDesktop::Cancel);
    form.BrowseBtn->UserPress();
    EXPECT_EQ(Desk.Calls().back().Detail, "C:\\Game\\System");
    EXPECT_EQ(form.UnrealAppPath->Text(), " C:\\Game\\System ");
}

}  // namespace
