#pragma once

#include "components/Controls.h"
#include "components/Desktop.h"

// A push button. Its form presses the default button on Enter and the cancel button on Escape.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* Owner);
    bool Default() const { return m_default; }
    void SetDefault(bool value);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    // A button with a modal result sets its form's ModalResult when clicked.
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result) { m_modalResult = result; }

    // Raises OnClick (and sets the form's modal result), as a press does.
    void Click() override;
    // The person presses the button: nothing unless it is showing and enabled.
    void UserPress();

    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    bool m_default = false;
    bool m_cancel = false;
    TModalResult m_modalResult = mrNone;
};
