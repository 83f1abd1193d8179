/*
 * Reports a shape through Changed only when it differs, and hands itself to the factory as a
 * TBevel.
 */
#include "components/TBevel.h"

#include "components/Peer.h"

TBevel::TBevel(TComponent* Owner) : TGraphicControl(Owner) {}

void TBevel::SetShape(TBevelShape shape) {
    if (shape == m_shape)
        return;
    m_shape = shape;
    Changed(TAspect::Style);
}

std::unique_ptr<TControlPeer> TBevel::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
