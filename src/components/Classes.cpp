/*
 * Keeps the ownership tree: a component joins its owner's list when constructed and leaves it when
 * destroyed, taking its own components with it.
 */
#include "components/Classes.h"

#include <algorithm>

#include "system/Ansi.h"

TComponent::TComponent(TComponent* Owner) : m_owner(Owner) {
    if (m_owner) m_owner->m_components.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (m_owner) {
        auto& list = m_owner->m_components;
        auto it = std::find(list.rbegin(), list.rend(), this);
        // Turns the reverse iterator into a forward one to the same element: for the last of
        // three, next(it).base() is begin() + 2.
        if (it != list.rend()) list.erase(std::next(it).base());
    }
}

void TComponent::DestroyComponents() {
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        delete last;  // its destructor removes it from the list
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    for (TComponent* c : m_components)
        if (AnsiSameText(c->Name(), name)) return c;
    return nullptr;
}
