// The combo box: code sets its text and item silently; typing raises OnChange; a pick sets the
// text, then raises OnClick, then OnChange; opening the list raises OnDropDown.

#include <gtest/gtest.h>

#include "components/TComboBox.h"
#include "support/EventLog.h"
#include "support/ScriptedApp.h"
#include "system/Exceptions.h"

namespace {
class ComboBoxTest : public ScriptedApp {
  protected:
    ComboBoxTest() {
        Combo.SetName("CBox");
        // Each handler logs the text as it stands when the event runs, which shows whether the
        // text was set before the event.
        Combo.OnChange = [this](TObject*) { Log.Add("OnChange " + Combo.Text()); };
        Combo.OnClick = [this](TObject*) { Log.Add("OnClick " + Combo.Text()); };
        Combo.OnDropDown = [this](TObject*) { Log.Add("OnDropDown " + Combo.Text()); };
        // The handlers are already connected here, so the tests that expect an empty log also
        // prove that filling the list raises nothing.
        Combo.Items().AddStrings({"Unreal", "Unreal Tournament", "Rune"});
    }
    TComboBox Combo{nullptr};
    EventLog Log;
};
}  // namespace

TEST_F(ComboBoxTest, CodeSetsTextAndItemWithoutAnyEvent) {
    Combo.SetText("<select product>");
    EXPECT_EQ(Combo.ItemIndex(), -1);
    Combo.SetItemIndex(1);
    EXPECT_EQ(Combo.Text(), "Unreal Tournament");
    // A text set by code leaves no item chosen, even the text of one.
    Combo.SetText("Rune");
    EXPECT_EQ(Combo.ItemIndex(), -1);
    // Choosing no item leaves the text alone; it does not empty the box.
    Combo.SetItemIndex(-1);
    EXPECT_EQ(Combo.Text(), "Rune");
    EXPECT_EQ(Log.Take(), Events{});
    // Three items allow 0 to 2, and -1 for none. Code that goes beyond raises an error, where a
    // person's pick of the same index is ignored.
    EXPECT_THROW(Combo.SetItemIndex(3), EStringListError);
}

TEST_F(ComboBoxTest, APickSetsTheTextThenRaisesClickThenChangeEvenForTheSameText) {
    Combo.UserDropDown();
    Combo.UserPick(2);
    EXPECT_EQ(Combo.ItemIndex(), 2);
    // Picking the item that is already chosen raises both events again, unlike an option group,
    // which stays silent.
    Combo.UserPick(2);
    EXPECT_EQ(Log.Take(),
              (Events{"OnDropDown ", "OnClick Rune", "OnChange Rune", "OnClick Rune", "OnChange Rune"}));
}

TEST_F(ComboBoxTest, TypingRaisesOnlyOnChangeAndLeavesNoItemChosen) {
    Combo.UserPick(0);
    Log.Take();
    // The typed text differs from item 0 in case alone, and still the earlier choice is dropped.
    Combo.UserType("unreal");
    EXPECT_EQ(Combo.ItemIndex(), -1);
    EXPECT_EQ(Log.Take(), Events{"OnChange unreal"});
}

TEST_F(ComboBoxTest, APickOutsideTheListOrOnADisabledComboDoesNothing) {
    Combo.UserPick(3);
    Combo.UserPick(-1);
    Combo.SetEnabled(false);
    // Disabling blocks the gestures even for an index that exists.
    Combo.UserPick(0);
    Combo.UserDropDown();
    EXPECT_EQ(Combo.Text(), "");
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(ComboBoxTest, ADropDownListTakesNoTypedText) {
    Combo.SetStyle(csDropDownList);
    Combo.UserType("Deus Ex");
    EXPECT_EQ(Combo.Text(), "");
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(ComboBoxTest, ASortedComboKeepsItsItemsInOrderWithoutRegardToCaseAndItsChosenItem) {
    TComboBox sorted(nullptr);
    // Sorting is switched on before the items are added, so each one goes to its place as it
    // arrives.
    sorted.SetSorted(true);
    sorted.Items().AddStrings({"user.ini", "Default.ini", "UnrealTournament.ini", "advanced.ini"});
    EXPECT_EQ(sorted.Items().ToVector(),
              (std::vector<std::string>{"advanced.ini", "Default.ini", "UnrealTournament.ini", "user.ini"}));
    // The search disregards case like the sorting does: the capitals find "Default.ini" at 1.
    EXPECT_EQ(sorted.Items().IndexOf("DEFAULT.INI"), 1);

    sorted.SetItemIndex(2);
    // "Engine.ini" goes in at 2, between "Default.ini" and "UnrealTournament.ini". The choice
    // follows its item from 2 to 3 instead of staying at the old number.
    sorted.Items().Add("Engine.ini");
    EXPECT_EQ(sorted.ItemIndex(), 3);
    EXPECT_EQ(sorted.Text(), "UnrealTournament.ini");

    // The chosen item gone: none is chosen, the text stays.
    sorted.Items().Delete(3);
    EXPECT_EQ(sorted.ItemIndex(), -1);
    EXPECT_EQ(sorted.Text(), "UnrealTournament.ini");
}
