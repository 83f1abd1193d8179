/*
 * Draws a sunken line, box or frame with the palette's dark and light colours. The constructor
 * hands a plain widget to the base peer; from then on MirrorOwn copies the model's shape into it
 * and asks for a repaint, and paintEvent reads that copied field.
 */
#include "qt/QtBevelPeer.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

class QtBevelWidget : public QWidget {
  public:
    TBevelShape shape = bsBox;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const int w = width(), h = height();
        // A lowered line is a dark line with a light one beside it.
        auto line = [&](QPoint a, QPoint b, QPoint step) {
            painter.setPen(dark);
            painter.drawLine(a, b);
            painter.setPen(light);
            painter.drawLine(a + step, b + step);
        };
        switch (shape) {
            case bsTopLine:
                line({0, 0}, {w - 1, 0}, {0, 1});
                break;
            case bsBottomLine:
                // The pair takes the last two rows: at height 10 the dark line is on row 8 and the
                // light one on row 9, the last inside the widget.
                line({0, h - 2}, {w - 1, h - 2}, {0, 1});
                break;
            case bsLeftLine:
                line({0, 0}, {0, h - 1}, {1, 0});
                break;
            case bsRightLine:
                line({w - 2, 0}, {w - 2, h - 1}, {1, 0});
                break;
            case bsBox:
                qDrawShadePanel(&painter, rect(), palette(), true, 1);
                break;
            case bsFrame:
                qDrawShadeRect(&painter, rect(), palette(), true, 1);
                break;
        }
    }
};

}  // namespace

QtBevelPeer::QtBevelPeer(TBevel& bevel) : QtControlPeer(bevel) {
    auto* w = new QtBevelWidget;
    w->setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through to what lies beneath, so a bevel laid over other controls does not
    // take their clicks.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    Attach(w);
}

void QtBevelPeer::MirrorOwn(TAspect aspect) {
    auto* w = static_cast<QtBevelWidget*>(Widget());
    const auto& bevel = static_cast<const TBevel&>(Control());
    if (w && aspect == TAspect::Style && w->shape != bevel.Shape()) {
        w->shape = bevel.Shape();
        w->update();
    }
}
