// Buttons, check boxes, option groups and tool buttons: which event runs for which change.

#include <gtest/gtest.h>

#include "components/TButton.h"
#include "components/TCheckBox.h"
#include "components/TForm.h"
#include "components/TPanel.h"
#include "components/TPopupMenu.h"
#include "components/TRadioGroup.h"
#include "components/TSpeedButton.h"
#include "components/TToolBar.h"
#include "components/TToolButton.h"
#include "support/EventLog.h"
#include "support/ScriptedApp.h"
#include "system/Exceptions.h"

namespace {
using ButtonTest = ScriptedApp;

// The least a test needs as a form: a name given in the layout step, and Destroying called while
// the derived object is still whole.
class TBareForm : public TForm {
  public:
    explicit TBareForm(TComponent* owner) : TForm(owner) {
        Construct([this] { SetName("BareForm"); });
    }
    ~TBareForm() override { Destroying(); }
};
}  // namespace

TEST_F(ButtonTest, AButtonHandsItsModalResultToTheFormBeforeItsHandlerRuns) {
    auto* form = new TBareForm(&App);
    auto* btn = new TButton(form);
    btn->SetParent(form);
    btn->SetModalResult(mrOk);
    // The check sits inside the handler because the one after Click would pass whichever of the
    // two came first.
    btn->OnClick = [&](TObject*) { EXPECT_EQ(form->ModalResult(), mrOk); };
    btn->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    // A button without one resets it, as the classic button does.
    auto* plain = new TButton(form);
    plain->SetParent(form);
    plain->Click();
    // The form still held mrOk from the first button, so mrNone proves that the second press wrote
    // a value.
    EXPECT_EQ(form->ModalResult(), mrNone);
}

TEST_F(ButtonTest, PressesOnHiddenOrDisabledButtonsDoNothing) {
    EventLog log;
    TPanel panel(nullptr);
    TButton button(nullptr);
    TSpeedButton speed(nullptr);
    TToolButton tool(nullptr);
    button.SetParent(&panel);
    speed.SetParent(&panel);
    tool.SetParent(&panel);
    button.OnClick = log.Notify("Button");
    speed.OnClick = log.Notify("Speed");
    tool.OnClick = log.Notify("Tool");
    // The same three presses are repeated under each state that should block them.
    auto pressAll = [&] {
        button.UserPress();
        speed.UserPress();
        tool.UserPress();
    };
    pressAll();
    // A first round with nothing blocked shows that the handlers are connected, so the silence
    // later means something.
    EXPECT_EQ(log.Take(), (Events{"Button", "Speed", "Tool"}));
    // The buttons themselves stay enabled here; a disabled parent is enough to block them, and so
    // is a hidden one in the next round.
    panel.SetEnabled(false);
    pressAll();
    panel.SetEnabled(true);
    panel.Hide();
    pressAll();
    panel.Show();
    button.SetEnabled(false);
    speed.SetEnabled(false);
    // With the panel back to normal each button is blocked by its own state, the tool button by
    // being a separator while still enabled.
    tool.SetStyle(tbsSeparator);
    pressAll();
    EXPECT_EQ(log.Take(), Events{});
}

TEST_F(ButtonTest, ACheckBoxRaisesOnClickForEveryChangeOfItsStateFromCodeOrPerson) {
    EventLog log;
    TCheckBox box(nullptr);
    // The handler reads the box itself, so the log also shows that the state has changed before
    // OnClick runs.
    box.OnClick = [&](TObject*) { log.Add(box.Checked() ? "OnClick checked" : "OnClick unchecked"); };
    box.SetChecked(true);
    // The box is already checked, so this makes no event. The toggle then unchecks it, and the
    // toggle on the disabled box does nothing: two events from four calls.
    box.SetChecked(true);
    box.UserToggle();
    box.SetEnabled(false);
    box.UserToggle();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(log.Take(), (Events{"OnClick checked", "OnClick unchecked"}));
}

TEST_F(ButtonTest, AnOptionGroupRaisesOnClickWhenItsChosenItemChangesOnly) {
    EventLog log;
    TRadioGroup group(nullptr);
    group.Items().AddStrings({"&Create Unreal .umod file", "&Only Generate .ini and .int files"});
    group.OnClick = [&](TObject*) { log.Add("OnClick " + std::to_string(group.ItemIndex())); };
    group.SetItemIndex(0);
    group.SetItemIndex(0);
    group.UserPick(1);
    group.UserPick(1);
    // There are two items, 0 and 1. A pick outside them is ignored, while the same index set by
    // code raises an error below.
    group.UserPick(2);
    group.SetEnabled(false);
    group.UserPick(0);
    // Disabling stops the person, not the code: the choice is cleared and OnClick runs with -1.
    group.SetItemIndex(-1);
    EXPECT_EQ(log.Take(), (Events{"OnClick 0", "OnClick 1", "OnClick -1"}));
    EXPECT_THROW(group.SetItemIndex(2), EStringListError);
    EXPECT_THROW(group.SetItemIndex(-2), EStringListError);
}

TEST_F(ButtonTest, ADropDownToolButtonPopsItsMenuBelowItself) {
    auto* form = new TBareForm(&App);
    form->SetBounds(100, 50, 343, 415);
    auto* bar = new TToolBar(form);
    bar->SetParent(form);
    bar->SetBounds(16, 359, 305, 26);
    auto* page = new TToolButton(form);
    page->SetParent(bar);
    page->SetBounds(54, 0, 36, 22);
    page->SetStyle(tbsDropDown);
    auto* menu = new TPopupMenu(form);
    menu->SetName("PopupMenu2");
    page->SetDropdownMenu(menu);
    form->Show();
    // The expected popup must be announced before the press. The function given here runs while
    // the menu is up and checks which control opened it.
    Desk.ExpectPopup("PopupMenu2", [&](TPopupMenu& m) { EXPECT_EQ(m.PopupComponent(), page); });
    page->UserDropDown();
    // Form 100,50 plus its border (3) and title bar (24), the bar 16,359, the button 54,0+22.
    EXPECT_EQ(Desk.Calls().back().Detail, "173,455");
}
