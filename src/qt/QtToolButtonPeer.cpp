/*
 * Shows a tool bar button as a QToolButton subclass that can also be a separator or carry a
 * drop-down arrow. The widget decides whether a press falls on the arrow or on the button, and the
 * peer turns the two into UserDropDown and UserPress. MirrorOwn takes the style and caption from
 * the button, but the images and the choice to show captions from the parent bar.
 */
#include "qt/QtToolButtonPeer.h"

#include <functional>

#include "components/TImageList.h"
#include "components/TToolBar.h"
#include "qt/QtLook.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace {

class QtToolButtonWidget : public QToolButton {
  public:
    QtToolButtonWidget() {
        // A menu of its own only makes Qt draw the drop-down arrow; the model's menu is shown
        // through the desktop.
        m_arrowMenu = new QMenu(this);
    }
    // Called for a left press on the arrow; the peer sets it after creating the widget.
    std::function<void()> dropDown;

    void SetStyle(TToolButtonStyle style) {
        m_style = style;
        setPopupMode(style == tbsDropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        setMenu(style == tbsDropDown ? m_arrowMenu : nullptr);
        // A separator lets mouse events through to the widget beneath it, so it can't be clicked.
        setAttribute(Qt::WA_TransparentForMouseEvents, style == tbsSeparator);
        update();
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (m_style == tbsDropDown && event->button() == Qt::LeftButton) {
            QStyleOptionToolButton option;
            initStyleOption(&option);
            const QRect arrow =
                style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
            // The press ends here: passed on to QToolButton, it would open the empty arrow menu.
            if (arrow.contains(event->position().toPoint())) {
                if (dropDown)
                    dropDown();
                return;
            }
        }
        QToolButton::mousePressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        if (m_style != tbsSeparator) {
            QToolButton::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // Marks the bar as horizontal, which makes the style draw an upright line.
        option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
    }

  private:
    TToolButtonStyle m_style = tbsButton;
    QMenu* m_arrowMenu;
};

}  // namespace

QtToolButtonPeer::QtToolButtonPeer(TToolButton& button) : QtControlPeer(button) {
    auto* w = new QtToolButtonWidget;
    w->setFocusPolicy(Qt::NoFocus);
    w->setAutoRaise(true);
    w->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Attach(w);
    // This callback is stored in the widget and has no connection that could end it, so it checks
    // that the peer is still alive before using it.
    w->dropDown = [this, &button, alive = Alive()] {
        if (!alive.expired())
            Gesture([&button] { button.UserDropDown(); });
    };
    QObject::connect(w, &QToolButton::clicked, Context(),
                     [this, &button] { Gesture([&button] { button.UserPress(); }); });
}

void QtToolButtonPeer::MirrorOwn(TAspect aspect) {
    auto* w = static_cast<QtToolButtonWidget*>(Widget());
    if (!w)
        return;
    const auto& button = static_cast<const TToolButton&>(Control());
    // Null when the parent isn't a tool bar; the icon and the caption placement are then left as
    // they are.
    const auto* bar = dynamic_cast<const TToolBar*>(button.Parent());
    switch (aspect) {
        case TAspect::Style:
            w->SetStyle(button.Style());
            break;
        case TAspect::Image:
            if (bar) {
                w->setIconSize(bar->Images() ? QSize(bar->Images()->Width(), bar->Images()->Height())
                                             : QSize(16, 16));
                w->setIcon(QtImageListIcon(bar->Images(), bar->DisabledImages(), button.ImageIndex()));
            }
            break;
        case TAspect::Caption:
            w->setText(QtPlainCaption(button.Caption()));
            if (bar)
                w->setToolButtonStyle(bar->ShowCaptions() ? Qt::ToolButtonTextUnderIcon
                                                          : Qt::ToolButtonIconOnly);
            break;
        default:
            break;
    }
}
