/*
 * Keeps the chosen index within the item list and raises Click when SetItemIndex changes it, a
 * path shared by code and UserPick.
 */
#include "components/TRadioGroup.h"

#include "components/Peer.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"

TRadioGroup::TRadioGroup(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(true);
    m_items.OnChange = [this] {
        Changed(TAspect::Items);
        // Cutting the list to two items with item 2 chosen drops the choice to -1, without a
        // Click.
        if (m_itemIndex >= m_items.Count()) {
            m_itemIndex = -1;
            Changed(TAspect::Selection);
        }
    };
}

TRadioGroup::~TRadioGroup() {
    m_items.OnChange = nullptr;
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= m_items.Count())
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    Changed(TAspect::Selection);
    Click();
}

void TRadioGroup::UserPick(int index) {
    if (!AcceptsGesture() || index < 0 || index >= m_items.Count())
        return;
    FocusByGesture();
    Deliver([this, index] {
        // Tested again at delivery, as taking the focus may have changed the group; an index past
        // the end would make SetItemIndex throw.
        if (AcceptsGesture() && index < m_items.Count() && index != m_itemIndex)
            SetItemIndex(index);
    });
}

std::unique_ptr<TControlPeer> TRadioGroup::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
