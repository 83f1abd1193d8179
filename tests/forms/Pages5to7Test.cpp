// Pages 5 to 7: Next and the done flags while the MOD information and the archive name are typed,
// the readme and logo choosers, and the clean-up box that follows the file option.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/MainForm.h"
#include "support/MainWindowFixture.h"

class Pages5to7Test : public MainWindowFixture {
  protected:
    TMainForm& F = CreateMainWindow();

    // Pages 1 to 4 done, so the first page not done is 5 at most.
    void PagesBefore5Done() {
        F.UnrealAppPath->SetText(GamePath);
        F.LastPage = F.SetPageDone(2);
    }
    void ShowPage(int page) { F.PageMenuItems[page - 1]->Click(); }
};

TEST_F(Pages5to7Test, NextFollowsTheMODInformationAsItIsTyped) {
    PagesBefore5Done();
    F.umodNameEdit->SetText("a.umod");
    ShowPage(5);
    F.ProductNameEdit->UserType("My Mod");
    F.DeveloperEdit->UserType("Me");
    F.ReadMeEdit->UserType("Help\\ReadMe.txt");
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_EQ(F.LastPage, 5);
    // Any one of the three URLs completes it.
    F.VersionURLEdit->UserType("http://example.org");
    EXPECT_TRUE(F.Btn3->Enabled());
    EXPECT_TRUE(F.PageDone[4]);
    EXPECT_EQ(F.LastPage, 7);

    struct Row {
        const char* name;
        TEdit* edit;
        std::string text;
    };
    const Row missing[] = {
        {"no product name", F.ProductNameEdit, " "},
        {"a version of blanks", F.VersionEdit, "     "},
        {"no developer", F.DeveloperEdit, ""},
        {"no readme", F.ReadMeEdit, "\t"},
        {"no URL", F.VersionURLEdit, ""},
    };
    for (const Row& row : missing) {
        SCOPED_TRACE(row.name);
        const std::string kept = row.edit->Text();
        row.edit->UserType(row.text);
        EXPECT_FALSE(F.Btn3->Enabled());
        EXPECT_FALSE(F.PageDone[4]);
        EXPECT_EQ(F.LastPage, 5);
        row.edit->UserType(kept);
        EXPECT_TRUE(F.Btn3->Enabled());
        EXPECT_EQ(F.LastPage, 7);
    }
    // The setup window title plays no part, but its change runs the same test.
    F.Btn3->SetEnabled(false);
    F.SetupWndTitleEdit->UserType("Title");
    EXPECT_TRUE(F.Btn3->Enabled());
}

// The handlers run whatever page is shown: a page-5 text changed elsewhere still clears page 5.
TEST_F(Pages5to7Test, ThePage5HandlerRunsOnAnyPage) {
    PagesBefore5Done();
    F.ProductNameEdit->SetText("My Mod");
    F.DeveloperEdit->SetText("Me");
    F.ReadMeEdit->SetText("R.txt");
    F.ProductURLEdit->SetText("http://example.org");
    ASSERT_TRUE(F.PageDone[4]);
    ShowPage(2);
    F.ProductNameEdit->SetText("");
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_FALSE(F.PageDone[4]);
    EXPECT_EQ(F.LastPage, 5);
}

TEST_F(Pages5to7Test, AnyArchiveNameEnablesNextEvenOfBlanks) {
    PagesBefore5Done();
    ShowPage(6);
    F.umodNameEdit->UserType(" ");
    EXPECT_TRUE(F.Btn3->Enabled());
    EXPECT_TRUE(F.PageDone[5]);
    F.umodNameEdit->UserType("");
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_FALSE(F.PageDone[5]);
    F.umodNameEdit->UserType("My Mod.umod");
    EXPECT_TRUE(F.Btn3->Enabled());
    EXPECT_TRUE(F.PageDone[5]);
}

