#include "qt/QtToolBarPeer.h"

#include "components/TToolButton.h"

#include <QFrame>

QtToolBarPeer::QtToolBarPeer(TToolBar& bar) : QtControlPeer(bar) {
    auto* w = new QFrame;
    w->setFocusPolicy(Qt::NoFocus);
    Attach(w);
}

void QtToolBarPeer::MirrorOwn(TAspect aspect) {
    auto* w = static_cast<QFrame*>(Widget());
    if (!w)
        return;
    const auto& bar = static_cast<const TToolBar&>(Control());
    switch (aspect) {
        case TAspect::Style: {
            const int style = bar.EdgeBorders() ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame;
            if (w->frameStyle() != style)
                w->setFrameStyle(style);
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
