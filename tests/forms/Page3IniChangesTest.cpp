// Page 3: removing and clearing INI changes with their slots, the list's height, which row Edit
// opens, and the scan of the game's INI files that fills the dialog's file list.

#include <gtest/gtest.h>

#include <filesystem>

#include "forms/IniSectionDialogTest.h"
#include "system/Files.h"
#include "system/Paths.h"

namespace {

// Row n of the list and slot n of INIChanges stand for the same change. Slots past the last row
// may still hold old data after a clear, so the tests check the rows and the slots separately.
class Page3Test : public IniSectionDialogFixture {
  protected:
    // Change numbers start at 0 on each call, while rows already in the list stay: after 3 and
    // then 9 changes the list has 12 rows.
    void PutChanges(int count) {
        for (int n = 0; n < count; ++n)
            PutChange(Change(n));
    }
    static std::string RowOf(int n) {
        const _INIChange c = Change(n);
        return INIChangeRowText("File" + std::to_string(n) + ".ini", c.Section, c.Key, c.Value);
    }
    // Every slot from first on is empty.
    void ExpectEmptyFrom(size_t first) const {
        // ASSERT_EQ leaves this helper at the first filled slot, so one mistake does not give
        // hundreds of messages. The calling test runs on.
        for (size_t slot = first; slot < Main->INIChanges.size(); ++slot)
            ASSERT_EQ(Main->INIChanges[slot], _INIChange{}) << "slot " << slot;
    }
    std::filesystem::path SystemFolder() const { return Prefix.DriveC() / "Game" / "System"; }
};

TEST_F(Page3Test, RemoveKeepsTheUnselectedRowsWithTheirSlotsMovedUp) {
    PutChanges(5);
    // Rows 1 and 3 are not neighbours, so the rows behind them move by different distances: change
    // 2 goes up one slot, to 1, and change 4 goes up two, to 2.
    Main->IniListBox->SetSelected(1, true);
    Main->IniListBox->SetSelected(3, true);
    Main->RemoveIniBtn->UserPress();

    EXPECT_EQ(Rows(), (std::vector<std::string>{RowOf(0), RowOf(2), RowOf(4)}));
    EXPECT_EQ(Main->INIChanges[0], Change(0));
    EXPECT_EQ(Main->INIChanges[1], Change(2));
    EXPECT_EQ(Main->INIChanges[2], Change(4));
    ExpectEmptyFrom(3);
    EXPECT_EQ(Main->IniListBox->SelCount(), 0);
    EXPECT_EQ(Desk.Log(), std::vector<std::string>{});  // no question, no message
}

TEST_F(Page3Test, RemoveWithNothingSelectedEmptiesTheSlotsThatAClearLeftBehind) {
    PutChanges(5);
    Desk.ExpectMessageBox("Are you sure you want to clear the INI file change list?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    Main->ClearIniBtn->UserPress();
    // The clear dropped the rows but not the slots, so these two adds overwrite slots 0 and 1
    // while slots 2 to 4 keep changes 2 to 4. Remove then has to empty the slots past the two rows
    // even though no row is selected.
    PutChange(Change(7));
    PutChange(Change(8));
    ASSERT_EQ(Main->INIChanges[4], Change(4));  // left by the clear

    Main->RemoveIniBtn->UserPress();
    EXPECT_EQ(Rows(), (std::vector<std::string>{RowOf(7), RowOf(8)}));
    EXPECT_EQ(Main->INIChanges[0], Change(7));
    EXPECT_EQ(Main->INIChanges[1], Change(8));
    ExpectEmptyFrom(2);
}

TEST_F(Page3Test, ClearAskedNoKeepsTheRowsAndYesDropsThemButNotTheSlots) {
    PutChanges(3);
    Desk.ExpectMessageBox("Are you sure you want to clear the INI file change list?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDNO);
    Main->ClearIniBtn->UserPress();
    EXPECT_EQ(Rows().size(), 3u);

    Desk.ExpectMessageBox("Are you sure you want to clear the INI file change list?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    Main->ClearIniBtn->UserPress();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Main->INIChanges[2], Change(2));

    // ResetPages' part: rows go, slots stay.
    PutChanges(2);
    // Called directly, the clear asks nothing: no message box is scripted for it.
    Main->ClearIniList();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Main->INIChanges[1], Change(1));
}

TEST_F(Page3Test, TheListIsAtLeastEightRowsHighAndGrowsButNeverShrinks) {
    // 104 is eight rows of 13 pixels, the least height, which also holds for the empty list and
    // for three rows.
    EXPECT_EQ(Main->IniListBox->Height(), 104);
    PutChanges(3);
    Main->SizeIniListBox();
    EXPECT_EQ(Main->IniListBox->Height(), 104);
    PutChanges(9);
    Main->SizeIniListBox();
    // The list now has 3 + 9 = 12 rows, and 12 * 13 = 156.
    EXPECT_EQ(Main->IniListBox->Height(), 156);

    Main->IniListBox->SetSelected(0, true);
    // Eleven rows would need 143 pixels, and after the clear the minimum of 104 would do, yet the
    // height reached stays in both cases.
    Main->RemoveIniBtn->UserPress();
    EXPECT_EQ(Main->IniListBox->Height(), 156);
    Desk.ExpectMessageBox("Are you sure you want to clear the INI file change list?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    Main->ClearIniBtn->UserPress();
    EXPECT_EQ(Main->IniListBox->Height(), 156);
}

TEST_F(Page3Test, EditOpensTheUpperOfTheSelectedRowsAndNothingWithoutASelection) {
    PutChanges(4);
    Main->EditINIBtn->UserPress();  // nothing selected: no dialog
    EXPECT_EQ(Desk.Log(), std::vector<std::string>{});

    // The lower row is selected first, so the result shows that the position in the list decides
    // and not the order of selection.
    Main->IniListBox->SetSelected(3, true);
    Main->IniListBox->SetSelected(1, true);
    // The checks sit in the callback because they concern the dialog while it is open. Once it has
    // closed, the caption and EditMode are back to those of an add.
    Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
        EXPECT_EQ(form.Caption(), "Edit INI value");
        EXPECT_EQ(Dlg->EditIndex, 1);
        EXPECT_EQ(Dlg->FileNameCBox->Text(), "File1.ini");
        EXPECT_EQ(Dlg->SectionCBox->Text(), "Section1");
        EXPECT_EQ(Dlg->KeyCBox->Text(), "Key1");
        EXPECT_EQ(Dlg->ValueEdit->Text(), "Value1");
        Dlg->CancelBtn->UserPress();
    });
    Main->EditINIBtn->UserPress();
    EXPECT_EQ(Dlg->Caption(), "Set INI value");
    EXPECT_FALSE(Dlg->EditMode);
}

TEST_F(Page3Test, TheFileListOffersPlainFilesOnly) {
    AddIniFile("Unreal.ini", "");
    AddIniFile("USER.INI", "");
    AddIniFile("ReadOnly.ini", "");
    std::filesystem::permissions(SystemFolder() / "ReadOnly.ini", std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::group_read |
                                                                      std::filesystem::perms::others_read);
    AddIniFile(".Hidden.ini", "");
    AddIniFile("Notes.txt", "");
    std::filesystem::create_directories(SystemFolder() / "Folder.ini");

    EXPECT_TRUE(Main->FillIniFileList(Dlg->FileNameCBox));
    // The read-only file, the dot file, the text file and the folder named like an INI file are
    // left out. USER.INI is in, so the case of the extension does not matter.
    EXPECT_EQ(ItemsOf(Dlg->FileNameCBox), (std::vector<std::string>{"Unreal.ini", "USER.INI"}));
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), SystemFolder()));
}

