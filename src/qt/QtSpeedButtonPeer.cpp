/*
 * Shows a speed button as a QToolButton. The constructor wires a click through Gesture to the
 * control's UserPress; MirrorOwn carries changes the other way, reading the control's current
 * state for the aspect it is given.
 */
#include "qt/QtSpeedButtonPeer.h"

#include "qt/QtLook.h"
#include "qt/QtText.h"

#include <QToolButton>

QtSpeedButtonPeer::QtSpeedButtonPeer(TSpeedButton& button) : QtControlPeer(button) {
    auto* w = new QToolButton;
    w->setFocusPolicy(Qt::NoFocus);
    Attach(w);
    QObject::connect(w, &QToolButton::clicked, Context(),
                     [this, &button] { Gesture([&button] { button.UserPress(); }); });
}

void QtSpeedButtonPeer::MirrorOwn(TAspect aspect) {
    auto* w = static_cast<QToolButton*>(Widget());
    if (!w)
        return;
    const auto& button = static_cast<const TSpeedButton&>(Control());
    switch (aspect) {
        case TAspect::Image:
            w->setIcon(QtGlyphIcon(button.Glyph()));
            // The icon is set first because the shared part below derives both the button style
            // and the caption's room from it.
            [[fallthrough]];
        case TAspect::Caption:
        case TAspect::Font:
        case TAspect::Bounds: {
            const QString text = ToQString(button.Caption());
            if (w->text() != text)
                w->setText(text);
            const bool icon = !w->icon().isNull();
            const Qt::ToolButtonStyle style = !icon            ? Qt::ToolButtonTextOnly
                                              : text.isEmpty() ? Qt::ToolButtonIconOnly
                                                               : Qt::ToolButtonTextBesideIcon;
            if (w->toolButtonStyle() != style)
                w->setToolButtonStyle(style);
            // Room left for the caption: a 100 pixel wide button gets 94 without an icon, and 100
            // - 6 - (16 + 4) = 74 with a 16 pixel one. A change of width therefore has to refit
            // the font.
            const int room = button.Width() - 6 - (icon ? w->iconSize().width() + 4 : 0);
            const QFont font = QtFitFont(QtFontOf(button.Font()), QtPlainCaption(button.Caption()), room);
            if (w->font() != font)
                w->setFont(font);
            break;
        }
        case TAspect::Style:
            if (w->autoRaise() != button.Flat())
                w->setAutoRaise(button.Flat());
            break;
        default:
            break;
    }
}
