#pragma once

#include "components/Controls.h"

class TPopupMenu;

enum class TToolButtonStyle { tbsButton, tbsSeparator, tbsDropDown };
using enum TToolButtonStyle;

// A button of a tool bar, showing an image of the bar's image lists.
class TToolButton : public TGraphicControl {
public:
    explicit TToolButton(TComponent* Owner);
    TToolButtonStyle Style() const { return m_style; }
    void SetStyle(TToolButtonStyle style);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    // The menu that a drop-down button's arrow opens.
    TPopupMenu* DropdownMenu() const { return m_dropdownMenu; }
    void SetDropdownMenu(TPopupMenu* menu) { m_dropdownMenu = menu; }

    void Click() override;
    // The person presses the button: nothing unless it is showing and enabled.
    void UserPress();
    // The person opens the drop-down part: its menu pops up below the button.
    void UserDropDown();
    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

private:
    TToolButtonStyle m_style = tbsButton;
    int m_imageIndex = -1;
    TPopupMenu* m_dropdownMenu = nullptr;
};