TEST_F(Page3Test, TheFileListIsScannedOncePerRunFromTheFirstGameFolder) {
    AddIniFile("Unreal.ini", "");
    Desk.ExpectModal("IniSectionForm", [&](TForm&) { Dlg->CancelBtn->UserPress(); });
    Main->IniAddBtn->UserPress();
    EXPECT_EQ(ItemsOf(Dlg->FileNameCBox), std::vector<std::string>{"Unreal.ini"});

    // Another game folder and another file: the list stays, and so does the current folder.
    AddIniFile("Later.ini", "");
    // The second game path has a System folder too, so a new scan would move the current folder
    // there. The last check would notice that.
    AddFolderOnC("Other\\System");
    Main->UnrealAppPath->SetText("C:\\Other");
    Desk.ExpectModal("IniSectionForm", [&](TForm&) { Dlg->CancelBtn->UserPress(); });
    Main->IniAddBtn->UserPress();
    EXPECT_EQ(ItemsOf(Dlg->FileNameCBox), std::vector<std::string>{"Unreal.ini"});
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), SystemFolder()));
}

TEST_F(Page3Test, AnEmptyScanLeavesTheListEmptyAndTheNextAddScansAgain) {
    // This file makes the System folder exist without any INI file in it. The scan returns false
    // and does not count as the one scan of the run, so Edit fills the list later.
    AddGameFile("System\\Core.u");
    EXPECT_FALSE(Main->FillIniFileList(Dlg->FileNameCBox));
    EXPECT_TRUE(ItemsOf(Dlg->FileNameCBox).empty());

    AddIniFile("Unreal.ini", "");
    PutChanges(1);
    Main->IniListBox->SetSelected(0, true);
    Desk.ExpectModal("IniSectionForm", [&](TForm&) { Dlg->CancelBtn->UserPress(); });
    Main->EditINIBtn->UserPress();
    EXPECT_EQ(ItemsOf(Dlg->FileNameCBox), std::vector<std::string>{"Unreal.ini"});
}

