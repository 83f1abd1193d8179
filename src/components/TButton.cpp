#include "components/TButton.h"

#include "components/Peer.h"
#include "components/TForm.h"

TButton::TButton(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(true);
}

void TButton::SetDefault(bool value) {
    if (value == m_default)
        return;
    m_default = value;
    Changed(TAspect::Style);
}

void TButton::Click() {
    // As the classic button does: the form takes the button's modal result (mrNone included),
    // then the handler runs and may set another.
    if (TForm* form = ParentForm())
        form->SetModalResult(m_modalResult);
    TWinControl::Click();
}

void TButton::UserPress() {
    if (!AcceptsGesture())
        return;
    // The press moves the focus to the button first; a handler of the focus change may have
    // disabled or hidden it.
    FocusByGesture();
    Deliver([this] {
        if (AcceptsGesture())
            Click();
    });
}

std::unique_ptr<TControlPeer> TButton::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
