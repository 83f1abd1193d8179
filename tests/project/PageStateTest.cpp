/*
 * Checks that a project's state stays consistent through the calls that change it: the seven page
 * flags, the requirement slots with their list rows, and the table of INI changes. The project
 * under test has a list box but no window, and logs each slot the requirement panel is asked to
 * show. Requirement tests run in the scripted application fixture, where an expected message box
 * is announced before the call that raises it. Refused calls are checked by comparing whole tables
 * with copies taken beforehand, so a stray write to another slot fails too.
 */
#include <gtest/gtest.h>

#include "components/TListBox.h"
#include "project/Project.h"
#include "support/ScriptedApp.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Flags = std::array<bool, 7>;
// Index 0 stands for page 1, so pages 2, 5 and 6 are still to be done here.
constexpr Flags StartUpState = {true, false, true, true, false, false, true};
// Differs from the start-up state only in page 1, which is not done either.
constexpr Flags ResetState = {false, false, true, true, false, false, true};
constexpr Flags AllDone = {true, true, true, true, true, true, true};

// A project with its requirement list and nothing else of a window; it records which slot the
// requirement panel was asked to show.
class ListProject : public TProject {
  public:
    ListProject() {
        // Adding a requirement appends a row here, so the list must exist before the first call;
        // m_owner frees it.
        ListBox = new TListBox(&m_owner);
        ListBox->SetName("ListBox");
    }
    // Slots count from 0, and a refused requirement must leave no entry.
    std::vector<int> shownSlots;

  protected:
    void ShowRequirementInfo(int slot) override { shownSlots.push_back(slot); }
    void ResetPages(bool) override {}
    void ShowPage(int) override {}
    void UpdateNavButtons() override {}
    void ClearFileList(bool) override {}
    void ResetBtnClick(TObject*) override {}
    void CloseMainWindow() override {}

  private:
    TComponent m_owner{nullptr};
};

// The product URL is built from the product, so two requirements with equal row texts still differ
// in their fields and a test can tell which one was kept.
_Requirement Req(const std::string& product, const std::string& version) {
    return {product, "http://p/" + product, version, "http://v", "Dev", "dev@x"};
}

int FilledSlots(const TProject& project) {
    int n = 0;
    // A slot counts as free when its product is empty; the other five texts do not matter.
    for (const _Requirement& r : project.Requirements)
        n += !r.Product.empty();
    return n;
}

