#pragma once
// The part every widget peer shares: the link between a control and its widget.
//
// The control owns the peer and deletes it in its destructor; the peer deletes its widget, which
// it holds through a QPointer because Qt may delete a child widget with its parent first. Every
// connection to a widget's signals is made with the peer's own context object, which goes first,
// so that no signal reaches a peer or control that is being destroyed.

#include <functional>
#include <memory>

#include "components/Peer.h"

#include <QPointer>
#include <QWidget>

class QtPeer {
  public:
    virtual ~QtPeer();
    QtPeer(const QtPeer&) = delete;
    QtPeer& operator=(const QtPeer&) = delete;

    TControl& Control() const { return *m_control; }
    QWidget* Widget() const { return m_widget; }
    // Where the widgets of child controls go.
    virtual QWidget* ChildArea() const { return m_widget; }
    // A child control's place or visibility changed (child may still be in the making: its
    // control does not know it yet).
    virtual void ChildBoundsChanged(QtPeer& child) {}

    // Pushes an aspect of the control's state to the widget.
    virtual void Mirror(TAspect aspect) = 0;
    // Pushes every aspect; the factory calls it once the peer is made.
    void MirrorAll();

    // The widget that takes the focus when the model moves it to this control.
    virtual QWidget* FocusTarget() const { return m_widget; }
    // The person moved the focus into this control's widget (a click into it).
    void FocusedByPerson();
    // The model moved the focus here (a tab, a program's SetFocus): edits select their text then,
    // as the classic edits do whenever the focus comes otherwise than by a click.
    virtual void FocusedByModel() {}

    // Expires when the peer goes: widgets that call back into their peer hold it.
    std::weak_ptr<bool> Alive() const { return m_alive; }

    // The peer of a control, when it is a Qt peer.
    static QtPeer* Of(const TControl* control);
    // The peer whose widget is w or holds it, or null.
    static QtPeer* OfWidget(const QWidget* w);

  protected:
    explicit QtPeer(TControl& control);
    // Takes the widget: places it into the parent's child area, names it after the control.
    void Attach(QWidget* widget);
    // Bounds, Visible, Enabled, Hint and Font, as every widget shows them.
    void MirrorCommon(TAspect aspect);
    // True while a person's gesture on this peer's widget runs.
    bool InGesture() const { return m_gestures > 0; }
    // True while MirrorAll runs: the widget is being made.
    bool MirroringAll() const { return m_mirroringAll; }
    // The owner of this peer's signal connections.
    QObject* Context() const { return m_context.get(); }

    // Runs a person's gesture on the model (the control's User... function delivers it through
    // the application object), then mirrors the given aspects again: the model may have refused
    // or changed what the widget did on its own. No exception leaves: Qt must not see one.
    void Gesture(const std::function<void()>& gesture, std::initializer_list<TAspect> resync = {});

  private:
    TControl* m_control;
    QPointer<QWidget> m_widget;
    std::unique_ptr<QObject> m_context;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_mirroringAll = false;
    int m_gestures = 0;
};

// A peer of a control that needs nothing beyond the aspects.
class QtControlPeer : public TControlPeer, public QtPeer {
  public:
    void Update(TAspect aspect) override { Mirror(aspect); }
    void Mirror(TAspect aspect) override;

  protected:
    using QtPeer::QtPeer;
    // The kind's own aspects; the common ones are mirrored before.
    virtual void MirrorOwn(TAspect aspect) {}
};

// Makes a peer of type P for a control and mirrors the control's state once.
template <class P, class C>
std::unique_ptr<TControlPeer> MakeQtPeer(C& control) {
    auto peer = std::make_unique<P>(control);
    peer->MirrorAll();
    return peer;
}
