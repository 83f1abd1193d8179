/*
 * Stores a colour, reporting a Style change when it differs, and has the factory make the peer.
 */
#include "components/TScrollBox.h"

#include "components/Peer.h"

TScrollBox::TScrollBox(TComponent* Owner) : TWinControl(Owner) {}

void TScrollBox::SetColor(TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    Changed(TAspect::Style);
}

std::unique_ptr<TControlPeer> TScrollBox::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
