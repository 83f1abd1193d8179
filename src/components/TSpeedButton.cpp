/*
 * Reports changes of look through Changed and turns a press that passes AcceptsGesture into a
 * delivered Click; a Click from code skips that test.
 */
#include "components/TSpeedButton.h"

#include "components/Peer.h"

TSpeedButton::TSpeedButton(TComponent* Owner) : TGraphicControl(Owner) {}

void TSpeedButton::SetFlat(bool flat) {
    if (flat == m_flat)
        return;
    m_flat = flat;
    Changed(TAspect::Style);
}

void TSpeedButton::SetGlyph(const std::string& glyph) {
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    Changed(TAspect::Image);
}

void TSpeedButton::Click() {
    TGraphicControl::Click();
}

void TSpeedButton::UserPress() {
    if (!AcceptsGesture())
        return;
    // Click is virtual, so an override in a derived button runs here too.
    Deliver([this] { Click(); });
}

std::unique_ptr<TControlPeer> TSpeedButton::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
