#include "qt/QtLabelPeer.h"

#include "qt/QtLook.h"

#include <QLabel>

QtLabelPeer::QtLabelPeer(TLabel& label) : QtControlPeer(label) {
    auto* w = new QLabel;
    w->setTextFormat(Qt::RichText);
    w->setFocusPolicy(Qt::NoFocus);
    w->setContentsMargins(0, 0, 0, 0);
    Attach(w);
}

void QtLabelPeer::MirrorOwn(TAspect aspect) {
    auto* w = static_cast<QLabel*>(Widget());
    if (!w)
        return;
    const auto& label = static_cast<const TLabel&>(Control());
    switch (aspect) {
        case TAspect::Caption: {
            const QString text = QtMnemonicRichText(label.Caption());
            if (w->text() != text)
                w->setText(text);
            break;
        }
        case TAspect::Style: {
            Qt::Alignment align = Qt::AlignTop;
            switch (label.Alignment()) {
                case taLeftJustify:
                    align |= Qt::AlignLeft;
                    break;
                case taRightJustify:
                    align |= Qt::AlignRight;
                    break;
                case taCenter:
                    align |= Qt::AlignHCenter;
                    break;
            }
            if (w->alignment() != align)
                w->setAlignment(align);
            if (w->wordWrap() != label.WordWrap())
                w->setWordWrap(label.WordWrap());
            break;
        }
        default:
            break;
    }
}
