#pragma once

#include "components/TToolBar.h"
#include "qt/QtPeer.h"

// A tool bar: a flat strip, framed on all edges when EdgeBorders, holding its buttons' widgets.
class QtToolBarPeer : public QtControlPeer {
  public:
    explicit QtToolBarPeer(TToolBar& bar);

  protected:
    void MirrorOwn(TAspect aspect) override;
};
