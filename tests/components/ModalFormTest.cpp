// Modal forms through the scripted desktop: the test plays the person inside ShowModal.

#include <gtest/gtest.h>

#include "components/TButton.h"
#include "components/TEdit.h"
#include "components/TForm.h"
#include "support/EventLog.h"
#include "support/ScriptedApp.h"
#include "system/Exceptions.h"

namespace {
// A small dialog with two ways to end: CancelBtn carries a modal result, while OkBtn has none and
// closes the form from its handler, and only once a name has been typed.
class TAskForm : public TForm {
  public:
    TAskForm(TComponent* owner, EventLog& log) : TForm(owner) {
        Construct([&] {
            SetName("AskForm");
            SetCaption("Set INI value");
            NameEdit = new TEdit(this);
            NameEdit->SetName("NameEdit");
            NameEdit->SetParent(this);
            CancelBtn = new TButton(this);
            CancelBtn->SetName("CancelBtn");
            CancelBtn->SetParent(this);
            CancelBtn->SetModalResult(mrCancel);
            OkBtn = new TButton(this);
            OkBtn->SetName("OkBtn");
            OkBtn->SetParent(this);
            OkBtn->SetDefault(true);
            OkBtn->OnClick = [this, &log](TObject*) {
                log.Add("OkBtn.OnClick " + NameEdit->Text());
                if (!NameEdit->Text().empty())
                    Close();
            };
            OnShow = log.Notify("OnShow");
            OnHide = log.Notify("OnHide");
        });
    }
    // Called here because the object is still a whole TAskForm; by the time the base destructor
    // runs, this part of it is gone.
    ~TAskForm() override { Destroying(); }
    TEdit* NameEdit;
    TButton* CancelBtn;
    TButton* OkBtn;
};

class ModalFormTest : public ScriptedApp {
  protected:
    // Log must stay declared above Form: members are built in that order, and the form takes a
    // reference to the log.
    ModalFormTest() : Form(new TAskForm(&App, Log)) {}
    EventLog Log;
    TAskForm* Form;
};
}  // namespace

TEST_F(ModalFormTest, ShowModalShowsRunsThePlayHidesAndReturnsTheModalResult) {
    Desk.ExpectModal("AskForm", [&](TForm& form) {
        EXPECT_EQ(&form, Form);
        EXPECT_TRUE(form.Visible());
        EXPECT_TRUE(form.Modal());
        Form->OkBtn->UserPress();  // refused: nothing typed
        EXPECT_EQ(form.ModalResult(), mrNone);
        Form->NameEdit->UserType("Engine");
        // Enter reaches OkBtn because it is the default button. This time the name is filled in,
        // so the handler closes the form.
        Form->UserKey(TKey::Enter);
    });
    // Closing a modal form from a handler gives mrCancel when nothing else was set.
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(Form->Modal());
    EXPECT_EQ(Log.Take(), (Events{"OnShow", "OkBtn.OnClick ", "OkBtn.OnClick Engine", "OnHide"}));
}

TEST_F(ModalFormTest, AButtonWithAModalResultEndsTheFormWithIt) {
    // Each ShowModal() gets its own play, set before the call, because the call returns only when
    // the form has ended.
    Desk.ExpectModal("AskForm", [&](TForm&) { Form->CancelBtn->UserPress(); });
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    Form->OkBtn->SetModalResult(mrOk);
    // Without its handler, the button can end the form only through the modal result set above.
    Form->OkBtn->OnClick = nullptr;
    Desk.ExpectModal("AskForm", [&](TForm&) { Form->OkBtn->UserPress(); });
    EXPECT_EQ(Form->ShowModal(), mrOk);
}

TEST_F(ModalFormTest, AFormThatIsShownAlreadyCannotBeShownModally) {
    Form->Show();
    EXPECT_THROW(Form->ShowModal(), Exception);
    EXPECT_TRUE(Form->Visible());
    // The refusal comes before the desktop is involved, so nothing is logged there, and the form
    // stays visible.
    EXPECT_EQ(Desk.Log(), std::vector<std::string>{});
}
