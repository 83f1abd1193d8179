#pragma once

#include <string>

#include "components/Controls.h"

// A flat button that never takes the focus, with a caption and an optional glyph.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* Owner);
    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);
    // An icon name of the desktop's theme, or "".
    const std::string& Glyph() const { return m_glyph; }
    void SetGlyph(const std::string& glyph);
    // Two-state glyphs show a dimmed form while the button is disabled.
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int n) { m_numGlyphs = n; }

    void Click() override;
    // The person presses the button: nothing unless it is showing and enabled.
    void UserPress();
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    bool m_flat = false;
    std::string m_glyph;
    int m_numGlyphs = 1;
};
