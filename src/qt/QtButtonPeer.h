#pragma once

#include "components/TButton.h"
#include "qt/QtPeer.h"

class QPushButton;

// A push button. Its clicks (mouse, Space, mnemonic) press the model's button; Enter and Escape
// are the form's (the model picks the default or cancel button), so Qt's own default-button
// handling stays off and Default only changes the look.
class QtButtonPeer : public QtControlPeer {
  public:
    explicit QtButtonPeer(TButton& button);

  protected:
    void MirrorOwn(TAspect aspect) override;
    QPushButton* Button() const;
};
