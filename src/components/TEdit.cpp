/*
 * Funnels typed text and text set by code through SetText, so both are normalized, compared and
 * announced alike.
 */
#include "components/TEdit.h"

#include "components/Peer.h"

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(true);
}

void TEdit::SetText(const std::string& text) {
    // Normalized before the comparison, so input that formats to the text already held raises
    // nothing.
    std::string stored = Normalize(text);
    if (stored == m_text)
        return;
    StoreText(stored);
}

void TEdit::StoreText(const std::string& text) {
    m_text = text;
    Changed(TAspect::Text);
    if (OnChange)
        OnChange(this);
}

void TEdit::SelectAll() {
    // No selection is stored here; the request exists only as this notification.
    Changed(TAspect::Selection);
}

void TEdit::UserType(const std::string& text) {
    if (!AcceptsGesture())
        return;
    FocusByGesture();
    std::string typed = text;
    if (m_maxLength > 0 && typed.size() > static_cast<size_t>(m_maxLength))
        typed.resize(m_maxLength);
    Deliver([this, typed] {
        if (AcceptsGesture())
            SetText(typed);
    });
}

std::unique_ptr<TControlPeer> TEdit::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
