// Forms: the order of construction and destruction, peers, focus, keys, hints and closing.

#include <gtest/gtest.h>

#include "components/TButton.h"
#include "components/TEdit.h"
#include "components/TForm.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "support/EventLog.h"
#include "support/RecordingPeers.h"
#include "support/ScriptedApp.h"
#include "system/Exceptions.h"

namespace {
// The form is the owner whatever the parent is, so Edit2 can sit on Page and still count among the
// form's components. Callers don't have to delete what they get back.
template <class T>
T* Make(TForm* form, TWinControl* parent, const char* name) {
    T* c = new T(form);
    // The name comes before the parent because placing a control on a form already drawn makes its
    // peer at once, and the peers' record identifies it by name (see "Late.Created" below).
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

// A small dialog: Ok (default), Cancel (cancel button), an edit, and a page panel holding a
// second edit and a label.
class TTestForm : public TForm {
  public:
    // Both errors are thrown between a handler's first log entry and its "end" entry, so a missing
    // "end" shows that the handler was left early.
    struct Options {
        bool visible = false;
        bool throwInCreate = false;
        bool throwInDestroy = false;
    };
    TTestForm(TComponent* owner, EventLog& log, Options options) : TForm(owner), m_log(log) {
        // OnCreate and, for a visible form, OnShow are raised before Construct returns. That is
        // why "constructor body" is the last entry in the logs of construction.
        Construct([&] {
            m_log.Add("layout");
            SetName("TestForm");
            OkBtn = Make<TButton>(this, this, "OkBtn");
            OkBtn->SetDefault(true);
            CancelBtn = Make<TButton>(this, this, "CancelBtn");
            CancelBtn->SetCancel(true);
            Edit1 = Make<TEdit>(this, this, "Edit1");
            Page = Make<TPanel>(this, this, "Page");
            Edit2 = Make<TEdit>(this, Page, "Edit2");
            Label1 = Make<TLabel>(this, Page, "Label1");
            // The names are read while the handlers are being made, so the controls must already
            // be named. Page and Label1 get no focus handlers and would leave no trace here.
            for (TWinControl* c : std::initializer_list<TWinControl*>{OkBtn, CancelBtn, Edit1, Edit2}) {
                c->OnEnter = m_log.Notify(c->Name() + ".OnEnter");
                c->OnExit = m_log.Notify(c->Name() + ".OnExit");
            }
            OkBtn->OnClick = m_log.Notify("OkBtn.OnClick");
            CancelBtn->OnClick = m_log.Notify("CancelBtn.OnClick");
            OnCreate = [this, options](TObject*) {
                m_log.Add("OnCreate");
                if (options.throwInCreate)
                    throw Exception("No settings");
                m_log.Add("OnCreate end");
            };
            OnShow = m_log.Notify("OnShow");
            OnHide = m_log.Notify("OnHide");
            // The options are captured by value: this handler runs in the destructor, long after
            // the constructor's parameter is gone.
            OnDestroy = [this, options](TObject*) {
                // Asking Edit1 for its name uses the control itself, so the entry depends on the
                // edit still being alive at this point.
                m_log.Add("OnDestroy, Edit1 still there: " + Edit1->Name());
                if (options.throwInDestroy)
                    throw Exception("Cannot write settings");
                m_log.Add("OnDestroy end");
            };
            // Marking the form visible inside the layout does not show it yet. The showing waits
            // until OnCreate has run, even when OnCreate throws.
            SetVisible(options.visible);
        });
        m_log.Add("constructor body");
    }
    ~TTestForm() override {
        m_log.Add("destructor body");
        // This must be called from the most derived destructor: it raises OnDestroy, whose handler
        // uses m_log and Edit1, and these members end with this class. It also frees the controls,
        // so the count logged next is 0.
        Destroying();
        m_log.Add("controls left: " + std::to_string(ComponentCount()));
    }
    // These pointers are set by the layout and own nothing. One whose control has been deleted, as
    // Page is in a test below, must not be used again.
    TButton* OkBtn;
    TButton* CancelBtn;
    TEdit* Edit1;
    TPanel* Page;
    TEdit* Edit2;
    TLabel* Label1;

  private:
    // The log is held by reference and written to even in the destructor, so it has to outlive the
    // form.
    EventLog& m_log;
};

// A form with nothing on it, made the way the application makes forms.
class TPlainForm : public TForm {
  public:
    // With no cancel button on it, this form answers a close request itself, which the modal test
    // relies on.
    explicit TPlainForm(TComponent* owner) : TForm(owner) {
        Construct([this] { SetName("PlainForm"); });
    }
    ~TPlainForm() override { Destroying(); }
};

class FormTest : public ScriptedApp {
  protected:
    // App is the owner, so a test does not delete the form; the pointer holds until
    // App.DestroyForms.
    TTestForm* NewForm(TTestForm::Options options) { return new TTestForm(&App, Log, options); }
    EventLog Log;
    RecordingPeers peers;  // the forms' peers write here until TearDown destroys the forms
};
}  // namespace

TEST_F(FormTest, ConstructionBuildsTheLayoutRaisesOnCreateShowsThenRunsTheConstructorBody) {
    TTestForm* form = NewForm({.visible = true});
    EXPECT_TRUE(form->Visible());
    // Focus is given after OnShow, and OkBtn gets it as the first control in the tab order.
    EXPECT_EQ(Log.Take(),
              (Events{"layout", "OnCreate", "OnCreate end", "OnShow", "OkBtn.OnEnter", "constructor body"}));
}

TEST_F(FormTest, AFormStaysHiddenUnlessItsLayoutMarksItVisible) {
    TTestForm* form = NewForm({});
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Edit1->Showing());
    EXPECT_EQ(Log.Take(), (Events{"layout", "OnCreate", "OnCreate end", "constructor body"}));
}

