// The INI value dialog: its layout, adding and editing a change through it (trims, missing fields,
// the empty-value question), and the mode it returns to when it closes.

#include "forms/IniSectionDialogTest.h"

#include <gtest/gtest.h>

#include "components/TBitBtn.h"
#include "system/Ansi.h"

namespace {

// Both texts occur in add and in edit mode, but with a different outcome: after a refusal an add
// stays open, while an edit closes without storing.
constexpr const char* kMissing = "One or more fields have not been entered.";
constexpr const char* kEmptyValue = "Are you sure you want to assign an empty value?";

// Tests reach the dialog through the main window's buttons. ExpectModal queues a script first, and
// the press of IniAddBtn or EditINIBtn shows the dialog and runs it, so checks inside the script
// see the open dialog and checks after the press see what was stored.
class IniSectionDialogTest : public IniSectionDialogFixture {
  protected:
    IniSectionDialogTest() {
        // This is the one name the file list offers in these tests. Names such as Mine.ini or
        // File1.ini count as unlisted, which matters as soon as the file or section field loses
        // the focus.
        AddIniFile("Unreal.ini",
                   "[URL]\r\nMap=Entry.unr\r\nLocalMap=Entry.unr\r\n[Engine.Engine]\r\nRender=x\r\n");
    }
    // Types the four texts as a person does, field after field, then presses OK.
    void TypeAndOk(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
        // The file must be a listed name, though spaces around it do no harm. With an unlisted
        // one, moving on from the section field to the key field would empty the section just
        // typed.
        Dlg->FileNameCBox->UserType(file);
        Dlg->SectionCBox->UserType(section);
        Dlg->KeyCBox->UserType(key);
        Dlg->ValueEdit->UserType(value);
        Dlg->OkBtn->UserPress();
    }
    // Sets the four texts from code, so that no list is read, and presses Enter.
    void SetAndEnter(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) {
        // SetText moves no focus, so no field is trimmed by being left. The padded texts reach the
        // OK button as they are, and the trimming seen afterwards is done by OK itself. Enter gets
        // there because OkBtn is the default button.
        Dlg->FileNameCBox->SetText(file);
        Dlg->SectionCBox->SetText(section);
        Dlg->KeyCBox->SetText(key);
        Dlg->ValueEdit->SetText(value);
        Dlg->UserKey(TKey::Enter);
    }
    void Add(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) {
        // The script has to be queued before the press, because the press shows the dialog. The
        // texts are captured by copy, so the stored script does not depend on the caller's
        // strings.
        Desk.ExpectModal("IniSectionForm", [=, this](TForm&) { TypeAndOk(file, section, key, value); });
        Main->IniAddBtn->UserPress();
    }
    // Clearing first leaves this row as the only selected one, so the edit button has exactly one
    // row to open.
    void SelectOnly(int row) {
        Main->IniListBox->ClearSelection();
        Main->IniListBox->SetSelected(row, true);
    }
};

TEST_F(IniSectionDialogTest, LayoutIsAFixedCentredDialogWithItsFieldsFromTopToBottom) {
    EXPECT_EQ(Dlg->Name(), "IniSectionForm");
    EXPECT_EQ(Dlg->Caption(), "Set INI value");
    EXPECT_EQ(Dlg->ClientWidth(), 193);
    EXPECT_EQ(Dlg->ClientHeight(), 241);
    EXPECT_EQ(Dlg->BorderStyle(), bsSingle);
    EXPECT_FALSE(Dlg->BorderIcons());
    EXPECT_EQ(Dlg->Position(), poScreenCenter);
    EXPECT_FALSE(Dlg->Visible());
    EXPECT_FALSE(Dlg->EditMode);
    EXPECT_EQ(Dlg->LastFile, "");
    EXPECT_EQ(Dlg->LastSection, "");

    for (TComboBox* box : {Dlg->FileNameCBox, Dlg->SectionCBox, Dlg->KeyCBox}) {
        SCOPED_TRACE(box->Name());
        EXPECT_TRUE(box->Sorted());
        EXPECT_EQ(box->Style(), csDropDown);
    }
    EXPECT_EQ(Dlg->Label3->Caption(), "File name:");
    EXPECT_EQ(Dlg->Label2->Caption(), "Section:");
    EXPECT_EQ(Dlg->Label4->Caption(), "Key:");
    EXPECT_EQ(Dlg->Label1->Caption(), "Value:");
    EXPECT_EQ(Dlg->CancelBtn->Caption(), "&Cancel");
    EXPECT_EQ(Dlg->OkBtn->Caption(), "&OK");
    EXPECT_TRUE(Dlg->OkBtn->Default());
    // Without the cancel role Escape presses nothing; the test of the missing fields relies on
    // that.
    EXPECT_FALSE(Dlg->CancelBtn->Cancel());
    EXPECT_FALSE(Dlg->CancelBtn->Default());

    // From top to bottom, each below the one before, all inside the client area.
    const std::vector<TControl*> column = {Dlg->Label3,      Dlg->FileNameCBox, Dlg->Bevel1,  Dlg->Label2,
                                           Dlg->SectionCBox, Dlg->Label4,       Dlg->KeyCBox, Dlg->Label1,
                                           Dlg->ValueEdit,   Dlg->Bevel2,       Dlg->OkBtn};
    // Touching controls pass, overlapping ones do not. CancelBtn is left out of the column because
    // it shares its row with OkBtn; the last two checks cover that pair.
    for (size_t i = 1; i < column.size(); ++i)
        EXPECT_GE(column[i]->Top(), column[i - 1]->Top() + column[i - 1]->Height()) << column[i]->Name();
    // Components that are not controls have no place on the form, so the cast passes over them.
    for (int i = 0; i < Dlg->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(Dlg->Components(i))) {
            SCOPED_TRACE(control->Name());
            EXPECT_EQ(control->Hint(), "");
            EXPECT_GE(control->Left(), 0);
            EXPECT_LE(control->Left() + control->Width(), 193);
            EXPECT_LE(control->Top() + control->Height(), 241);
        }
    EXPECT_EQ(Dlg->CancelBtn->Top(), Dlg->OkBtn->Top());
    EXPECT_LT(Dlg->CancelBtn->Left() + Dlg->CancelBtn->Width(), Dlg->OkBtn->Left());
}

TEST_F(IniSectionDialogTest, ShowingFocusesTheFileNameAndTabsInTheFieldOrder) {
    Desk.ExpectModal("IniSectionForm", [&](TForm&) {
        // Focus is checked inside the script, while the dialog is shown.
        EXPECT_EQ(Dlg->ActiveControl(), Dlg->FileNameCBox);
        EXPECT_EQ(Dlg->FocusOrder(),
                  (std::vector<TWinControl*>{Dlg->FileNameCBox, Dlg->SectionCBox, Dlg->KeyCBox,
                                             Dlg->ValueEdit, Dlg->CancelBtn, Dlg->OkBtn}));
        Dlg->CancelBtn->UserPress();
    });
    Main->IniAddBtn->UserPress();
}

TEST_F(IniSectionDialogTest, TheDialogTakesTheMainWindowsHintSetting) {
    EXPECT_TRUE(Main->ShowHint());
    EXPECT_TRUE(Dlg->ShowHint());
    Main->SetShowHint(false);
    // The create handler is run a second time by hand so that it meets the changed setting of the
    // main window.
    Dlg->FormCreate(Dlg);
    EXPECT_FALSE(Dlg->ShowHint());
}

TEST_F(IniSectionDialogTest, AnAddTrimsTheTextsAndAppendsTheRowAndItsSlot) {
    Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
        TypeAndOk("  Unreal.ini ", " URL  ", "  Map ", "  Index.unr  ");
        EXPECT_EQ(form.ModalResult(), mrOk);
    });
    Main->IniAddBtn->UserPress();

    EXPECT_EQ(Rows(), std::vector<std::string>{"File: Unreal.ini,  URL.Map=Index.unr"});
    // The slot holds the file with its folder, while the row shows the bare name: "  Unreal.ini "
    // becomes "System\Unreal.ini" here and "Unreal.ini" in the row.
    EXPECT_EQ(Main->INIChanges[0], (_INIChange{"System\\Unreal.ini", "URL", "Map", "Index.unr"}));
    // Closing after an add does not clear the fields; they keep the trimmed texts.
    EXPECT_EQ(Dlg->FileNameCBox->Text(), "Unreal.ini");
    EXPECT_EQ(Dlg->SectionCBox->Text(), "URL");
    EXPECT_EQ(Dlg->KeyCBox->Text(), "Map");
    EXPECT_EQ(Dlg->ValueEdit->Text(), "Index.unr");
    EXPECT_FALSE(Dlg->Visible());
}

