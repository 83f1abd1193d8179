#pragma once

#include "components/TToolBar.h"
#include "qt/QtPeer.h"

// A tool bar: a flat strip, framed on all edges when EdgeBorders. It lines its controls up from
// the left inside its edges, in the order they were placed, each as wide as the layout makes it
// (separators 8 pixels), as the classic tool bar does.
class QtToolBarPeer : public QtControlPeer {
  public:
    explicit QtToolBarPeer(TToolBar& bar);
    void ChildBoundsChanged(QtPeer& child) override;

  protected:
    void MirrorOwn(TAspect aspect) override;

  private:
    void Arrange(QtPeer* making = nullptr);
    bool m_arranging = false;
};
