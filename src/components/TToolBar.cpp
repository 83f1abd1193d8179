/*
 * Keeps plain pointers to two image lists, which it does not delete, and reports an Image change
 * when either is replaced by another or by null.
 */
#include "components/TToolBar.h"

#include "components/Peer.h"

TToolBar::TToolBar(TComponent* Owner) : TWinControl(Owner) {}

void TToolBar::SetImages(TImageList* images) {
    if (images == m_images)
        return;
    m_images = images;
    Changed(TAspect::Image);
}

void TToolBar::SetDisabledImages(TImageList* images) {
    if (images == m_disabledImages)
        return;
    m_disabledImages = images;
    Changed(TAspect::Image);
}

std::unique_ptr<TControlPeer> TToolBar::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
