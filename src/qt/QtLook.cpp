/*
 * Turns the component library's fonts, icon names, captions and input state into Qt values. The
 * functions share no changing state, but the icon functions need a running QApplication, because
 * theme, style and palette come from it. Icon requests meet in QtThemeIcon: glyph names reach it
 * through QtGlyphIcon, image list entries through QtImageListIcon. A null QIcon means that no
 * picture was found, and callers can test for it.
 */
#include "qt/QtLook.h"

#include <cmath>

#include "components/TImageList.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMetaEnum>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

QFont QtFontOf(const TFont& font) {
    QFont f;
    // The classic sans fonts are narrow; prefer a font of the same metrics, then a condensed one,
    // so that captions laid out for them still fit.
    QStringList families;
    if (!font.Name.empty() && font.Name != "MS Sans Serif")
        families << ToQString(font.Name);
    families << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo") << QStringLiteral("Arial")
             << QStringLiteral("Helvetica") << QStringLiteral("Nimbus Sans")
             << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("DejaVu Sans");
    f.setFamilies(families);
    f.setStyleHint(QFont::SansSerif);
    // A nonzero Height wins over Size and loses its sign, so -11 gives 11 pixels. Otherwise Size
    // is converted from points: 8 * 96 / 72 is 10.67, which rounds to 11.
    const int pixels =
        font.Height != 0 ? std::abs(font.Height) : static_cast<int>(std::lround(font.Size * 96.0 / 72.0));
    // Qt accepts only pixel sizes above zero, so a font with neither Height nor Size falls back to
    // 11.
    f.setPixelSize(pixels > 0 ? pixels : 11);
    return f;
}

QIcon QtThemeIcon(const std::string& themeName, const std::string& fallback) {
    if (!themeName.empty()) {
        QIcon icon = QIcon::fromTheme(ToQString(themeName));
        // An icon can be non-null and still offer no sizes; it counts as missing, so that the
        // fallback gets its turn.
        if (!icon.isNull() && !icon.availableSizes().isEmpty())
            return icon;
    }
    if (!fallback.empty()) {
        bool ok = false;
        // The name is looked up at run time, so an unknown one leaves ok false and ends in the
        // null icon.
        const int value = QMetaEnum::fromType<QStyle::StandardPixmap>().keyToValue(fallback.c_str(), &ok);
        if (ok)
            return QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(value));
    }
    return {};
}

QIcon QtGlyphIcon(const std::string& glyph) {
    static const std::pair<const char*, const char*> fallbacks[] = {
        {"go-home", "SP_DirHomeIcon"},
        {"dialog-ok", "SP_DialogOkButton"},
        {"dialog-cancel", "SP_DialogCancelButton"},
        {"help-contents", "SP_DialogHelpButton"},
        {"document-open", "SP_DialogOpenButton"},
        {"document-save", "SP_DialogSaveButton"},
        {"edit-delete", "SP_TrashIcon"},
    };
    if (glyph.empty())
        return {};
    // A glyph that already starts with "SP_" is its own fallback. The table below then covers the
    // common theme names, and any other glyph has no fallback.
    std::string fallback = glyph.rfind("SP_", 0) == 0 ? glyph : "";
    for (const auto& [name, standard] : fallbacks)
        if (glyph == name)
            fallback = standard;
    return QtThemeIcon(glyph, fallback);
}

QIcon QtImageListIcon(const TImageList* images, int index) {
    if (!images || index < 0 || index >= images->Count())
        return {};
    const TImageList::Image& image = images->Images(index);
    return QtThemeIcon(image.ThemeName, image.Fallback);
}

QIcon QtImageListIcon(const TImageList* images, const TImageList* disabledImages, int index) {
    QIcon normal = QtImageListIcon(images, index);
    QIcon disabledSource = QtImageListIcon(disabledImages, index);
    // Past this check images cannot be null, because a null list yields a null icon; the size
    // below relies on that.
    if (normal.isNull() || disabledSource.isNull())
        return normal;
    const QSize size(images->Width(), images->Height());
    QIcon icon;
    icon.addPixmap(normal.pixmap(size), QIcon::Normal);
    QStyleOption option;
    option.palette = QApplication::palette();
    // The style dims the picture using the option's palette, so the palette has to be set before
    // this call.
    icon.addPixmap(
        QApplication::style()->generatedIconPixmap(QIcon::Disabled, disabledSource.pixmap(size), &option),
        QIcon::Disabled);
    return icon;
}

QString QtMnemonicRichText(const std::string& caption) {
    const QString text = ToQString(caption);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // In "R&&D &x" the pair gives one escaped ampersand and the x is underlined. An ampersand
        // at the very end has no letter to mark, so it takes the other branch and is kept as a
        // character.
        if (c == u'&' && i + 1 < text.size()) {
            const QChar next = text[++i];
            if (next == u'&')
                out += QStringLiteral("&amp;");
            else
                out += QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
        } else {
            out += QString(c).toHtmlEscaped();
        }
    }
    return out;
}

QString QtPlainCaption(const std::string& caption) {
    const QString text = ToQString(caption);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Drops the mark and copies what follows it, so "&&" leaves one "&" and "A&" keeps its
        // last character.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

QFont QtFitFont(QFont font, const QString& text, int room) {
    // Goes down one pixel at a time and stops at 9 even if the text is still too wide. A font set
    // in points reports a pixel size of -1 and comes back unchanged.
    while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

TShiftState QtShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}
