#pragma once

#include "components/TBevel.h"
#include "qt/QtPeer.h"

// A bevel: a lowered line along one edge, or a lowered box or frame.
class QtBevelPeer : public QtControlPeer {
  public:
    explicit QtBevelPeer(TBevel& bevel);

  protected:
    void MirrorOwn(TAspect aspect) override;
};