TEST_F(IniSectionDialogTest, AnAddWithAFieldMissingSaysSoAndStaysOpen) {
    struct Row {
        const char* name;
        const char* file;
        const char* section;
        const char* key;
    };
    // Each row leaves one field empty once trimmed, either as "" or as spaces only. The last row
    // also pads the two good fields, to show that they are trimmed although the add is refused.
    const Row rows[] = {
        {"no file", "  ", "URL", "Map"},
        {"no section", "Unreal.ini", "", "Map"},
        {"no key", " Unreal.ini ", " URL ", "   "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
            // Queued before Enter is pressed, since the message comes up while the key is being
            // handled.
            Desk.ExpectShowMessage(kMissing);
            SetAndEnter(row.file, row.section, row.key, " x ");
            EXPECT_EQ(form.ModalResult(), mrNone);
            EXPECT_TRUE(form.Visible());
            EXPECT_EQ(Dlg->FileNameCBox->Text(), Trim(row.file));
            EXPECT_EQ(Dlg->SectionCBox->Text(), Trim(row.section));
            EXPECT_EQ(Dlg->KeyCBox->Text(), Trim(row.key));
            EXPECT_EQ(Dlg->ValueEdit->Text(), "x");
            // Escape does not close it: Cancel is no cancel button.
            Dlg->UserKey(TKey::Escape);
            EXPECT_EQ(form.ModalResult(), mrNone);
            // The refused add is still open at this point, so the script has to end it itself.
            Dlg->CancelBtn->UserPress();
        });
        Main->IniAddBtn->UserPress();
        EXPECT_TRUE(Rows().empty());
        // A default-made change stands for a slot that was never filled.
        EXPECT_EQ(Main->INIChanges[0], _INIChange{});
    }
}

