#pragma once

#include "components/TComboBox.h"
#include "qt/QtPeer.h"

class QComboBox;

// A combo box with its edit part. Opening the list first runs TComboBox::UserDropDown (its
// handler may fill the list), a pick runs UserPick, typing runs UserType.
class QtComboBoxPeer : public QtControlPeer {
  public:
    explicit QtComboBoxPeer(TComboBox& combo);
    void FocusedByModel() override;

  protected:
    void MirrorOwn(TAspect aspect) override;

  private:
    QComboBox* Combo() const;
    TComboBox& Model() const { return static_cast<TComboBox&>(Control()); }
    void MirrorStyle();
    void MirrorItems();
    void MirrorChoice();
};
