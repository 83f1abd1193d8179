#pragma once

#include "components/Controls.h"

// A container that scrolls when its controls reach beyond it.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* Owner);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // A container: the focus goes to the controls on it.
    bool CanFocus() const override { return false; }
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    TColor m_color = clBtnFace;
};