TEST_F(Page3Test, AGamePathWithoutASystemFolderScansTheFolderThatIsCurrent) {
    const std::filesystem::path elsewhere = Prefix.DriveC() / "Elsewhere";
    // The file is written first because the folder has to exist before it can become the current
    // one.
    Prefix.WriteOnC("Elsewhere/Stray.ini", "");
    ScopedCurrentDir cwd(elsewhere);
    Main->UnrealAppPath->SetText("C:\\Missing");
    EXPECT_TRUE(Main->FillIniFileList(Dlg->FileNameCBox));
    EXPECT_EQ(ItemsOf(Dlg->FileNameCBox), std::vector<std::string>{"Stray.ini"});
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), elsewhere));
}

TEST_F(Page3Test, AFullListRefusesTheFiveHundredAndFirstAddWithAMessage) {
    PutChanges(TProject::INIChangeSlots);
    Desk.ExpectShowMessage(TIniSectionForm::IniListFullMessage);
    Main->IniAddBtn->UserPress();  // no dialog opens
    EXPECT_EQ(Rows().size(), 500u);
    EXPECT_EQ(Main->INIChanges[499], Change(499));

    // The dialog itself takes no row beyond the table either.
    Dlg->ResetDialog();
    Dlg->FileNameCBox->SetText("Unreal.ini");
    Dlg->SectionCBox->SetText("URL");
    Dlg->KeyCBox->SetText("Map");
    Dlg->ValueEdit->SetText("Index.unr");
    Desk.ExpectShowMessage(TIniSectionForm::IniListFullMessage);
    // Add refuses to open the dialog while the table is full, so the handler is called directly to
    // reach the dialog's own check.
    Dlg->OkBtnClick(Dlg->OkBtn);
    EXPECT_EQ(Rows().size(), 500u);
    EXPECT_EQ(Main->INIChanges[499], Change(499));

    // One row fewer and the add goes through, into the last slot.
    Main->IniListBox->SetSelected(0, true);
    // Removing row 0 moves the other 499 changes up by one: change 499 goes to slot 498, and slot
    // 499 becomes free for the add.
    Main->RemoveIniBtn->UserPress();
    AddIniFile("Unreal.ini", "[URL]\r\nMap=Entry.unr\r\n");
    Desk.ExpectModal("IniSectionForm", [&](TForm&) {
        Dlg->FileNameCBox->UserType("Unreal.ini");
        Dlg->SectionCBox->UserType("URL");
        Dlg->KeyCBox->UserType("Map");
        Dlg->ValueEdit->UserType("Index.unr");
        Dlg->OkBtn->UserPress();
    });
    Main->IniAddBtn->UserPress();
    EXPECT_EQ(Rows().size(), 500u);
    EXPECT_EQ(Rows().back(), "File: Unreal.ini,  URL.Map=Index.unr");
    // The slot holds the path relative to the game folder, while the row above shows the name
    // without System\.
    EXPECT_EQ(Main->INIChanges[499], (_INIChange{"System\\Unreal.ini", "URL", "Map", "Index.unr"}));
}

}  // namespace
