/*
 * Keeps a QCheckBox and its model box in step. A click goes through Gesture to UserToggle, and
 * MirrorOwn writes the model's caption, font and state to the widget where they differ.
 */
#include "qt/QtCheckBoxPeer.h"

#include "qt/QtLook.h"
#include "qt/QtText.h"

#include <QCheckBox>
#include <QSignalBlocker>

QtCheckBoxPeer::QtCheckBoxPeer(TCheckBox& box) : QtControlPeer(box) {
    auto* w = new QCheckBox;
    w->setFocusPolicy(Qt::StrongFocus);
    Attach(w);
    // Qt has already flipped the box when clicked arrives, so Checked is named here: mirroring it
    // undoes the flip if the model kept its old state.
    QObject::connect(w, &QCheckBox::clicked, Context(),
                     [this, &box] { Gesture([&box] { box.UserToggle(); }, {TAspect::Checked}); });
}

void QtCheckBoxPeer::MirrorOwn(TAspect aspect) {
    auto* w = static_cast<QCheckBox*>(Widget());
    if (!w)
        return;
    const auto& box = static_cast<const TCheckBox&>(Control());
    switch (aspect) {
        case TAspect::Caption:
        case TAspect::Font:
        case TAspect::Bounds: {
            const QString text = ToQString(box.Caption());
            if (w->text() != text)
                w->setText(text);
            const QFont font =
                QtFitFont(QtFontOf(box.Font()), QtPlainCaption(box.Caption()), box.Width() - 20);
            if (w->font() != font)
                w->setFont(font);
            break;
        }
        case TAspect::Checked:
            if (w->isChecked() != box.Checked()) {
                // setChecked emits toggled; the blocker keeps a mirrored state silent.
                const QSignalBlocker blocker(w);
                w->setChecked(box.Checked());
            }
            break;
        default:
            break;
    }
}
