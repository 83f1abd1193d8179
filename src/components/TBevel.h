/*
 * Declares a graphic control whose one property of its own is which box, frame or single edge line
 * it shows, starting as bsBox.
 */
#pragma once

#include "components/Controls.h"

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
using enum TBevelShape;

// A line or frame, drawn lowered.
class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* Owner);
    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape shape);
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    TBevelShape m_shape = bsBox;
};
