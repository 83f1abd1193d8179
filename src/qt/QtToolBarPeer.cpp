/*
 * Lays a tool bar's children out in one row inside a QFrame. Arrange does the placing; it runs
 * when a child reports new bounds and when the frame's edges change, since the row starts inside
 * them.
 */
#include "qt/QtToolBarPeer.h"

#include <QFrame>

QtToolBarPeer::QtToolBarPeer(TToolBar& bar) : QtControlPeer(bar) {
    auto* w = new QFrame;
    w->setFocusPolicy(Qt::NoFocus);
    Attach(w);
}

void QtToolBarPeer::ChildBoundsChanged(QtPeer& child) {
    Arrange(&child);
}

void QtToolBarPeer::Arrange(QtPeer* making) {
    auto* w = static_cast<QFrame*>(Widget());
    if (!w || m_arranging)
        return;
    // A call that arrives while the loop is moving children returns at once instead of starting a
    // second pass.
    m_arranging = true;
    const auto& bar = static_cast<const TToolBar&>(Control());
    int x = w->frameWidth();
    for (int i = 0; i < bar.ControlCount(); ++i) {
        const TControl* child = bar.Controls(i);
        // The peer passed in serves its own control directly, without the lookup through Of.
        QtPeer* peer = making && &making->Control() == child ? making : Of(child);
        if (!child->Visible() || !peer || !peer->Widget())
            continue;
        const QRect place(x, w->frameWidth(), child->Width(), child->Height());
        if (peer->Widget()->geometry() != place)
            peer->Widget()->setGeometry(place);
        // With a 2 pixel frame and widths 23, 8 and 23, the children start at 2, 25 and 33. A
        // hidden child is skipped above and leaves no gap.
        x += child->Width();
    }
    m_arranging = false;
}

void QtToolBarPeer::MirrorOwn(TAspect aspect) {
    auto* w = static_cast<QFrame*>(Widget());
    if (!w)
        return;
    const auto& bar = static_cast<const TToolBar&>(Control());
    switch (aspect) {
        case TAspect::Style: {
            // The classic edges: a lowered outer and a raised inner line, two pixels in all.
            const int style = bar.EdgeBorders() ? (QFrame::Box | QFrame::Sunken) : QFrame::NoFrame;
            if (w->frameStyle() != style) {
                // The frame width changes with the style, so the row has to be placed again.
                w->setFrameStyle(style);
                w->setLineWidth(1);
                Arrange();
            }
            break;
        }
        case TAspect::Image:
            // The buttons show the bar's images.
            for (int i = 0; i < bar.ControlCount(); ++i)
                if (QtPeer* button = Of(bar.Controls(i)))
                    button->Mirror(TAspect::Image);
            break;
        default:
            break;
    }
}
