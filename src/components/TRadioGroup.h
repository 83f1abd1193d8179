#pragma once

#include "components/Controls.h"
#include "components/StringList.h"

// A captioned group of option buttons, one per item.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* Owner);
    ~TRadioGroup() override;
    TStrings& Items() { return m_items; }
    const TStrings& Items() const { return m_items; }
    // -1 when no item is chosen.
    int ItemIndex() const { return m_itemIndex; }
    // A change of the chosen item raises OnClick, from code as from the person; setting the item
    // already chosen raises nothing. Values outside -1..Count-1 raise EStringListError.
    void SetItemIndex(int index);
    // The person picks an item (nothing when it is already chosen, or the group is disabled).
    void UserPick(int index);
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    TStringList m_items;
    int m_itemIndex = -1;
};
