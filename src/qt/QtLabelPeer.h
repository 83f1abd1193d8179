#pragma once

#include "components/TLabel.h"
#include "qt/QtPeer.h"

// A label: its caption with the mnemonic underlined, aligned at the top, wrapped when WordWrap.
class QtLabelPeer : public QtControlPeer {
  public:
    explicit QtLabelPeer(TLabel& label);

  protected:
    void MirrorOwn(TAspect aspect) override;

  private:
    // Shrinks the font of a wrapped label until its text fits the label's height.
    void FitWrappedText();
    // Lets the widget reach below its place by what its glyphs need, and a label on one line
    // reach beside it by what its caption needs.
    void FitPlace();
};
