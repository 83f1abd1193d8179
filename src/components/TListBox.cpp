/*
 * Keeps a selection flag per row in step with the row texts, along with a focused row and an
 * anchor for range selection. Edits to Items pass through Rows, which moves the flags and both
 * indices before it changes the strings; OnChange then leads to ItemsChanged. Single selection
 * from code and from plain clicks meets in SelectOnly, but a click also raises Click.
 */
#include "components/TListBox.h"

#include <algorithm>

#include "components/Peer.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"

int TListBox::Rows::Add(const std::string& s) {
    Insert(Count(), s);
    return Count() - 1;
}

void TListBox::Rows::Insert(int index, const std::string& s) {
    // An index equal to Count appends; one out of range leaves the selection alone. The flags move
    // before the base call, so an OnChange raised within it finds m_selected at its new size.
    // Inserting at 1 with row 2 focused moves the focus to 3.
    if (index >= 0 && index <= Count()) {
        auto& sel = m_box.m_selected;
        sel.insert(sel.begin() + index, false);
        if (m_box.m_itemIndex >= index)
            ++m_box.m_itemIndex;
        if (m_box.m_anchor >= index)
            ++m_box.m_anchor;
    }
    TStringList::Insert(index, s);
}

void TListBox::Rows::Delete(int index) {
    if (index >= 0 && index < Count()) {
        auto& sel = m_box.m_selected;
        sel.erase(sel.begin() + index);
        // Deleting row 2 turns an index of 2 into -1 and one of 5 into 4.
        auto shift = [index](int& row) {
            if (row == index)
                row = -1;
            else if (row > index)
                --row;
        };
        shift(m_box.m_itemIndex);
        shift(m_box.m_anchor);
    }
    TStringList::Delete(index);
}

void TListBox::Rows::Clear() {
    m_box.m_selected.clear();
    m_box.m_itemIndex = -1;
    m_box.m_anchor = -1;
    TStringList::Clear();
}

TListBox::TListBox(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(true);
    m_items.OnChange = [this] { ItemsChanged(); };
}

TListBox::~TListBox() {
    m_items.OnChange = nullptr;
}

void TListBox::ItemsChanged() {
    // Covers changes of the row count that did not come through the Rows overrides; added rows
    // start unselected.
    m_selected.resize(static_cast<size_t>(m_items.Count()), false);
    Changed(TAspect::Items);
    Changed(TAspect::Selection);
}

void TListBox::CheckIndex(int index) const {
    if (index < 0 || index >= m_items.Count())
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
}

// Passing -1 matches no row and so clears the selection. Raises nothing; the result tells the
// caller whether to.
bool TListBox::SelectOnly(int index) {
    bool changed = index != m_itemIndex;
    for (size_t i = 0; i < m_selected.size(); ++i) {
        const bool want = static_cast<int>(i) == index;
        if (m_selected[i] != want) {
            m_selected[i] = want;
            changed = true;
        }
    }
    m_itemIndex = index;
    m_anchor = index;
    return changed;
}

void TListBox::SetMultiSelect(bool value) {
    if (value == m_multiSelect)
        return;
    m_multiSelect = value;
    // Going back to single selection keeps the focused row if it was selected, otherwise none; the
    // >= 0 test must come before the flag is read.
    if (!m_multiSelect)
        SelectOnly(m_itemIndex >= 0 && m_selected[m_itemIndex] ? m_itemIndex : -1);
    Changed(TAspect::Style);
    Changed(TAspect::Selection);
}

void TListBox::SetItemIndex(int index) {
    if (index != -1)
        CheckIndex(index);
    if (SelectOnly(index))
        Changed(TAspect::Selection);
}

bool TListBox::Selected(int index) const {
    CheckIndex(index);
    return m_selected[static_cast<size_t>(index)];
}

void TListBox::SetSelected(int index, bool selected) {
    CheckIndex(index);
    // With single selection the flag and m_itemIndex must agree, so the change goes through
    // SetItemIndex.
    if (!m_multiSelect) {
        if (selected)
            SetItemIndex(index);
        else if (m_itemIndex == index)
            SetItemIndex(-1);
        return;
    }
    if (m_selected[static_cast<size_t>(index)] == selected)
        return;
    m_selected[static_cast<size_t>(index)] = selected;
    Changed(TAspect::Selection);
}

int TListBox::SelCount() const {
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

void TListBox::ClearSelection() {
    // With several rows selectable the focused row outlives the clearing, so having one is no
    // change by itself.
    bool changed = m_itemIndex != -1 && !m_multiSelect;
    for (size_t i = 0; i < m_selected.size(); ++i)
        if (m_selected[i]) {
            m_selected[i] = false;
            changed = true;
        }
    if (!m_multiSelect)
        m_itemIndex = -1;
    if (changed)
        Changed(TAspect::Selection);
}

void TListBox::SetItemHeight(int height) {
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    Changed(TAspect::Style);
}

void TListBox::SetIntegralHeight(bool value) {
    if (value == m_integralHeight)
        return;
    m_integralHeight = value;
    Changed(TAspect::Style);
}

void TListBox::SetBorderVisible(bool border) {
    if (border == m_border)
        return;
    m_border = border;
    Changed(TAspect::Style);
}

void TListBox::UserClickItem(int index, TShiftState shift) {
    if (!AcceptsGesture() || index < 0 || index >= m_items.Count())
        return;
    FocusByGesture();
    Deliver([this, index, shift] {
        if (!AcceptsGesture() || index >= m_items.Count())
            return;
        if (!m_multiSelect || !(shift & (ssCtrl | ssShift))) {
            SelectOnly(index);
        } else if (shift & ssShift) {
            // With the anchor at 2, a shift-click on 5 selects rows 2 to 5 and clears the others
            // unless ssCtrl is held too. Without an anchor the range is the clicked row. The
            // anchor stays put for the next shift-click.
            const int from = m_anchor >= 0 ? m_anchor : index;
            const int lo = std::min(from, index), hi = std::max(from, index);
            for (int i = 0; i < m_items.Count(); ++i)
                if (i >= lo && i <= hi)
                    m_selected[static_cast<size_t>(i)] = true;
                else if (!(shift & ssCtrl))
                    m_selected[static_cast<size_t>(i)] = false;
            m_itemIndex = index;
        } else {
            m_selected[static_cast<size_t>(index)] = !m_selected[static_cast<size_t>(index)];
            m_itemIndex = index;
            m_anchor = index;
        }
        Changed(TAspect::Selection);
        Click();
    });
}

std::unique_ptr<TControlPeer> TListBox::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
