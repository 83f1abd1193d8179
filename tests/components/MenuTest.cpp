// Menu items and popup menus.

#include <gtest/gtest.h>

#include "components/TMenuItem.h"
#include "components/TPopupMenu.h"
#include "support/EventLog.h"
#include "support/ScriptedApp.h"

namespace {
// Each test starts with Page1 to Page3 as radio items of group 1, none checked. Each item logs
// under its own name.
class MenuTest : public ScriptedApp {
  protected:
    MenuTest() {
        Menu.SetName("PopupMenu2");
        for (int p = 1; p <= 3; ++p) {
            auto* item = new TMenuItem(&Menu);
            item->SetName("Page" + std::to_string(p));
            item->SetRadioItem(true);
            item->SetGroupIndex(1);
            item->OnClick = Log.Notify(item->Name() + ".OnClick");
            Menu.Items().Add(item);
        }
    }
    TMenuItem* Item(int i) { return Menu.Items().Items(i); }
    // One character per item, from the top: "x" for checked, "." for not. "..x" means that only
    // Page3 is checked.
    std::string Checked() {
        std::string r;
        for (int i = 0; i < Menu.Items().Count(); ++i)
            r += Item(i)->Checked() ? "x" : ".";
        return r;
    }
    TPopupMenu Menu{nullptr};
    EventLog Log;
};
}  // namespace

TEST_F(MenuTest, RadioItemsOfOneGroupAreCheckedOneAtATime) {
    Item(0)->SetChecked(true);
    Item(2)->SetChecked(true);
    EXPECT_EQ(Checked(), "..x");
    // An item of another group or no radio item stays as it is.
    Item(0)->SetGroupIndex(2);
    // Page1 is now in group 2, so checking it leaves Page3 checked. Checking Page2 then clears
    // Page3, the other item of group 1, which gives "xx.".
    Item(0)->SetChecked(true);
    Item(1)->SetChecked(true);
    EXPECT_EQ(Checked(), "xx.");
    // Unchecking moves the mark to no other item, so group 1 is left with none.
    Item(1)->SetChecked(false);
    EXPECT_EQ(Checked(), "x..");
}

TEST_F(MenuTest, AChoiceRunsOnlyEnabledAndVisibleItems) {
    Item(1)->SetEnabled(false);
    Item(2)->SetVisible(false);
    for (int i = 0; i < 3; ++i)
        Item(i)->UserClick();
    EXPECT_EQ(Log.Take(), Events{"Page1.OnClick"});
    Item(1)->Click();  // code runs it regardless
    EXPECT_EQ(Log.Take(), Events{"Page2.OnClick"});
}

TEST_F(MenuTest, PopupRaisesOnPopupThenShowsTheMenuWhereTheChoiceRuns) {
    Menu.OnPopup = [this](TObject*) {
        Log.Add("OnPopup");
        Item(0)->SetEnabled(false);  // the handler sets the items up before they are seen
    };
    // Has to be set before Popup(), which runs this function as the person in front of the open
    // menu. Page1 was disabled in OnPopup just before, so only the click on Page2 is logged.
    Desk.ExpectPopup("PopupMenu2", [this](TPopupMenu& m) {
        Log.Add("shown");
        m.Items().Items(0)->UserClick();
        m.Items().Items(1)->UserClick();
    });
    Menu.Popup(5, 6);
    EXPECT_EQ(Log.Take(), (Events{"OnPopup", "shown", "Page2.OnClick"}));
    EXPECT_EQ(Desk.Calls().back().Describe(), "Popup(PopupMenu2 at 5,6)");
}

TEST_F(MenuTest, ADestroyedItemLeavesItsMenu) {
    // The items below move up, so Page3 is now found at index 1, with its parent unchanged.
    delete Item(1);
    ASSERT_EQ(Menu.Items().Count(), 2);
    EXPECT_EQ(Item(1)->Name(), "Page3");
    EXPECT_EQ(Item(1)->Parent(), &Menu.Items());
}
