#pragma once

#include "components/TPanel.h"
#include "qt/QtPeer.h"

// A panel: its bevels and its caption, centred, drawn by the widget itself; child controls' widgets
// go into it at their places.
class QtPanelPeer : public QtControlPeer {
  public:
    explicit QtPanelPeer(TPanel& panel);

  protected:
    void MirrorOwn(TAspect aspect) override;
};
