#pragma once

#include "components/TCheckBox.h"
#include "qt/QtPeer.h"

// A check box; a click runs TCheckBox::UserToggle and the model's state is shown back.
class QtCheckBoxPeer : public QtControlPeer {
  public:
    explicit QtCheckBoxPeer(TCheckBox& box);

  protected:
    void MirrorOwn(TAspect aspect) override;
};
