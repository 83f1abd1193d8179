#pragma once

#include "components/TForm.h"
#include "qt/QtPeer.h"

// A form: a top-level window of the layout's client size, fixed, titled with its caption.
// Enter, Escape and Tab pressed anywhere in it go to the form (TForm::UserKey), and a click that
// moves the focus into a control goes to that control (TWinControl::UserFocus).
class QtFormPeer : public QtControlPeer {
  public:
    explicit QtFormPeer(TForm& form);
    ~QtFormPeer() override;
    TForm& Form() const { return static_cast<TForm&>(Control()); }

    void Mirror(TAspect aspect) override;
    // The person pressed a key that the form handles.
    void KeyPressed(TKey key);
    // The window system asks the window to close (TForm::UserClose); true when the form closed.
    bool CloseRequested();
    // The window became active: Qt may have put the focus elsewhere than the model has it.
    void Activated();

  private:
    void MirrorVisible();
    void MirrorFocus();
    bool m_placed = false;
};