TEST_F(IniSectionDialogTest, ACloseRequestIsCancelAndOneOnTheMainWindowMeanwhileDoesNothing) {
    // One stored change gives both modes something to damage: a wrongly stored edit would
    // overwrite slot 0, a wrongly stored add would fill slot 1.
    PutChange(Change(1));
    const std::vector<std::string> rows = Rows();
    SelectOnly(0);
    for (TButton* opener : {Main->IniAddBtn, Main->EditINIBtn}) {
        SCOPED_TRACE(opener->Name());
        Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
            // All four fields are filled, so nothing but the close request keeps the change from
            // being stored.
            Dlg->FileNameCBox->SetText("Unreal.ini");
            Dlg->SectionCBox->SetText("URL");
            Dlg->KeyCBox->SetText("Map");
            Dlg->ValueEdit->UserType("Index.unr");
            // No quit question: the scripted desktop fails on any call nobody expected.
            Main->UserClose();
            // The dialog is still running: the request to the main window has not ended it.
            EXPECT_EQ(form.ModalResult(), mrNone);
            Dlg->UserClose();
            EXPECT_EQ(form.ModalResult(), mrCancel);
        });
        opener->UserPress();
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Main->INIChanges[0], Change(1));
        EXPECT_EQ(Main->INIChanges[1], _INIChange{});
        EXPECT_EQ(Dlg->Caption(), "Set INI value");
    }
}

TEST_F(IniSectionDialogTest, AnEmptyValueIsStoredOnlyWhenTheQuestionIsAnsweredYes) {
    Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
        Desk.ExpectMessageBox(kEmptyValue, "Question", MB_YESNO | MB_ICONQUESTION, IDNO);
        // Three spaces trim to an empty value, which brings up the question. After No the dialog
        // stays open with its other fields intact, so the second Enter asks again and Yes stores
        // the change.
        SetAndEnter("Unreal.ini", "URL", "Map", "   ");
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_EQ(Dlg->ValueEdit->Text(), "");
        Desk.ExpectMessageBox(kEmptyValue, "Question", MB_YESNO | MB_ICONQUESTION, IDYES);
        Dlg->UserKey(TKey::Enter);
    });
    Main->IniAddBtn->UserPress();
    EXPECT_EQ(Rows(), std::vector<std::string>{"File: Unreal.ini,  URL.Map="});
    EXPECT_EQ(Main->INIChanges[0], (_INIChange{"System\\Unreal.ini", "URL", "Map", ""}));
}

TEST_F(IniSectionDialogTest, AFileNameThatIsNotListedIsStoredAsTyped) {
    // Typed in an order that keeps the section: leaving the file field with an unlisted name
    // empties the section field.
    Desk.ExpectModal("IniSectionForm", [&](TForm&) {
        Dlg->FileNameCBox->UserType("Mine.ini");
        Dlg->KeyCBox->UserType("Speed");
        Dlg->ValueEdit->UserType("3");
        Dlg->SectionCBox->UserType("Game");
        // Enter is pressed with the focus still in the section field. Leaving that field would
        // empty "Game", because Mine.ini is not the file last read.
        Dlg->UserKey(TKey::Enter);
    });
    Main->IniAddBtn->UserPress();
    EXPECT_EQ(Rows(), std::vector<std::string>{"File: Mine.ini,  Game.Speed=3"});
    EXPECT_EQ(Main->INIChanges[0], (_INIChange{"System\\Mine.ini", "Game", "Speed", "3"}));
}

