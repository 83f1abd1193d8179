#pragma once

#include "components/Controls.h"

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* Owner);
    bool Checked() const { return m_checked; }
    // A change of state raises OnClick, from code as from the person.
    void SetChecked(bool checked);
    // The person clicks the box: it toggles, unless it is disabled or hidden.
    void UserToggle();
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    bool m_checked = false;
};
