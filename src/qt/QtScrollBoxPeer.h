#pragma once

#include "components/TScrollBox.h"
#include "qt/QtPeer.h"

class QScrollArea;

// A scroll box: child controls' widgets go into the scrolled area, which grows to hold them all,
// so a child wider than the box scrolls sideways.
class QtScrollBoxPeer : public QtControlPeer {
  public:
    explicit QtScrollBoxPeer(TScrollBox& box);
    QWidget* ChildArea() const override;
    void ChildBoundsChanged(QtPeer& child) override;

  protected:
    void MirrorOwn(TAspect aspect) override;

  private:
    QScrollArea* Area() const;
};