TEST_F(FormTest, AnErrorInOnCreateGoesToTheExceptionBoxAndConstructionGoesOn) {
    // The box has to be expected before the form is made, since the error is raised while the
    // constructor is still running.
    Desk.ExpectExceptionBox("No settings");
    TTestForm* form = NewForm({.visible = true, .throwInCreate = true});
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(Log.Take(), (Events{"layout", "OnCreate", "OnShow", "OkBtn.OnEnter", "constructor body"}));
}

TEST_F(FormTest, DestructionHidesWithoutOnHideThenRunsTheBodyThenOnDestroyWithTheControlsThenFreesThem) {
    NewForm({.visible = true});
    // Throws away the entries of construction, so that the comparison below covers destruction
    // alone. OkBtn has the focus here, yet neither OnHide nor its OnExit is logged.
    Log.Take();
    App.DestroyForms();
    EXPECT_EQ(Log.Take(), (Events{"destructor body", "OnDestroy, Edit1 still there: Edit1", "OnDestroy end",
                                  "controls left: 0"}));
}

TEST_F(FormTest, AnErrorInOnDestroyGoesToTheExceptionBoxAndDestructionGoesOn) {
    NewForm({.throwInDestroy = true});
    Log.Take();
    Desk.ExpectExceptionBox("Cannot write settings");
    App.DestroyForms();
    EXPECT_EQ(Log.Take(),
              (Events{"destructor body", "OnDestroy, Edit1 still there: Edit1", "controls left: 0"}));
}

TEST_F(FormTest, PeersAreMadeAtTheFirstShowingParentsBeforeChildren) {
    Desk.SetPeers(&peers);
    TTestForm* form = NewForm({});
    EXPECT_EQ(peers.Take(), std::vector<std::string>{});

    form->Show();
    // Siblings follow the order in which the layout placed them, and Page's children come after
    // Page. The form becomes visible only when the peers of all its controls exist.
    EXPECT_EQ(peers.Take(),
              (std::vector<std::string>{"TestForm.Created", "OkBtn.Created", "CancelBtn.Created",
                                        "Edit1.Created", "Page.Created", "Edit2.Created", "Label1.Created",
                                        "TestForm.Visible", "TestForm.Focus"}));
    // The peers of the first showing are kept, so hiding and showing again records two changes of
    // visibility and no "Created".
    form->Hide();
    form->Show();
    EXPECT_EQ(peers.Take(), (std::vector<std::string>{"TestForm.Visible", "TestForm.Visible"}));

    // A control placed later on a drawn form gets its peer at once.
    Make<TButton>(form, form->Page, "Late");
    EXPECT_EQ(peers.Take(), (std::vector<std::string>{"Late.Created"}));
}

TEST_F(FormTest, ShowingFocusesTheFirstControlOfTheTabOrderThatCanTakeTheFocus) {
    TTestForm* form = NewForm({});
    form->OkBtn->SetEnabled(false);
    // Cancel starts at position 1; moving it to 2 brings Edit1 down to 1. With Ok disabled, Edit1
    // is then the first candidate for the focus.
    form->CancelBtn->SetTabOrder(2);  // Ok, Edit1, Cancel, Page
    Log.Take();
    form->Show();
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_EQ(Log.Take(), (Events{"OnShow", "Edit1.OnEnter"}));
    // Page is not listed itself, but its edit takes Page's place in the order, after Cancel. The
    // disabled Ok and the label are left out.
    EXPECT_EQ(form->FocusOrder(), (std::vector<TWinControl*>{form->Edit1, form->CancelBtn, form->Edit2}));

    // A control focused in OnShow keeps the focus.
    form->Hide();
    // This replaces the logging handler, so no "OnShow" entry follows. The single Edit2.OnEnter
    // shows that the form did not first focus Edit1.
    form->OnShow = [form](TObject*) { form->Edit2->SetFocus(); };
    Log.Take();
    form->Show();
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    EXPECT_EQ(Log.Take(), (Events{"Edit2.OnEnter"}));
}

