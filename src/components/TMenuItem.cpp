/*
 * Links menu items into a tree of plain pointers, unchecks rival radio items among siblings, and
 * turns a choice by the person into OnClick.
 */
#include "components/TMenuItem.h"

#include <algorithm>

#include "components/Controls.h"

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner) {}

TMenuItem::~TMenuItem() {
    // Unlinked in both directions, so no dangling pointer stays behind; children are detached, not
    // deleted.
    if (m_parent)
        std::erase(m_parent->m_items, this);
    for (TMenuItem* child : m_items)
        child->m_parent = nullptr;
}

void TMenuItem::SetChecked(bool checked) {
    if (checked == m_checked)
        return;
    m_checked = checked;
    // Unchecking stops here, so a group can end up with none checked.
    if (!checked || !m_radioItem || !m_parent)
        return;
    for (TMenuItem* sibling : m_parent->m_items)
        if (sibling != this && sibling->m_radioItem && sibling->m_groupIndex == m_groupIndex)
            sibling->m_checked = false;
}

void TMenuItem::Add(TMenuItem* item) {
    if (item->m_parent)
        std::erase(item->m_parent->m_items, item);
    m_items.push_back(item);
    item->m_parent = this;
}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

void TMenuItem::UserClick() {
    if (!m_enabled || !m_visible)
        return;
    TControl::Deliver([this] { Click(); });
}
