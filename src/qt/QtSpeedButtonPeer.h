#pragma once

#include "components/TSpeedButton.h"
#include "qt/QtPeer.h"

// A speed button: a tool button that never takes the focus, flat when Flat, with caption and glyph.
class QtSpeedButtonPeer : public QtControlPeer {
  public:
    explicit QtSpeedButtonPeer(TSpeedButton& button);

  protected:
    void MirrorOwn(TAspect aspect) override;
};
