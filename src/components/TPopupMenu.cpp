/*
 * Owns its root item as a component, and raises OnPopup early enough for a handler to alter the
 * items.
 */
#include "components/TPopupMenu.h"

#include "components/TApplication.h"

TPopupMenu::TPopupMenu(TComponent* Owner) : TComponent(Owner), m_items(new TMenuItem(this)) {}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup)
        OnPopup(this);
    if (Application)
        Application->GetDesktop().Popup(*this, x, y);
}
