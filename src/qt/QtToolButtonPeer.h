#pragma once

#include "components/TToolButton.h"
#include "qt/QtPeer.h"

// A tool button showing its image of the bar's Images (DisabledImages, dimmed, while disabled); a
// separator draws a line; a drop-down button's arrow runs UserDropDown, its own part UserPress.
class QtToolButtonPeer : public QtControlPeer {
  public:
    explicit QtToolButtonPeer(TToolButton& button);

  protected:
    void MirrorOwn(TAspect aspect) override;
};
