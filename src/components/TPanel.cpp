/*
 * Stores the inner and outer bevels, reporting a Style change when a new value differs from the
 * old, and has the factory make the peer.
 */
#include "components/TPanel.h"

#include "components/Peer.h"

TPanel::TPanel(TComponent* Owner) : TWinControl(Owner) {}

void TPanel::SetBevelInner(TBevelCut cut) {
    if (cut == m_inner)
        return;
    m_inner = cut;
    Changed(TAspect::Style);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    if (cut == m_outer)
        return;
    m_outer = cut;
    Changed(TAspect::Style);
}

std::unique_ptr<TControlPeer> TPanel::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
