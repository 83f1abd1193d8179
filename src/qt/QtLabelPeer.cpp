#include "qt/QtLabelPeer.h"

#include "qt/QtLook.h"

#include <QFontMetrics>
#include <QLabel>

QtLabelPeer::QtLabelPeer(TLabel& label) : QtControlPeer(label) {
    auto* w = new QLabel;
    w->setTextFormat(Qt::RichText);
    w->setFocusPolicy(Qt::NoFocus);
    w->setContentsMargins(0, 0, 0, 0);
    // A label may reach a little below its place (see FitPlace); clicks pass through it.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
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
            if (!label.WordWrap() && w->text() != text)
                w->setText(text);
            FitWrappedText();
            FitPlace();
            break;
        }
        case TAspect::Font:
        case TAspect::Bounds:
            FitWrappedText();
            FitPlace();
            break;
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
            if (!label.WordWrap() && w->text() != QtMnemonicRichText(label.Caption()))
                w->setText(QtMnemonicRichText(label.Caption()));
            FitWrappedText();
            FitPlace();
            break;
        }
        default:
            break;
    }
}

void QtLabelPeer::FitWrappedText() {
    auto* w = static_cast<QLabel*>(Widget());
    const auto& label = static_cast<const TLabel&>(Control());
    if (!w || !label.WordWrap())
        return;
    // Wrapped texts were laid out for the classic font, whose lines are 13 pixels apart at its
    // 11-pixel size. This desktop's font may want taller lines, which would cut the last line at
    // the label's foot: the lines keep the classic spacing, and only a text that needs more lines
    // than the label holds gets a smaller font.
    QFont font = QtFontOf(label.Font());
    const int step = std::max(1, (font.pixelSize() * 13 + 10) / 11);
    const int lines = std::max(1, label.Height() / step);
    const QString plain = QtPlainCaption(label.Caption());
    const QRect room(0, 0, std::max(1, label.Width()), 1 << 20);
    auto linesNeeded = [&](const QFont& f) {
        const QFontMetrics metrics(f);
        const int height = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, plain).height();
        const int spacing = std::max(1, metrics.lineSpacing());
        return (height + spacing / 2) / spacing;
    };
    while (font.pixelSize() > 9 && linesNeeded(font) > lines)
        font.setPixelSize(font.pixelSize() - 1);
    if (w->font() != font)
        w->setFont(font);
    const QString text =
        QStringLiteral("<div style=\"line-height:%1px; -qt-line-height-type:fixed\">%2</div>")
            .arg(std::max(1, (font.pixelSize() * 13 + 10) / 11))
            .arg(QtMnemonicRichText(label.Caption()));
    if (w->text() != text)
        w->setText(text);
}

void QtLabelPeer::FitPlace() {
    auto* w = static_cast<QLabel*>(Widget());
    const auto& label = static_cast<const TLabel&>(Control());
    if (!w)
        return;
    // The classic font's 13-pixel lines hold its descenders; a font with taller glyphs would lose
    // theirs at the label's foot, so the widget reaches down as far as its text needs.
    const int need = label.WordWrap() ? w->heightForWidth(label.Width()) : QFontMetrics(w->font()).height();
    const int height = std::max(label.Height(), need);
    // A label on one line sizes itself to its text, as the classic labels do: a caption laid out
    // for the classic font may be wider in this desktop's, and is shown whole rather than cut. The
    // label grows away from the side its text is aligned to.
    int left = label.Left();
    int width = label.Width();
    if (!label.WordWrap()) {
        const int text = QFontMetrics(w->font()).horizontalAdvance(QtPlainCaption(label.Caption()));
        if (text > width) {
            if (label.Alignment() == taRightJustify)
                left -= text - width;
            else if (label.Alignment() == taCenter)
                left -= (text - width) / 2;
            width = text;
        }
    }
    const QRect place(left, label.Top(), width, height);
    if (w->geometry() != place)
        w->setGeometry(place);
}