// The two choosers: one file of the game folder, its relative path into the edit; the shared
// dialog allows several files again afterwards.
TEST_F(Pages5to7Test, TheChoosersTakeOneFileOfTheGameFolder) {
    struct Row {
        const char* name;
        int page;
        TButton* button;
        TEdit* edit;
        const char* filter;
        const char* title;
        std::string file;
    };
    const Row rows[] = {
        {"readme", 5, F.ReadMeBrowseBtn, F.ReadMeEdit,
         "Readme File (*.txt, *.htm, *.html)|*.txt;*.htm;*.html", "Select Readme file", "Help\\MyMod.txt"},
        {"logo", 6, F.LogoBrowseBtn, F.LogoPathEdit, "Bitmap Files (*.bmp)|*.bmp", "Select logo file",
         "Textures\\Logo.bmp"},
    };
    F.UnrealAppPath->SetText("c:\\game");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowPage(row.page);
        const std::string chosen = AddGameFile(row.file);
        F.OpenDialog->SetFileName("left over");
        Desk.ExpectOpenDialog([&](TOpenDialog& dialog) {
            EXPECT_EQ(dialog.InitialDir(), "c:\\game");
            EXPECT_EQ(dialog.Filter(), row.filter);
            EXPECT_EQ(dialog.Title(), row.title);
            EXPECT_EQ(dialog.FileName(), "");
            EXPECT_FALSE(dialog.Options() & ofAllowMultiSelect);
            return ScriptedDesktop::ChooseFiles({chosen})(dialog);
        });
        row.button->UserPress();
        Desk.Verify();
        EXPECT_EQ(row.edit->Text(), row.file);
        EXPECT_TRUE(F.OpenDialog->Options() & ofAllowMultiSelect);

        // Outside the game folder: the message, the edit unchanged; Cancel: nothing.
        Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({AddFolderOnC("Other") + "\\x.txt"}));
        Desk.ExpectMessageBox("Files must be within the Unreal folder tree", "Info", MB_OK, IDOK);
        row.button->UserPress();
        Desk.ExpectOpenDialog(ScriptedDesktop::CancelDialog());
        row.button->UserPress();
        Desk.Verify();
        EXPECT_EQ(row.edit->Text(), row.file);
        EXPECT_TRUE(F.OpenDialog->Options() & ofAllowMultiSelect);
    }
}

// Under a game path typed as a host path, the chooser's drive-letter path is within the game folder.
TEST_F(Pages5to7Test, TheChoosersTakeAFileUnderAGamePathTypedAsAHostPath) {
    F.UnrealAppPath->SetText((Prefix.DriveC() / "Game").string());
    ShowPage(5);
    Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({AddGameFile("Help\\MyMod.txt")}));
    F.ReadMeBrowseBtn->UserPress();
    ShowPage(6);
    Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({AddGameFile("Textures\\Logo.bmp")}));
    F.LogoBrowseBtn->UserPress();
    Desk.Verify();
    EXPECT_EQ(F.ReadMeEdit->Text(), "Help\\MyMod.txt");
    EXPECT_EQ(F.LogoPathEdit->Text(), "Textures\\Logo.bmp");
}

// The chosen readme is a page-5 change: it re-tests page 5.
TEST_F(Pages5to7Test, AChosenReadmeCompletesPage5) {
    PagesBefore5Done();
    ShowPage(5);
    F.ProductNameEdit->UserType("My Mod");
    F.DeveloperEdit->UserType("Me");
    F.ProductURLEdit->UserType("me@example.org");
    ASSERT_FALSE(F.Btn3->Enabled());
    Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({AddGameFile("Help\\ReadMe.htm")}));
    F.ReadMeBrowseBtn->UserPress();
    EXPECT_EQ(F.ReadMeEdit->Text(), "Help\\ReadMe.htm");
    EXPECT_TRUE(F.Btn3->Enabled());
    EXPECT_TRUE(F.PageDone[4]);
}

TEST_F(Pages5to7Test, TheCleanUpBoxFollowsTheFileOption) {
    struct Step {
        int option;
        bool enabled, checked, saved;
    };
    struct Row {
        const char* name;
        bool checkedBefore;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"checked, option 1, then 0", true, {{1, false, false, true}, {0, true, true, true}}},
        {"unchecked, option 1, then 0", false, {{1, false, false, false}, {0, true, false, false}}},
        {"option 1 again after 0 remembers anew",
         true,
         {{1, false, false, true}, {0, true, true, true}, {1, false, false, true}}},
    };
    ShowPage(7);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(F.RadioGroup->ItemIndex(), 0);
        ASSERT_TRUE(F.CheckBox->Enabled());
        if (F.CheckBox->Checked() != row.checkedBefore)
            F.CheckBox->UserToggle();
        for (const Step& step : row.steps) {
            F.RadioGroup->UserPick(step.option);
            EXPECT_EQ(F.CheckBox->Enabled(), step.enabled);
            EXPECT_EQ(F.CheckBox->Checked(), step.checked);
            EXPECT_EQ(F.SavedCleanUp, step.saved);
        }
        F.RadioGroup->SetItemIndex(0);
    }

    // Option 1 once more while the box is off: the remembered state stays.
    F.CheckBox->SetChecked(true);
    F.RadioGroup->SetItemIndex(1);
    ASSERT_TRUE(F.SavedCleanUp);
    F.RadioGroupClick(nullptr);
    EXPECT_TRUE(F.SavedCleanUp);
    EXPECT_FALSE(F.CheckBox->Checked());

    // Set by the program, as a reset does: the box checked first, then option 0 gives back the
    // state remembered when option 1 came.
    F.RadioGroup->SetItemIndex(0);
    F.CheckBox->SetChecked(false);
    F.RadioGroup->SetItemIndex(1);
    F.CheckBox->SetChecked(true);
    F.RadioGroup->SetItemIndex(0);
    EXPECT_TRUE(F.CheckBox->Enabled());
    EXPECT_FALSE(F.CheckBox->Checked());
}
