#pragma once

#include <vector>

#include "components/TRadioGroup.h"
#include "qt/QtPeer.h"

#include <QPointer>

class QGroupBox;
class QRadioButton;

// A radio group: a captioned box with one option button per item, spread evenly down the box.
// A click on an option runs TRadioGroup::UserPick.
class QtRadioGroupPeer : public QtControlPeer {
  public:
    explicit QtRadioGroupPeer(TRadioGroup& group);
    QWidget* FocusTarget() const override;

  protected:
    void MirrorOwn(TAspect aspect) override;

  private:
    QGroupBox* Box() const;
    TRadioGroup& Model() const { return static_cast<TRadioGroup&>(Control()); }
    void MirrorItems();
    void MirrorSelection();
    void Arrange();
    std::vector<QPointer<QRadioButton>> m_buttons;
};
