/*
 * Reports style and image changes, and delivers two gestures: a press becomes Click, the drop-down
 * opens the linked menu. Separators ignore both.
 */
#include "components/TToolButton.h"

#include "components/Peer.h"
#include "components/TPopupMenu.h"

TToolButton::TToolButton(TComponent* Owner) : TGraphicControl(Owner) {}

void TToolButton::SetStyle(TToolButtonStyle style) {
    if (style == m_style)
        return;
    m_style = style;
    Changed(TAspect::Style);
}

void TToolButton::SetImageIndex(int index) {
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    Changed(TAspect::Image);
}

void TToolButton::Click() {
    TGraphicControl::Click();
}

void TToolButton::UserPress() {
    if (m_style == tbsSeparator || !AcceptsGesture())
        return;
    Deliver([this] { Click(); });
}

void TToolButton::UserDropDown() {
    if (m_style == tbsSeparator || !m_dropdownMenu || !AcceptsGesture())
        return;
    Deliver([this] {
        // Client point (0, Height) is just below the button's left edge; Popup needs it in screen
        // coordinates.
        const TPoint below = ClientToScreen(TPoint{0, Height()});
        // Set before Popup, so an OnPopup handler can already ask which control opened the menu.
        m_dropdownMenu->SetPopupComponent(this);
        m_dropdownMenu->Popup(below.X, below.Y);
    });
}

std::unique_ptr<TControlPeer> TToolButton::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
