/*
 * Shows a model button as a QPushButton. Model changes arrive through MirrorOwn, which touches the
 * widget only where it differs; clicks travel the other way, through Gesture to UserPress.
 */
#include "qt/QtButtonPeer.h"

#include "qt/QtLook.h"
#include "qt/QtText.h"

#include <QPushButton>

QtButtonPeer::QtButtonPeer(TButton& button) : QtControlPeer(button) {
    auto* w = new QPushButton;
    w->setAutoDefault(false);
    w->setFocusPolicy(Qt::StrongFocus);
    Attach(w);
    QObject::connect(w, &QPushButton::clicked, Context(),
                     [this, &button] { Gesture([&button] { button.UserPress(); }); });
}

QPushButton* QtButtonPeer::Button() const {
    return static_cast<QPushButton*>(Widget());
}

void QtButtonPeer::MirrorOwn(TAspect aspect) {
    QPushButton* w = Button();
    if (!w)
        return;
    const auto& button = static_cast<const TButton&>(Control());
    switch (aspect) {
        case TAspect::Caption:
        case TAspect::Font:
        // Text, font and width share one branch because the fitted font depends on all of them.
        case TAspect::Bounds: {
            const QString text = ToQString(button.Caption());
            if (w->text() != text)
                w->setText(text);
            // With a 16-pixel icon and a button 100 wide, the caption gets 100 - 8 - 20 = 72;
            // without an icon, 92.
            const int icon = w->icon().isNull() ? 0 : w->iconSize().width() + 4;
            const QFont font = QtFitFont(QtFontOf(button.Font()), QtPlainCaption(button.Caption()),
                                         button.Width() - 8 - icon);
            if (w->font() != font)
                w->setFont(font);
            break;
        }
        case TAspect::Style:
            if (w->isDefault() != button.Default())
                w->setDefault(button.Default());
            break;
        default:
            break;
    }
}
