/*
 * Plays a person using the requirement dialog, typing into its edits and pressing its buttons, and
 * then checks what reached the main window's list and requirement array. A test calls CreateForms
 * first and then OpenAdd or OpenPresets with a lambda that runs while the dialog is up; the opener
 * returns once the desktop has confirmed the modal call. Checks inside the lambda see the open
 * dialog, checks after the opener see what it left behind. The same two forms serve several
 * openings within one test, so rows and edits of an earlier opening can still matter in the next
 * one.
 */
#include "forms/RequirementDialogTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/Ansi.h"

namespace {

using Strings = std::vector<std::string>;

class RequirementDialogTest : public RequirementDialogFixture {};

// Lets a failed focus-order check print control names in place of pointers. The order of the input
// is kept, and the vector may hold no null, since each entry is dereferenced.
Strings Names(const std::vector<TWinControl*>& controls) {
    Strings names;
    for (const TWinControl* c : controls)
        names.push_back(c->Name());
    return names;
}

TEST_F(RequirementDialogTest, LayoutOfTheDialog) {
    CreateForms();
    TRequirementForm& d = *RequirementForm;
    EXPECT_FALSE(d.Visible());
    EXPECT_EQ(d.ClientWidth(), 291);
    EXPECT_EQ(d.ClientHeight(), 229);
    EXPECT_EQ(d.BorderStyle(), bsSingle);
    EXPECT_FALSE(d.BorderIcons());
    EXPECT_EQ(d.Position(), poScreenCenter);
    // Five optional digit positions with a blank as the placeholder. An untouched version
    // therefore reads as five spaces and not as an empty string, which is why later tests expect
    // "22" to come back as "22   ".
    EXPECT_EQ(d.VEdit->EditMask(), "99999;1; ");
    EXPECT_EQ(d.VEdit->MaxLength(), 5);
    EXPECT_EQ(d.VEdit->Text(), "     ");
    EXPECT_FALSE(d.CBox->Sorted());
    EXPECT_EQ(d.CBox->Style(), csDropDown);
    EXPECT_TRUE(d.OkBtn->Default());
    EXPECT_TRUE(d.CancelBtn->Cancel());
    EXPECT_FALSE(d.DeleteBtn->Visible());
    EXPECT_EQ(d.SaveBtn->Caption(), "&Save preset");
    EXPECT_EQ(d.SaveBtn->Hint(), "Save information to preset list");
    EXPECT_EQ(d.DeleteBtn->Caption(), "Delete preset");
    EXPECT_EQ(d.DeleteBtn->Hint(), "Delete selected preset from list");
    EXPECT_TRUE(d.SaveBtn->Flat());
    EXPECT_TRUE(d.DeleteBtn->Flat());
    // Labels and texts are paired by index, so both lists must keep the same order and length; the
    // loop takes its bound from texts.
    const TLabel* captions[] = {d.Label2, d.Label3, d.Label4, d.Label5, d.Label6, d.Label7};
    const Strings texts = {
        "Product:", "Version:", "Developer:", "Product URL:", "Version URL:", "Developer URL:"};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(captions[i]->Caption(), texts[i]);
        EXPECT_EQ(captions[i]->Alignment(), taRightJustify);
    }
    // Every control lies inside the client area.
    for (int i = 0; i < d.ControlCount(); ++i) {
        const TControl* c = d.Controls(i);
        SCOPED_TRACE(c->Name());
        EXPECT_GE(c->Left(), 0);
        EXPECT_GE(c->Top(), 0);
        // 291 and 229 repeat the client size checked at the top of this test, so a change of the
        // layout has to touch both places.
        EXPECT_LE(c->Left() + c->Width(), 291);
        EXPECT_LE(c->Top() + c->Height(), 229);
    }
}

