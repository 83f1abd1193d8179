/*
 * Keeps three things in step: the item list, the shown text and the chosen index. Code setters
 * report aspects through Changed without raising events, while the User methods take the focus
 * first and then change state and raise events inside Deliver. List edits come back through
 * ItemsChanged, which finds the chosen item again.
 */
#include "components/TComboBox.h"

#include "components/Peer.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"

TComboBox::TComboBox(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(true);
    m_items.OnChange = [this] { ItemsChanged(); };
}

TComboBox::~TComboBox() {
    // The list member outlives this body, so the callback into the combo box is cut first.
    m_items.OnChange = nullptr;
}

void TComboBox::SetSorted(bool sorted) {
    if (sorted == Sorted())
        return;
    m_items.SetSorted(sorted);
    Changed(TAspect::Style);
}

void TComboBox::ItemsChanged() {
    Changed(TAspect::Items);
    if (m_itemIndex < 0)
        return;
    // The chosen item keeps its text when items move (a sorted insert, a delete before it).
    int found = -1;
    // The first match wins: with items "a", "b", "a" and index 2 chosen, any list change moves the
    // index to 0. If no item matches, the index becomes -1 and the text stays.
    for (int i = 0; i < m_items.Count(); ++i)
        if (m_items.Strings(i) == m_text) {
            found = i;
            break;
        }
    if (found != m_itemIndex) {
        m_itemIndex = found;
        Changed(TAspect::Selection);
    }
}

void TComboBox::SetText(const std::string& text) {
    const bool textChanged = text != m_text;
    const bool selectionChanged = m_itemIndex != -1;
    m_text = text;
    m_itemIndex = -1;
    if (textChanged)
        Changed(TAspect::Text);
    if (selectionChanged)
        Changed(TAspect::Selection);
}

void TComboBox::SetItemIndex(int index) {
    // -1 passes as "none chosen"; with three items the valid range is -1 to 2.
    if (index < -1 || index >= m_items.Count())
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    Changed(TAspect::Selection);
    if (index >= 0 && m_items.Strings(index) != m_text) {
        m_text = m_items.Strings(index);
        Changed(TAspect::Text);
    }
}

void TComboBox::UserType(const std::string& text) {
    if (!AcceptsGesture() || m_style == csDropDownList)
        return;
    FocusByGesture();
    std::string typed = text;
    // A limit of 0 means none; with a limit of 3, "abcd" is cut to "abc".
    if (m_maxLength > 0 && typed.size() > static_cast<size_t>(m_maxLength))
        typed.resize(m_maxLength);
    Deliver([this, typed] {
        if (!AcceptsGesture() || typed == m_text)
            return;
        // Typing leaves no item chosen, as the edit part no longer shows one.
        m_text = typed;
        Changed(TAspect::Text);
        if (m_itemIndex != -1) {
            m_itemIndex = -1;
            Changed(TAspect::Selection);
        }
        if (OnChange)
            OnChange(this);
    });
}

void TComboBox::UserPick(int index) {
    if (!AcceptsGesture() || index < 0 || index >= m_items.Count())
        return;
    FocusByGesture();
    Deliver([this, index] {
        // Checked again because a handler run by the focus change may have disabled the control or
        // shortened the list.
        if (!AcceptsGesture() || index >= m_items.Count())
            return;
        const std::string& item = m_items.Strings(index);
        if (index != m_itemIndex) {
            m_itemIndex = index;
            Changed(TAspect::Selection);
        }
        if (item != m_text) {
            m_text = item;
            Changed(TAspect::Text);
        }
        // Every pick raises both, in this order, even when the text stays the same.
        Click();
        if (OnChange)
            OnChange(this);
    });
}

void TComboBox::UserDropDown() {
    if (!AcceptsGesture())
        return;
    FocusByGesture();
    Deliver([this] {
        if (OnDropDown)
            OnDropDown(this);
    });
}

std::unique_ptr<TControlPeer> TComboBox::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
