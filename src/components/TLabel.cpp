/*
 * Reports word wrap and alignment changes alike as a Style change, after storing the value and
 * only when it differs from the old one.
 */
#include "components/TLabel.h"

#include "components/Peer.h"

TLabel::TLabel(TComponent* Owner) : TGraphicControl(Owner) {}

void TLabel::SetWordWrap(bool wrap) {
    if (wrap == m_wordWrap)
        return;
    m_wordWrap = wrap;
    Changed(TAspect::Style);
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    Changed(TAspect::Style);
}

std::unique_ptr<TControlPeer> TLabel::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
