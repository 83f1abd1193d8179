/*
 * Holds a two-state box whose code and gesture paths meet in SetChecked.
 */
#include "components/TCheckBox.h"

#include "components/Peer.h"

TCheckBox::TCheckBox(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(true);
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == m_checked)
        return;
    m_checked = checked;
    Changed(TAspect::Checked);
    // Comes after the state is stored, so an OnClick handler already reads the new value.
    Click();
}

void TCheckBox::UserToggle() {
    if (!AcceptsGesture())
        return;
    FocusByGesture();
    Deliver([this] {
        if (AcceptsGesture())
            SetChecked(!m_checked);
    });
}

std::unique_ptr<TControlPeer> TCheckBox::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
