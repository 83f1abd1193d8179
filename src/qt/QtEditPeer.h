#pragma once

#include "components/TEdit.h"
#include "qt/QtPeer.h"

class QLineEdit;

// A one-line edit. What the person types goes to TEdit::UserType; the model's text, possibly cut
// or reformatted, is shown back.
class QtEditPeer : public QtControlPeer {
  public:
    explicit QtEditPeer(TEdit& edit);
    void FocusedByModel() override;

  protected:
    void MirrorOwn(TAspect aspect) override;
    QLineEdit* LineEdit() const;
    // The text as the widget shows it, compared with the model's.
    virtual QString Shown() const;
};
