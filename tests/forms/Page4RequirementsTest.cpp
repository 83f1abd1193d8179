/*
 * Drives the requirement list of page 4 through its clicks and buttons, and compares three views
 * of the same data: the rows of the list box, the slots of the Requirements table and the six
 * labels that show the selected entry. SetUp fills the first three slots, and the tests then
 * remove, clear or add. Row n must stay in step with slot n, because a click finds its requirement
 * by position. Removal closes the gap in both, while a clear empties the product names and leaves
 * other texts in the slots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/RequirementDialogTest.h"

namespace {

using Strings = std::vector<std::string>;

// Versions are stored padded with blanks to five characters, so "436" becomes "436  ". Rows show
// them without the padding.
const _Requirement UT{"UnrealTournament", "http://ut", "436  ", "http://ut/v", "Epic", "http://epic"};
// The blanks around the product tell two displays apart: the row reads "Deus Ex1112", trimmed,
// while the label keeps " Deus Ex ".
const _Requirement Deus{" Deus Ex ", "http://dx", "1112 ", "", "Ion Storm", ""};
const _Requirement Rune{"Rune", "", "107  ", "", "Human Head", "http://hh"};

class Page4Test : public RequirementDialogFixture {
  protected:
    void SetUp() override {
        CreateForms();
        for (const _Requirement& r : {UT, Deus, Rune})
            MainForm->AddRequirement(r);
        // A wrong start ends the set-up here, so the tests can rely on rows 0 to 2 matching slots
        // 0 to 2.
        ASSERT_EQ(Rows(), (Strings{"UnrealTournament436", "Deus Ex1112", "Rune107"}));
    }
    static Strings Rows() { return MainForm->ListBox->Items().ToVector(); }
    // The six value labels, in the order of a requirement's texts.
    static _Requirement Labels() {
        const TMainForm& f = *MainForm;
        return {f.PLabel->Caption(),    f.PURLLabel->Caption(), f.VLabel->Caption(),
                f.VURLLabel->Caption(), f.DLabel->Caption(),    f.DURLLabel->Caption()};
    }
    // Slots past the given ones must equal an empty requirement in all six texts, so a leftover
    // copy behind the last row is noticed.
    static void ExpectSlots(const std::vector<_Requirement>& filled) {
        for (size_t slot = 0; slot < TProject::RequirementSlots; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(MainForm->Requirements[slot], slot < filled.size() ? filled[slot] : _Requirement{});
        }
    }
};

TEST_F(Page4Test, ClickingARowShowsItsRequirement) {
    // The version loses its blanks; every other text is shown as stored.
    MainForm->ListBox->UserClickItem(1);
    EXPECT_EQ(Labels(), (_Requirement{" Deus Ex ", "http://dx", "1112", "", "Ion Storm", ""}));
    MainForm->ListBox->UserClickItem(0);
    EXPECT_EQ(Labels(),
              (_Requirement{"UnrealTournament", "http://ut", "436", "http://ut/v", "Epic", "http://epic"}));
}

TEST_F(Page4Test, RemovingTheMiddleRowMovesTheLaterRequirementUp) {
    MainForm->ListBox->UserClickItem(1);
    MainForm->RemoveRBtn->UserPress();
    EXPECT_EQ(Rows(), (Strings{"UnrealTournament436", "Rune107"}));
    ExpectSlots({UT, Rune});
    EXPECT_EQ(MainForm->ListBox->ItemIndex(), -1);
    EXPECT_EQ(Labels(), _Requirement{});

    // Rows and slots stay in step: a click on row 1 shows Rune.
    MainForm->ListBox->UserClickItem(1);
    EXPECT_EQ(MainForm->PLabel->Caption(), "Rune");
}

TEST_F(Page4Test, RemovingTheLastRowsEmptiesTheirSlots) {
    // First the last row goes, then the first of two. Deus Ex has moved up to row 0 by then, so
    // the second 0 removes it.
    for (int row : {2, 0, 0}) {
        MainForm->ListBox->UserClickItem(row);
        MainForm->RemoveRBtn->UserPress();
    }
    EXPECT_EQ(Rows(), Strings{});
    ExpectSlots({});
}

TEST_F(Page4Test, RemoveWithoutASelectionChangesNothing) {
    MainForm->ListBox->UserClickItem(0);
    // The click filled the labels, and taking the selection away leaves them filled. Remove must
    // then keep the rows, the slots and the labels as they are.
    MainForm->ListBox->SetItemIndex(-1);
    const auto before = MainForm->Requirements;
    MainForm->RemoveRBtn->UserPress();
    EXPECT_EQ(Rows(), (Strings{"UnrealTournament436", "Deus Ex1112", "Rune107"}));
    EXPECT_EQ(MainForm->Requirements, before);
    EXPECT_EQ(MainForm->PLabel->Caption(), "UnrealTournament");
}

TEST_F(Page4Test, ClearAnsweredNoChangesNothing) {
    MainForm->ListBox->UserClickItem(2);
    const auto before = MainForm->Requirements;
    Desk.ExpectMessageBox("Are you sure you want to clear the requirement group list?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDNO);
    MainForm->ClearRBtn->UserPress();
    EXPECT_EQ(Rows(), (Strings{"UnrealTournament436", "Deus Ex1112", "Rune107"}));
    EXPECT_EQ(MainForm->Requirements, before);
    EXPECT_EQ(MainForm->PLabel->Caption(), "Rune");
}

TEST_F(Page4Test, ClearAnsweredYesFreesEverySlotAndTheNextAddTakesSlotZero) {
    MainForm->ListBox->UserClickItem(2);
    Desk.ExpectMessageBox("Are you sure you want to clear the requirement group list?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    MainForm->ClearRBtn->UserPress();
    EXPECT_EQ(Rows(), Strings{});
    EXPECT_EQ(Labels(), _Requirement{});
    // Only the products go; the next add overwrites a slot whole.
    for (size_t slot = 0; slot < TProject::RequirementSlots; ++slot)
        EXPECT_EQ(MainForm->Requirements[slot].Product, "");
    EXPECT_EQ(MainForm->Requirements[1].Developer, "Ion Storm");

    OpenAdd([](TRequirementForm& d) {
        d.PEdit->UserType("Rune");
        d.VEdit->UserType("107");
        d.OkBtn->UserPress();
    });
    EXPECT_EQ(Rows(), Strings{"Rune107"});
    // Slot 0 still held the URLs and the developer of UnrealTournament after the clear. Their
    // absence here shows that the add replaced the whole slot, with "107" padded to "107  ".
    EXPECT_EQ(MainForm->Requirements[0], (_Requirement{"Rune", "", "107  ", "", "", ""}));
    EXPECT_EQ(MainForm->PLabel->Caption(), "Rune");
}

// The reset's clear: the scripted desktop fails the test on any question.
TEST_F(Page4Test, ClearRequirementsAsksNothing) {
    MainForm->ListBox->UserClickItem(0);
    MainForm->ClearRequirements();
    EXPECT_EQ(Labels(), _Requirement{});
    EXPECT_EQ(Rows(), Strings{});
    for (size_t slot = 0; slot < TProject::RequirementSlots; ++slot)
        EXPECT_EQ(MainForm->Requirements[slot].Product, "");
}

}  // namespace
