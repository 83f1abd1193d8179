#pragma once

#include <string>

#include "components/Controls.h"
#include "components/StringList.h"

enum class TComboBoxStyle { csDropDown, csDropDownList };
using enum TComboBoxStyle;

// A combo box with an edit part. Setting its text or item index from code raises no event;
// typing raises OnChange when the text changes; picking an item from the list sets the text to
// the item, then raises OnClick, then OnChange. Opening the list raises OnDropDown first.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* Owner);
    ~TComboBox() override;

    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style) { m_style = style; }
    TStrings& Items() { return m_items; }
    const TStrings& Items() const { return m_items; }
    // A sorted combo box keeps its items in order without regard to case.
    bool Sorted() const { return m_items.Sorted(); }
    void SetSorted(bool sorted);

    const std::string& Text() const { return m_text; }
    // Sets the text; no list item is chosen afterwards (ItemIndex -1). Raises nothing.
    void SetText(const std::string& text);
    int ItemIndex() const { return m_itemIndex; }
    // Chooses an item and shows its text (-1: none, the text stays). Raises nothing.
    void SetItemIndex(int index);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

    // The person types into the edit part; text is what it holds afterwards.
    void UserType(const std::string& text);
    // The person picks item index from the list.
    void UserPick(int index);
    // The person opens the list.
    void UserDropDown();
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    void ItemsChanged();
    TComboBoxStyle m_style = csDropDown;
    TStringList m_items;
    std::string m_text;
    int m_itemIndex = -1;
    int m_maxLength = 0;
};
