/*
 * Shows a TPanel through a widget that paints itself. The widget keeps copies of the bevels and
 * the caption: MirrorOwn refreshes them from the model and asks for a repaint only when one
 * differs, and paintEvent draws from the copies without asking the model.
 */
#include "qt/QtPanelPeer.h"

#include "qt/QtLook.h"
#include "qt/QtText.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {

class QtPanelWidget : public QWidget {
  public:
    TBevelCut outer = bvRaised;
    TBevelCut inner = bvNone;
    QString caption;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect r = rect();
        // Each bevel drawn takes one pixel off every side of r, so the inner one lies within the
        // outer one and the caption is centred in the rest. A 100 by 40 panel with both bevels
        // leaves 96 by 36.
        auto bevel = [&](TBevelCut cut) {
            if (cut == bvNone)
                return;
            qDrawShadePanel(&painter, r, palette(), cut == bvLowered, 1);
            r.adjust(1, 1, -1, -1);
        };
        bevel(outer);
        bevel(inner);
        if (!caption.isEmpty()) {
            painter.setPen(
                palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
        }
    }
};

}  // namespace

QtPanelPeer::QtPanelPeer(TPanel& panel) : QtControlPeer(panel) {
    auto* w = new QtPanelWidget;
    w->setFocusPolicy(Qt::NoFocus);
    Attach(w);
}

void QtPanelPeer::MirrorOwn(TAspect aspect) {
    // The cast holds because the constructor attaches this very type; the pointer is null once Qt
    // has deleted the widget.
    auto* w = static_cast<QtPanelWidget*>(Widget());
    if (!w)
        return;
    const auto& panel = static_cast<const TPanel&>(Control());
    switch (aspect) {
        case TAspect::Caption:
            if (w->caption != ToQString(panel.Caption())) {
                w->caption = ToQString(panel.Caption());
                // Assistive tools get the caption without its marks, while the painted copy keeps
                // them for Qt::TextShowMnemonic.
                w->setAccessibleName(QtPlainCaption(panel.Caption()));
                w->update();
            }
            break;
        case TAspect::Style:
            if (w->outer != panel.BevelOuter() || w->inner != panel.BevelInner()) {
                w->outer = panel.BevelOuter();
                w->inner = panel.BevelInner();
                w->update();
            }
            break;
        default:
            break;
    }
}
