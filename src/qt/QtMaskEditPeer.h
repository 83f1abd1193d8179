#pragma once

#include "components/TMaskEdit.h"
#include "qt/QtEditPeer.h"

// A masked edit: Qt's input mask accepts digits and blanks in the mask's positions; the model's
// formatted text (every position, blanks included) is what the widget shows.
class QtMaskEditPeer : public QtEditPeer {
  public:
    explicit QtMaskEditPeer(TMaskEdit& edit);

  protected:
    void MirrorOwn(TAspect aspect) override;
    QString Shown() const override;

  private:
    QString m_mask;  // as given to the widget, which reports it in its own form
};
