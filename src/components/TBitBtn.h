#pragma once

#include <string>

#include "components/TButton.h"

// A push button that may carry a glyph (an icon name of the desktop's theme).
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* Owner);
    const std::string& Glyph() const { return m_glyph; }
    void SetGlyph(const std::string& glyph);
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    std::string m_glyph;
};