TEST_F(FormTest, EnterPressesTheFocusedButtonElseTheDefaultButtonAndEscapeTheCancelButton) {
    TTestForm* form = NewForm({.visible = true});
    // Ok is the default button, but a focused button takes Enter for itself.
    form->CancelBtn->SetFocus();
    Log.Take();
    form->UserKey(TKey::Enter);
    EXPECT_EQ(Log.Take(), Events{"CancelBtn.OnClick"});
    // An edit does not take Enter as a press, so the key falls through to the default button.
    form->Edit1->SetFocus();
    Log.Take();
    form->UserKey(TKey::Enter);
    form->UserKey(TKey::Escape);
    EXPECT_EQ(Log.Take(), (Events{"OkBtn.OnClick", "CancelBtn.OnClick"}));

    // A disabled default button and a hidden cancel button are not pressed.
    form->OkBtn->SetEnabled(false);
    form->CancelBtn->Hide();
    // Edit1 still has the focus, so there is no focused button that could take Enter instead.
    form->UserKey(TKey::Enter);
    form->UserKey(TKey::Escape);
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(FormTest, TabMovesTheFocusAlongTheTabOrderSkippingWhatCannotTakeIt) {
    TTestForm* form = NewForm({.visible = true});
    form->CancelBtn->SetEnabled(false);
    Log.Take();
    // The focus starts on Ok. The first Tab skips the disabled Cancel and reaches Edit1; the
    // second goes into Page and reaches Edit2.
    form->UserKey(TKey::Tab);
    form->UserKey(TKey::Tab);
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    form->Page->Hide();  // the page's controls take no focus while it is hidden
    form->UserKey(TKey::Tab);
    EXPECT_EQ(form->ActiveControl(), form->OkBtn);
    // Only Ok and Edit1 can take the focus now, so going back from Ok wraps round to Edit1.
    form->UserKey(TKey::ShiftTab);
    EXPECT_EQ(Log.Take(), (Events{"OkBtn.OnExit", "Edit1.OnEnter", "Edit1.OnExit", "Edit2.OnEnter",
                                  "Edit2.OnExit", "OkBtn.OnEnter", "OkBtn.OnExit", "Edit1.OnEnter"}));
}

TEST_F(FormTest, AGestureMovesTheFocusFirstAndTheNewControlIsActiveDuringOnExit) {
    TTestForm* form = NewForm({.visible = true});
    form->Edit1->OnChange = Log.Notify("Edit1.OnChange");
    TWinControl* activeDuringExit = nullptr;
    // This replaces the layout's handler and therefore adds the log entry itself.
    form->OkBtn->OnExit = [&](TObject*) {
        activeDuringExit = form->ActiveControl();
        Log.Add("OkBtn.OnExit");
    };
    Log.Take();
    // Typing first moves the focus from Ok to Edit1 and only then changes the text; the press
    // below likewise moves the focus back before it clicks.
    form->Edit1->UserType("x");
    form->OkBtn->UserPress();
    EXPECT_EQ(activeDuringExit, form->Edit1);
    EXPECT_EQ(Log.Take(), (Events{"OkBtn.OnExit", "Edit1.OnEnter", "Edit1.OnChange", "Edit1.OnExit",
                                  "OkBtn.OnEnter", "OkBtn.OnClick"}));
}

TEST_F(FormTest, TheFocusLeavesAControlThatIsDestroyedOrTakenOffTheForm) {
    TTestForm* form = NewForm({.visible = true});
    form->Edit2->SetFocus();
    // Taking the edit off its parent does not free it, as the form still owns it, so it can be
    // placed on Page again.
    form->Edit2->SetParent(nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    form->Edit2->SetParent(form->Page);
    form->Edit2->SetFocus();
    delete form->Page;  // the page goes before the edit on it
    EXPECT_EQ(form->ActiveControl(), nullptr);
    // With no active control, Tab starts at the beginning of the order.
    form->UserKey(TKey::Tab);
    EXPECT_EQ(form->ActiveControl(), form->OkBtn);
}

TEST_F(FormTest, FocusCannotGoToAControlThatCannotTakeIt) {
    TTestForm* form = NewForm({.visible = true});
    form->Edit2->SetEnabled(false);
    // The program's call raises an error, while the user's gesture on the same control is ignored
    // and leaves the focus on Ok.
    EXPECT_THROW(form->Edit2->SetFocus(), Exception);
    form->Edit2->UserFocus();
    EXPECT_EQ(form->ActiveControl(), form->OkBtn);
}

TEST_F(FormTest, TheFormsHintSettingReachesTheControlsThatFollowTheirParent) {
    Desk.SetPeers(&peers);
    TTestForm* form = NewForm({.visible = true});
    form->Edit1->SetShowHint(true);  // its own setting from now on
    form->SetShowHint(true);
    peers.Take();

    // Page follows the form and passes the change on to Edit2 and Label1. Edit1 keeps its own
    // setting, so its peer is not told anything.
    form->SetShowHint(false);
    EXPECT_FALSE(form->OkBtn->ShowHint());
    EXPECT_FALSE(form->Label1->ShowHint());
    EXPECT_TRUE(form->Edit1->ShowHint());
    EXPECT_EQ(peers.Take(), (std::vector<std::string>{"TestForm.Hint", "OkBtn.Hint", "CancelBtn.Hint",
                                                      "Page.Hint", "Edit2.Hint", "Label1.Hint"}));
    // Setting the value it already has reaches no peer.
    form->SetShowHint(false);
    EXPECT_EQ(peers.Take(), std::vector<std::string>{});
}

TEST_F(FormTest, ClientSizeIsTheOuterSizeLessTheFrame) {
    TTestForm* form = NewForm({});
    // The frame takes 6 from the width and 27 from the height: 337 + 6 = 343 and 388 + 27 = 415.
    // The other way round, 380 - 27 = 353.
    form->SetClientWidth(337);
    form->SetClientHeight(388);
    EXPECT_EQ(form->Width(), 343);
    EXPECT_EQ(form->Height(), 415);
    form->SetHeight(380);
    EXPECT_EQ(form->ClientHeight(), 353);
}

TEST_F(FormTest, ClosingHidesAFormAndEndsTheApplicationForTheMainForm) {
    TTestForm* form = NewForm({.visible = true});
    Log.Take();
    // This form was made with new and not by App.CreateForm, so it is not the main form and
    // closing it only hides it.
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(Log.Take(), Events{"OnHide"});
    EXPECT_EQ(Desk.QuitCount(), 0);

    TPlainForm* main = nullptr;
    App.CreateForm(main);  // the first form the application makes: its main form
    ASSERT_EQ(App.MainForm(), main);
    main->Show();
    main->Close();
    EXPECT_TRUE(App.Terminated());
    EXPECT_EQ(Desk.QuitCount(), 1);
}

TEST_F(FormTest, ACloseRequestPressesTheCancelButtonElseClosesTheForm) {
    TTestForm* form = NewForm({.visible = true});
    Log.Take();
    // The button's handler only logs, so the form stays open: the request presses Cancel and does
    // no closing of its own.
    form->UserClose();
    EXPECT_EQ(Log.Take(), Events{"CancelBtn.OnClick"});
    EXPECT_TRUE(form->Visible());
    // A cancel button that is shown but disabled: the window stays, nothing runs.
    form->CancelBtn->SetEnabled(false);
    form->UserClose();
    EXPECT_EQ(Log.Take(), Events{});
    EXPECT_TRUE(form->Visible());
    // No cancel button shown: the form closes.
    form->CancelBtn->Hide();
    form->UserClose();
    EXPECT_EQ(Log.Take(), Events{"OnHide"});
    EXPECT_FALSE(form->Visible());
    // The form is already hidden, so a further request raises no second OnHide.
    form->UserClose();
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(FormTest, ACloseRequestDoesNothingWhileAnotherFormIsModalAndEndsAModalFormWithCancel) {
    TTestForm* form = NewForm({.visible = true});
    auto* dialog = new TPlainForm(&App);
    Log.Take();
    // The callback runs while ShowModal is waiting, so it must be registered first. The request to
    // the form behind has no effect, not even a press of its Cancel; the one to the dialog ends
    // ShowModal with mrCancel.
    Desk.ExpectModal("PlainForm", [&](TForm& shown) {
        form->UserClose();
        EXPECT_EQ(Log.Take(), Events{});
        EXPECT_EQ(shown.ModalResult(), mrNone);
        shown.UserClose();
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(dialog->Visible());
    // Once the dialog has ended, the form answers close requests again.
    form->UserClose();
    EXPECT_EQ(Log.Take(), Events{"CancelBtn.OnClick"});
}
