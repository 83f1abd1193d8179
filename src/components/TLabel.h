/*
 * Declares a text control that keeps wrapping and alignment as its own state, starts unwrapped and
 * left-justified, and hands its peer over as a unique_ptr.
 */
#pragma once

#include "components/Controls.h"

// A static text.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* Owner);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    bool m_wordWrap = false;
    TAlignment m_alignment = taLeftJustify;
};