TEST_F(IniSectionDialogTest, TheSameChangeTwiceGivesTwoRowsAndTheListGrowsWithThem) {
    // Eight changes fill slots 0 to 7, so the two equal adds must land in slots 8 and 9.
    for (int n = 0; n < 8; ++n)
        PutChange(Change(n));
    Add("Unreal.ini", "URL", "Map", "Index.unr");
    Add("Unreal.ini", "URL", "Map", "Index.unr");
    ASSERT_EQ(Rows().size(), 10u);
    EXPECT_EQ(Rows()[8], Rows()[9]);
    EXPECT_EQ(Main->INIChanges[8], Main->INIChanges[9]);
    EXPECT_EQ(Main->INIChanges[9], (_INIChange{"System\\Unreal.ini", "URL", "Map", "Index.unr"}));
    EXPECT_EQ(Main->IniListBox->Height(), 130);
}

TEST_F(IniSectionDialogTest, AnEditReplacesItsRowAndSlotAndReturnsToAddMode) {
    for (int n = 0; n < 3; ++n)
        PutChange(Change(n));
    // The middle row is edited, so a row index wrong by one would show in a neighbour, checked
    // below.
    SelectOnly(1);
    Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
        EXPECT_EQ(form.Caption(), "Edit INI value");
        // Loading a row marks its file and section as read. That is why File1.ini, though
        // unlisted, keeps its section and key while the value is typed.
        EXPECT_EQ(Dlg->LastFile, "File1.ini");
        EXPECT_EQ(Dlg->LastSection, "Section1");
        Dlg->ValueEdit->UserType("  New value ");
        Dlg->OkBtn->UserPress();
    });
    Main->EditINIBtn->UserPress();
    EXPECT_EQ(Rows()[1], "File: File1.ini,  Section1.Key1=New value");
    EXPECT_EQ(Main->INIChanges[1], (_INIChange{"System\\File1.ini", "Section1", "Key1", "New value"}));
    EXPECT_EQ(Main->INIChanges[0], Change(0));
    EXPECT_EQ(Main->INIChanges[2], Change(2));
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Dlg->Caption(), "Set INI value");
    EXPECT_FALSE(Dlg->EditMode);

    // The next add starts empty, in add mode; the file list stays.
    Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
        EXPECT_EQ(form.Caption(), "Set INI value");
        EXPECT_EQ(Dlg->FileNameCBox->Text(), "");
        EXPECT_EQ(Dlg->SectionCBox->Text(), "");
        EXPECT_EQ(Dlg->KeyCBox->Text(), "");
        EXPECT_EQ(Dlg->ValueEdit->Text(), "");
        // The marks of the last read are emptied along with the texts, so the edited row's file
        // and section no longer count as read.
        EXPECT_EQ(Dlg->LastFile, "");
        EXPECT_EQ(Dlg->LastSection, "");
        EXPECT_EQ(ItemsOf(Dlg->FileNameCBox), std::vector<std::string>{"Unreal.ini"});
        Dlg->CancelBtn->UserPress();
    });
    Main->IniAddBtn->UserPress();
}

// The folder is taken off for the file field and put back on OK. An untouched edit shows that this
// round trip neither loses "System\" nor doubles it.
TEST_F(IniSectionDialogTest, AnEditWithoutChangesStoresTheSameTexts) {
    PutChange({"System\\Unreal.ini", "URL", "Map", "Index.unr"});
    SelectOnly(0);
    const std::vector<std::string> before = Rows();
    Desk.ExpectModal("IniSectionForm", [&](TForm&) { Dlg->OkBtn->UserPress(); });
    Main->EditINIBtn->UserPress();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Main->INIChanges[0], (_INIChange{"System\\Unreal.ini", "URL", "Map", "Index.unr"}));
}

TEST_F(IniSectionDialogTest, ARefusedEditClosesTheDialogAndChangesNothing) {
    PutChange(Change(0));
    SelectOnly(0);
    Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
        Desk.ExpectShowMessage(kMissing);
        Dlg->KeyCBox->SetText("   ");
        Dlg->UserKey(TKey::Enter);
        // Unlike a refused add, the edit has a modal result now, so the script needs no press of
        // Cancel.
        EXPECT_NE(form.ModalResult(), mrNone);
    });
    Main->EditINIBtn->UserPress();

    // The row is still selected after the first refusal, so the edit button opens it again with
    // its stored texts.
    Desk.ExpectModal("IniSectionForm", [&](TForm& form) {
        Desk.ExpectMessageBox(kEmptyValue, "Question", MB_YESNO | MB_ICONQUESTION, IDNO);
        Dlg->ValueEdit->SetText("");
        Dlg->UserKey(TKey::Enter);
        EXPECT_NE(form.ModalResult(), mrNone);
    });
    Main->EditINIBtn->UserPress();

    // The slot and the row both keep Value0: neither the blanked key nor the emptied value got
    // past the dialog.
    EXPECT_EQ(Rows(), std::vector<std::string>{INIChangeRowText("File0.ini", "Section0", "Key0", "Value0")});
    EXPECT_EQ(Main->INIChanges[0], Change(0));
    EXPECT_EQ(Dlg->Caption(), "Set INI value");
}

}  // namespace
