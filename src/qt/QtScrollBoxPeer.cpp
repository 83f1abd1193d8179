/*
 * Shows a TScrollBox as a scroll area whose inner widget holds the child controls. The inner
 * widget is sized by FitArea, which runs when the scroll area is resized, when a child's peer
 * reports a new place or visibility, and after the box's own Bounds are mirrored.
 */
#include "qt/QtScrollBoxPeer.h"

#include <QEvent>
#include <QScrollArea>

namespace {

// The area fills the viewport at least, and reaches as far as its children do.
class QtScrollArea : public QScrollArea {
  public:
    void FitArea() {
        QWidget* area = widget();
        if (!area)
            return;
        QRect reach;
        for (QObject* child : area->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden())
                reach |= w->geometry();
        // right() is the last pixel inside, hence the + 1: a child at 300 that is 50 wide has
        // right 349 and needs 350. With no child shown the empty rectangle gives 0, and the
        // viewport's size wins.
        const QSize size(std::max(viewport()->width(), reach.right() + 1),
                         std::max(viewport()->height(), reach.bottom() + 1));
        if (area->size() != size)
            area->resize(size);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        FitArea();
    }
};

}  // namespace

QtScrollBoxPeer::QtScrollBoxPeer(TScrollBox& box) : QtControlPeer(box) {
    auto* w = new QtScrollArea;
    w->setFocusPolicy(Qt::NoFocus);
    // Otherwise Qt would size the inner widget itself and work against FitArea.
    w->setWidgetResizable(false);
    w->setWidget(new QWidget);
    Attach(w);
    // This has to follow Attach, which gives the scroll area the name used here.
    w->widget()->setObjectName(w->objectName() + QStringLiteral("Area"));
}

QScrollArea* QtScrollBoxPeer::Area() const {
    return static_cast<QScrollArea*>(Widget());
}

QWidget* QtScrollBoxPeer::ChildArea() const {
    return Area() ? Area()->widget() : nullptr;
}

void QtScrollBoxPeer::ChildBoundsChanged(QtPeer&) {
    if (auto* w = static_cast<QtScrollArea*>(Area()))
        w->FitArea();
}

void QtScrollBoxPeer::MirrorOwn(TAspect aspect) {
    QScrollArea* w = Area();
    if (!w)
        return;
    if (aspect == TAspect::Style) {
        QWidget* area = w->widget();
        const bool window = static_cast<const TScrollBox&>(Control()).Color() == clWindow;
        area->setBackgroundRole(window ? QPalette::Base : QPalette::Window);
        area->setAutoFillBackground(true);
    }
    if (aspect == TAspect::Bounds)
        ChildBoundsChanged(*this);
}
