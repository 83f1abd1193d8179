#pragma once

#include "components/Controls.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };
using enum TBevelCut;

// A panel: a container with an optional caption and inner/outer bevels.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* Owner);
    TBevelCut BevelInner() const { return m_inner; }
    TBevelCut BevelOuter() const { return m_outer; }
    void SetBevelInner(TBevelCut cut);
    void SetBevelOuter(TBevelCut cut);
    // A container: the focus goes to the controls on it.
    bool CanFocus() const override { return false; }
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    TBevelCut m_inner = bvNone;
    TBevelCut m_outer = bvRaised;
};
