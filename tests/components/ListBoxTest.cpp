// The list box: one or several rows selected, kept in step with its rows.

#include <gtest/gtest.h>

#include "components/TListBox.h"
#include "support/EventLog.h"
#include "support/ScriptedApp.h"
#include "system/Exceptions.h"

namespace {
// Starts with five unselected rows and multiple selection on. Single selection is switched on by
// the one test that needs it.
class ListBoxTest : public ScriptedApp {
  protected:
    ListBoxTest() {
        List.SetMultiSelect(true);
        List.Items().AddStrings({"r0", "r1", "r2", "r3", "r4"});
        List.OnClick = Log.Notify("OnClick");
    }
    // The selected rows' texts, from the top.
    std::vector<std::string> Selection() const {
        // Asks row by row, so the result follows the order of the rows and not that of the clicks.
        std::vector<std::string> rows;
        for (int i = 0; i < List.Items().Count(); ++i)
            if (List.Selected(i))
                rows.push_back(List.Items().Strings(i));
        return rows;
    }
    TListBox List{nullptr};
    EventLog Log;
};
using Rows = std::vector<std::string>;
}  // namespace

TEST_F(ListBoxTest, ClicksSelectAloneToggleWithCtrlAndExtendWithShift) {
    List.UserClickItem(1);
    EXPECT_EQ(Selection(), Rows{"r1"});
    List.UserClickItem(3, ssCtrl);
    EXPECT_EQ(Selection(), (Rows{"r1", "r3"}));
    // Ctrl takes r1 out of the selection but still makes it the starting point for the Shift click
    // below, which then selects rows 0 to 1 and drops r3.
    List.UserClickItem(1, ssCtrl);
    EXPECT_EQ(Selection(), Rows{"r3"});
    List.UserClickItem(0, ssShift);  // from the last clicked row, r1
    EXPECT_EQ(Selection(), (Rows{"r0", "r1"}));
    List.UserClickItem(4);
    EXPECT_EQ(Selection(), Rows{"r4"});
    EXPECT_EQ(List.ItemIndex(), 4);
    EXPECT_EQ(List.SelCount(), 1);
    // One event for each of the five clicks, including the one that only deselected a row.
    EXPECT_EQ(Log.Take(), Events(5, "OnClick"));
}

TEST_F(ListBoxTest, TheSelectionMovesWithItsRows) {
    List.SetSelected(1, true);
    List.SetSelected(3, true);
    List.Items().Add("r5");
    EXPECT_EQ(Selection(), (Rows{"r1", "r3"}));
    // The selected r3 goes from index 3 to 2 here, and back to 3 when a row is inserted at the
    // top. Replacing a row's text keeps its selection.
    List.Items().Delete(1);  // its selection goes with it; the rows below move up
    EXPECT_EQ(Selection(), Rows{"r3"});
    EXPECT_TRUE(List.Selected(2));
    List.Items().Insert(0, "top");
    EXPECT_TRUE(List.Selected(3));
    List.Items().Put(3, "R3");
    EXPECT_EQ(Selection(), Rows{"R3"});
    // The new rows take over old indexes but must not inherit a selection from them.
    List.Clear();
    List.Items().AddStrings({"a", "b"});
    EXPECT_EQ(List.SelCount(), 0);
    EXPECT_EQ(List.ItemIndex(), -1);
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(ListBoxTest, ItemIndexFromCodeSelectsThatRowAloneWithoutEvents) {
    List.SetSelected(0, true);
    List.SetSelected(2, true);
    List.SetItemIndex(3);
    EXPECT_EQ(Selection(), Rows{"r3"});
    List.SetItemIndex(-1);
    EXPECT_EQ(List.SelCount(), 0);
    EXPECT_EQ(Log.Take(), Events{});
    // With five rows, -1 to 4 are accepted here. The -1 means no row for ItemIndex only;
    // Selected() refuses it.
    EXPECT_THROW(List.SetItemIndex(5), EStringListError);
    EXPECT_THROW(List.Selected(-1), EStringListError);
}

TEST_F(ListBoxTest, ASingleSelectionListHoldsOneRowAtMost) {
    List.SetSelected(1, true);
    List.SetSelected(2, true);
    List.SetMultiSelect(false);
    EXPECT_EQ(Selection(), Rows{});  // the focused row was not selected
    // Ctrl and Shift have no effect in a single-selection list: each click selects its own row
    // alone.
    List.UserClickItem(2, ssCtrl);
    List.UserClickItem(4, ssShift);
    EXPECT_EQ(Selection(), Rows{"r4"});
    EXPECT_EQ(List.ItemIndex(), 4);
    List.SetSelected(1, true);
    EXPECT_EQ(List.ItemIndex(), 1);
    List.SetSelected(1, false);
    EXPECT_EQ(List.ItemIndex(), -1);
    List.Items().Add("r5");
    List.UserClickItem(5);
    // Deleting the selected row leaves none selected; the selection does not pass to a neighbour.
    List.Items().Delete(5);
    EXPECT_EQ(List.ItemIndex(), -1);
}

TEST_F(ListBoxTest, RowSettingsAndAClickOnADisabledListDoNothingElse) {
    List.SetItemHeight(13);
    List.SetIntegralHeight(true);
    List.SetBorderVisible(false);
    List.SetBounds(0, 0, 570, 104);
    // 104 / 13 is exactly 8, so whole rows fill the height and nothing needs rounding.
    EXPECT_EQ(List.Height() / List.ItemHeight(), 8);
    List.SetEnabled(false);
    List.UserClickItem(1);
    List.SetEnabled(true);
    // The list is enabled again, but row 7 is beyond the five rows, so the click selects nothing
    // and raises no event.
    List.UserClickItem(7);
    EXPECT_EQ(List.SelCount(), 0);
    EXPECT_EQ(Log.Take(), Events{});
}
