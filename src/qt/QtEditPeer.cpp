#include "qt/QtEditPeer.h"

#include "qt/QtText.h"

#include <QLineEdit>
#include <QSignalBlocker>

QtEditPeer::QtEditPeer(TEdit& edit) : QtControlPeer(edit) {
    auto* w = new QLineEdit;
    w->setFocusPolicy(Qt::StrongFocus);
    Attach(w);
    QObject::connect(w, &QLineEdit::textEdited, Context(), [this, &edit] {
        const std::string text = FromQString(Shown());
        Gesture([&edit, &text] { edit.UserType(text); }, {TAspect::Text});
    });
}

void QtEditPeer::FocusedByModel() {
    // Typing into the edit moves the focus there as a click does: the text stays as typed.
    if (QLineEdit* w = LineEdit(); w && !InGesture())
        w->selectAll();
}

QLineEdit* QtEditPeer::LineEdit() const {
    return static_cast<QLineEdit*>(Widget());
}

QString QtEditPeer::Shown() const {
    return LineEdit()->text();
}

void QtEditPeer::MirrorOwn(TAspect aspect) {
    QLineEdit* w = LineEdit();
    if (!w)
        return;
    const auto& edit = static_cast<const TEdit&>(Control());
    switch (aspect) {
        case TAspect::Text:
        case TAspect::Style: {
            const int maxLength = edit.MaxLength() > 0 ? edit.MaxLength() : 32767;
            if (w->maxLength() != maxLength)
                w->setMaxLength(maxLength);
            const QString text = ToQString(edit.Text());
            if (Shown() != text) {
                const QSignalBlocker blocker(w);
                const int cursor = w->cursorPosition();
                w->setText(text);
                // A text set while the person is elsewhere shows from its start, as classic
                // edits do; one set while typing keeps the caret where it was.
                w->setCursorPosition(w->hasFocus() ? std::min<int>(cursor, static_cast<int>(text.size())) : 0);
            }
            break;
        }
        case TAspect::Selection:
            // SelectAll is an act, not a state: nothing to show while the widget is made.
            if (!MirroringAll())
                w->selectAll();
            break;
        default:
            break;
    }
}
