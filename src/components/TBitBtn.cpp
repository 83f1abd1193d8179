/*
 * Adds a glyph name to the button; a differing name is stored first, then reported as an Image
 * change.
 */
#include "components/TBitBtn.h"

#include "components/Peer.h"

TBitBtn::TBitBtn(TComponent* Owner) : TButton(Owner) {}

void TBitBtn::SetGlyph(const std::string& glyph) {
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    Changed(TAspect::Image);
}

std::unique_ptr<TControlPeer> TBitBtn::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
