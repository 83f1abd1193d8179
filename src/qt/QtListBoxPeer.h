#pragma once

#include "components/TListBox.h"
#include "qt/QtPeer.h"

class QListWidget;

// A list box. Qt's own selection handling is off: a click or an arrow key goes to
// TListBox::UserClickItem, and the rows the model holds selected are shown selected.
class QtListBoxPeer : public QtControlPeer {
  public:
    explicit QtListBoxPeer(TListBox& list);
    ~QtListBoxPeer() override;

  protected:
    void MirrorOwn(TAspect aspect) override;

  private:
    class Input;
    QListWidget* List() const;
    TListBox& Model() const { return static_cast<TListBox&>(Control()); }
    void MirrorItems();
    void MirrorSelection();
    void ClickRow(int row, TShiftState shift);
    std::unique_ptr<Input> m_input;
};