// Both calls return the first page whose flag is false, or 7 when all are done. From the start-up
// state, setting page 2 leaves page 5 as the first one open; from the reset state it returns 1,
// because page 1 is still open.
TEST(PageState, SetAndClearReturnTheFirstPageNotDone) {
    struct Row {
        const char* name;
        Flags before;
        bool set;
        int page;
        int lastPage;
    } rows[] = {
        {"start-up: page 2 done", StartUpState, true, 2, 5},
        {"start-up: page 1 cleared", StartUpState, false, 1, 1},
        {"start-up: page 7 cleared", StartUpState, false, 7, 2},
        {"reset: page 2 done", ResetState, true, 2, 1},
        {"reset: page 1 done", ResetState, true, 1, 2},
        {"all done: a page set again", AllDone, true, 4, 7},
        {"all done: a page cleared", AllDone, false, 6, 6},
        {"all but 6: page 6 done", {true, true, true, true, true, false, true}, true, 6, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListProject project;
        project.PageDone = row.before;
        Flags after = row.before;
        // Pages count from 1 and flags from 0. Only this one flag may differ afterwards.
        after[static_cast<size_t>(row.page - 1)] = row.set;
        EXPECT_EQ(row.set ? project.SetPageDone(row.page) : project.ClearPageDone(row.page), row.lastPage);
        EXPECT_EQ(project.PageDone, after);
    }
}

class AddRequirementTest : public ScriptedApp {
  protected:
    ListProject project;
};

TEST_F(AddRequirementTest, FillsTheFirstFreeSlotAndAppendsItsRow) {
    project.AddRequirement(Req("UnrealTournament", "400  "));
    // The same requirement again must add no row, fill no slot and show no panel, which is why the
    // shown slots below are just 0 and 1 after three calls.
    project.AddRequirement(Req("UnrealTournament", "400  "));
    EXPECT_EQ(project.ListBox->Items().ToVector(), std::vector<std::string>{"UnrealTournament400"});
    EXPECT_EQ(FilledSlots(project), 1);

    project.AddRequirement(Req("Unreal", "224"));
    EXPECT_EQ(project.ListBox->Items().ToVector(),
              (std::vector<std::string>{"UnrealTournament400", "Unreal224"}));
    EXPECT_EQ(project.Requirements[1], Req("Unreal", "224"));
    EXPECT_EQ(project.shownSlots, (std::vector<int>{0, 1}));
    EXPECT_TRUE(Desk.Calls().empty());
}

// Duplicates are found by the row text, product and version trimmed and joined, not by the
// separate fields. A with 12 and A1 with 2 both give A12, so the second is refused without a
// message.
TEST_F(AddRequirementTest, RowTextsEqualWithoutRegardToCaseAreDuplicates) {
    struct Row {
        const char* name;
        _Requirement first, second;
    } rows[] = {
        {"case differs", Req("UnrealTournament", "400"), Req("unrealtournament", "400")},
        {"same text from other parts", Req("A", "12"), Req("A1", "2")},
        {"blanks around the parts", Req("Unreal", "224"), Req(" unreal ", "224  ")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListProject p;
        p.AddRequirement(row.first);
        p.AddRequirement(row.second);
        EXPECT_EQ(p.ListBox->Items().Count(), 1);
        EXPECT_EQ(p.Requirements[0], row.first);
        EXPECT_TRUE(p.Requirements[1].Product.empty());
        EXPECT_EQ(p.shownSlots, std::vector<int>{0});
    }
    EXPECT_TRUE(Desk.Calls().empty());
}

TEST_F(AddRequirementTest, KeepsTheTextsUntrimmedAndListsThemTrimmed) {
    project.AddRequirement(Req(" Unreal ", "224  "));
    EXPECT_EQ(project.ListBox->Items().ToVector(), std::vector<std::string>{"Unreal224"});
    EXPECT_EQ(project.Requirements[0].Product, " Unreal ");
    EXPECT_EQ(project.Requirements[0].Version, "224  ");
}

TEST_F(AddRequirementTest, AnEleventhRequirementChangesNothing) {
    for (int i = 0; i < 10; ++i)
        project.AddRequirement(Req("P" + std::to_string(i), "1"));
    // A copy by value, so the comparison below sees any slot the eleventh call might overwrite.
    const auto slots = project.Requirements;
    project.shownSlots.clear();

    project.AddRequirement(Req("Eleventh", "1"));

    EXPECT_EQ(project.ListBox->Items().Count(), 10);
    EXPECT_EQ(project.Requirements, slots);
    EXPECT_TRUE(project.shownSlots.empty());
    EXPECT_TRUE(Desk.Calls().empty());
}

TEST_F(AddRequirementTest, AListOutOfStepWithTheSlotsIsReported) {
    // A row without a slot: the new requirement's row lands one below its slot.
    project.ListBox->Items().Add("Stray1");
    Desk.ExpectMessageBox("Error: Indexed strings are not identical!", "Error", MB_OK, IDOK);

    // Slot 0 is free but the row lands at index 1. The mismatch is only reported: the requirement
    // is still stored and shown.
    project.AddRequirement(Req("Unreal", "224"));

    EXPECT_EQ(project.Requirements[0], Req("Unreal", "224"));
    EXPECT_EQ(project.ListBox->Items().ToVector(), (std::vector<std::string>{"Stray1", "Unreal224"}));
    EXPECT_EQ(project.shownSlots, std::vector<int>{0});
}

TEST_F(AddRequirementTest, AListShorterThanTheSlotsIsReported) {
    project.AddRequirement(Req("A", "1"));
    project.AddRequirement(Req("B", "1"));
    // Slots 0 and 1 stay filled while the list is empty, so the next requirement goes to slot 2
    // but its row to index 0.
    project.ListBox->Items().Clear();
    Desk.ExpectMessageBox("Error: Indexed strings are not identical!", "Error", MB_OK, IDOK);

    project.AddRequirement(Req("C", "1"));

    EXPECT_EQ(project.Requirements[2], Req("C", "1"));
    EXPECT_EQ(project.shownSlots, (std::vector<int>{0, 1, 2}));
}

// The table has indexes 0 to 499. A change with an empty file name is ignored and does not clear
// the slot; a file name of one blank is stored. Texts are kept with their blanks.
TEST(SetINIChange, StoresOnlyChangesWithAFileInsideTheTable) {
    const _INIChange earlier{"System\\Unreal.ini", "URL", "Map", "Index.unr"};
    const _INIChange change{"System\\User.ini", " Engine ", "Key", " v "};
    struct Row {
        const char* name;
        int index;
        _INIChange change;
        bool stored;
    } rows[] = {
        {"a change", 3, change, true},
        {"the last slot", 499, change, true},
        {"an empty file name", 3, {"", "S", "K", "V"}, false},
        {"a blank file name is a file", 3, {" ", "S", "K", "V"}, true},
        {"a negative index", -1, change, false},
        {"beyond the table", 500, change, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListProject project;
        // Slots 3 and 499 start filled, so a refused change is seen to leave the earlier one, and
        // an accepted one to replace it.
        project.INIChanges[3] = earlier;
        project.INIChanges[499] = earlier;
        auto before = project.INIChanges;

        project.SetINIChange(row.index, row.change);

        if (row.stored)
            before[static_cast<size_t>(row.index)] = row.change;
        EXPECT_EQ(project.INIChanges, before);
    }
}

}  // namespace