TEST_F(RequirementDialogTest, OpensWithTheFocusOnThePresetsAndTabsInOrder) {
    CreateForms();
    OpenAdd([](TRequirementForm& d) {
        EXPECT_EQ(d.ActiveControl(), d.CBox);
        // CancelBtn is part of the order here and drops out below, because opening the presets
        // hides it. SaveBtn and DeleteBtn take no place in either order.
        EXPECT_EQ(Names(d.FocusOrder()), (Strings{"CBox", "PEdit", "VEdit", "DEdit", "PURLEdit", "VURLEdit",
                                                  "DURLEdit", "CancelBtn", "OkBtn"}));
        d.UserKey(TKey::Tab);
        EXPECT_EQ(d.ActiveControl(), d.PEdit);
        d.CancelBtn->UserPress();
    });
    OpenPresets([](TRequirementForm& d) {
        EXPECT_EQ(d.ActiveControl(), d.CBox);
        EXPECT_EQ(Names(d.FocusOrder()),
                  (Strings{"CBox", "PEdit", "VEdit", "DEdit", "PURLEdit", "VURLEdit", "DURLEdit", "OkBtn"}));
        // The product is still empty and no message box is scripted, so this press must close the
        // dialog without the product check that add mode makes.
        d.OkBtn->UserPress();
    });
}

// Both modes as the openers set them, opened one after the other so that each opening has to
// undo what the one before set.
TEST_F(RequirementDialogTest, AddModeAndPresetModeTable) {
    struct Row {
        const char* name;
        bool fromToolbar;
        const char* caption;
        const char* okCaption;
        bool okDefault;
        bool cancelShown;
        bool deleteShown;
        const char* product;
        // The whole list after this opening, not just its change. The rows play on one main
        // window, so "Deus" of the third row stands behind "Unreal" of the first, while "Ignored"
        // and "Other" must not turn up at all.
        Strings rowsAfterOk;
    } rows[] = {
        {"Add", false, "Add Requirement", "&OK", true, true, false, "Unreal", {"Unreal"}},
        {"Presets", true, "Edit Presets", "&Done", false, false, true, "Ignored", {"Unreal"}},
        {"AddAgain", false, "Add Requirement", "&OK", true, true, false, "Deus", {"Unreal", "Deus"}},
        {"PresetsAgain", true, "Edit Presets", "&Done", false, false, true, "Other", {"Unreal", "Deus"}},
    };
    CreateForms();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Holds the row by reference, which is fine because the opener runs the lambda before the
        // loop moves on.
        auto play = [&row](TRequirementForm& d) {
            EXPECT_EQ(d.Caption(), row.caption);
            EXPECT_EQ(d.OkBtn->Caption(), row.okCaption);
            EXPECT_EQ(d.OkBtn->Default(), row.okDefault);
            EXPECT_EQ(d.CancelBtn->Visible(), row.cancelShown);
            EXPECT_EQ(d.DeleteBtn->Visible(), row.deleteShown);
            if (row.deleteShown) {
                // Just after opening no preset is chosen, so the button is shown but cannot be
                // pressed.
                EXPECT_FALSE(d.DeleteBtn->Enabled());
            }
            EXPECT_TRUE(d.SaveBtn->Visible());
            // Filled the last time: each opening starts empty.
            EXPECT_EQ(Edits(d), (_Requirement{"", "", "     ", "", "", ""}));
            EXPECT_EQ(d.CBox->Text(), "");
            // Fills five of the six edits, and the next line the combo box, so that the check for
            // empty fields in the following row has something to catch.
            Type(d, {row.product, "p", "", "v", "d", "du"});
            d.CBox->UserType("typed");
            d.OkBtn->UserPress();
            EXPECT_EQ(d.ModalResult(), mrOk);
        };
        if (row.fromToolbar)
            OpenPresets(play);
        else
            OpenAdd(play);
        EXPECT_EQ(MainForm->ListBox->Items().ToVector(), row.rowsAfterOk);
        // The caption as the desktop recorded it for the latest call, in addition to the one read
        // from the form inside the lambda.
        EXPECT_EQ(Desk.Calls().back().Caption, row.caption);
    }
}

