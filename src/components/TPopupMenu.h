#pragma once

#include "components/Classes.h"
#include "components/TMenuItem.h"

class TControl;

// A context or drop-down menu.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* Owner);
    TMenuItem& Items() { return *m_items; }
    // Raises OnPopup, then shows the menu at a screen point through the desktop.
    void Popup(int x, int y);
    // The control the menu was opened for.
    TControl* PopupComponent() const { return m_popupComponent; }
    void SetPopupComponent(TControl* control) { m_popupComponent = control; }

    TNotifyEvent OnPopup;

private:
    TMenuItem* m_items;  // owned as a component
    TControl* m_popupComponent = nullptr;
};
