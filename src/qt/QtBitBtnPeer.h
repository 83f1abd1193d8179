#pragma once

#include "components/TBitBtn.h"
#include "qt/QtButtonPeer.h"

// A push button with a glyph from the desktop's icon theme.
class QtBitBtnPeer : public QtButtonPeer {
  public:
    explicit QtBitBtnPeer(TBitBtn& button);

  protected:
    void MirrorOwn(TAspect aspect) override;
};