TEST_F(RequirementDialogTest, EscapeCancelsInAddModeOnly) {
    CreateForms();
    OpenAdd([](TRequirementForm& d) {
        d.PEdit->UserType("Unreal");
        d.UserKey(TKey::Escape);
        EXPECT_EQ(d.ModalResult(), mrCancel);
    });
    EXPECT_EQ(MainForm->ListBox->Items().Count(), 0);

    OpenPresets([](TRequirementForm& d) {
        d.PEdit->UserType("Unreal");
        d.UserKey(TKey::Escape);
        // With CancelBtn hidden, Escape has no button to press and the dialog stays open.
        EXPECT_EQ(d.ModalResult(), mrNone);
        // Enter presses no default button in this mode; the focused one it does.
        d.UserKey(TKey::Enter);
        EXPECT_EQ(d.ModalResult(), mrNone);
        d.OkBtn->UserFocus();
        d.UserKey(TKey::Enter);
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    // The result was mrOk, as after an add, yet a product typed while editing presets must not
    // become a requirement.
    EXPECT_EQ(MainForm->ListBox->Items().Count(), 0);
}

TEST_F(RequirementDialogTest, ACloseRequestCancelsAndOneOnTheMainWindowMeanwhileDoesNothing) {
    CreateForms();
    OpenAdd([](TRequirementForm& d) {
        d.PEdit->UserType("Unreal");
        // No quit question: the scripted desktop fails on any call nobody expected.
        MainForm->UserClose();
        EXPECT_EQ(d.ModalResult(), mrNone);
        d.UserClose();
        EXPECT_EQ(d.ModalResult(), mrCancel);
    });
    EXPECT_EQ(MainForm->ListBox->Items().Count(), 0);

    // Without the hidden Cancel button the dialog closes all the same.
    OpenPresets([](TRequirementForm& d) {
        d.PEdit->UserType("Unreal");
        d.UserClose();
        // Fixes only that the dialog ended, not with which result; the row count below shows that
        // nothing was added.
        EXPECT_NE(d.ModalResult(), mrNone);
    });
    EXPECT_EQ(MainForm->ListBox->Items().Count(), 0);
    EXPECT_FALSE(App.Terminated());
}

TEST_F(RequirementDialogTest, EnterAddsInAddMode) {
    CreateForms();
    OpenAdd([](TRequirementForm& d) {
        d.PEdit->UserType("Unreal");
        // The focus is still in the product edit, so Enter goes to OkBtn as the default button. In
        // presets mode OkBtn is not the default and the same key does nothing.
        d.UserKey(TKey::Enter);
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    EXPECT_EQ(MainForm->ListBox->Items().ToVector(), Strings{"Unreal"});
}

TEST_F(RequirementDialogTest, ProductOfBlanksIsRefusedAndTheDialogStaysOpen) {
    CreateForms();
    OpenAdd([this](TRequirementForm& d) {
        Type(d, {" \t ", "purl", "22", "vurl", "dev", "durl"});
        // Has to be queued before the press, because the box opens while UserPress is running.
        Desk.ExpectMessageBox("You must enter a product name.", "Info", MB_OK, IDOK);
        d.OkBtn->UserPress();
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(Edits(d), (_Requirement{" \t ", "purl", "22   ", "vurl", "dev", "durl"}));
        d.CancelBtn->UserPress();
    });
    EXPECT_EQ(MainForm->ListBox->Items().Count(), 0);
    // The array is checked besides the list, so that a refused product cannot sit unseen in the
    // first slot.
    EXPECT_EQ(MainForm->Requirements[0], _Requirement{});
}

TEST_F(RequirementDialogTest, HandsTheEditsOverAsTyped) {
    struct Row {
        const char* name;
        _Requirement typed;
        _Requirement stored;
        // The list row joins product and version without their outer blanks: " Unreal " and "224
        // " give "Unreal224", and five spaces add nothing to "Deus". The stored fields keep those
        // blanks.
        const char* rowText;
    } rows[] = {
        {"AllSix",
         {" Unreal ", "http://p", "224", "http://v", "Epic", "http://d"},
         {" Unreal ", "http://p", "224  ", "http://v", "Epic", "http://d"},
         "Unreal224"},
        {"VersionUntouched", {"Deus", "", "", "", "", ""}, {"Deus", "", "     ", "", "", ""}, "Deus"},
        {"VersionInTheMiddle", {"Rune", "", "  1", "", "", ""}, {"Rune", "", "  1  ", "", "", ""}, "Rune1"},
    };
    CreateForms();
    // The index is also the slot: all rows are added to one main window, so row i must land in
    // Requirements[i] and in list row i.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        OpenAdd([&row](TRequirementForm& d) {
            d.PEdit->UserType(row.typed.Product);
            d.PURLEdit->UserType(row.typed.ProductURL);
            // Typing nothing is a case of its own: the edit stays untouched and its five blanks
            // are what gets stored.
            if (!row.typed.Version.empty())
                d.VEdit->UserType(row.typed.Version);
            d.VURLEdit->UserType(row.typed.VersionURL);
            d.DEdit->UserType(row.typed.Developer);
            d.DURLEdit->UserType(row.typed.DeveloperURL);
            d.OkBtn->UserPress();
        });
        EXPECT_EQ(MainForm->Requirements[i], row.stored);
        EXPECT_EQ(MainForm->ListBox->Items().Strings(static_cast<int>(i)), row.rowText);
        // The add shows the requirement on the page.
        EXPECT_EQ(MainForm->PLabel->Caption(), row.stored.Product);
        EXPECT_EQ(MainForm->VLabel->Caption(), Trim(row.stored.Version));
    }
}

TEST_F(RequirementDialogTest, DuplicatesAndTheEleventhRequirementCloseTheDialogWithoutAnAdd) {
    CreateForms();
    // Asks for mrOk even when the add is dropped, so the result cannot tell a duplicate from a
    // success; only the list and the array can.
    auto add = [this](const std::string& product, const std::string& version) {
        OpenAdd([&](TRequirementForm& d) {
            d.PEdit->UserType(product);
            d.VEdit->UserType(version);
            d.OkBtn->UserPress();
            EXPECT_EQ(d.ModalResult(), mrOk);
        });
    };
    add("UnrealTournament", "400");
    add("UnrealTournament", "400");
    // Differs from the first product in case alone and still counts as the same requirement.
    add("unrealtournament", "400");
    EXPECT_EQ(MainForm->ListBox->Items().ToVector(), Strings{"UnrealTournament400"});
    EXPECT_EQ(MainForm->Requirements[1].Product, "");

    // One row is there already, so Game1 to Game9 bring the list to exactly ten.
    for (int i = 1; i < 10; ++i)
        add("Game" + std::to_string(i), "");
    ASSERT_EQ(MainForm->ListBox->Items().Count(), 10);
    // Compared as a whole afterwards, so that an eleventh add which overwrites an earlier
    // requirement is noticed even though the row count stays at ten.
    const auto before = MainForm->Requirements;
    add("Eleventh", "1");
    EXPECT_EQ(MainForm->ListBox->Items().Count(), 10);
    EXPECT_EQ(MainForm->Requirements, before);
}

TEST_F(RequirementDialogTest, HintsOffLikeTheMainWindow) {
    CreateForms("[Settings]\r\nShowHints=0\r\n");
    // Asserted first, since the two checks on the dialog mean nothing unless the setting reached
    // the main window.
    ASSERT_FALSE(MainForm->ShowHint());
    EXPECT_FALSE(RequirementForm->ShowHint());
    EXPECT_FALSE(RequirementForm->SaveBtn->ShowHint());
}

}  // namespace
