#pragma once
// How the component library's looks map to Qt: fonts, images, captions, mouse state.

#include <string>

#include "components/Controls.h"

#include <QFont>
#include <QIcon>
#include <QString>

class QStyle;
class QMouseEvent;
class TImageList;

// A sans font near the classic 8 points, sized in pixels (points at 96 dots per inch) so that the
// layout's pixel places keep fitting whatever the screen's resolution is.
QFont QtFontOf(const TFont& font);

// An icon of the desktop's theme; when the theme lacks it, the standard icon named by fallback
// ("SP_DirIcon", ...). Null when neither exists.
QIcon QtThemeIcon(const std::string& themeName, const std::string& fallback);
// A button's glyph: an icon name of the theme, with a standard icon for the common names.
QIcon QtGlyphIcon(const std::string& glyph);
// Image index of an image list (null for -1 or no list).
QIcon QtImageListIcon(const TImageList* images, int index);
// The normal image with the disabled image list's picture, dimmed, for the disabled state.
QIcon QtImageListIcon(const TImageList* images, const TImageList* disabledImages, int index);

// A caption with "&" mnemonics as rich text: the mnemonic letter underlined, "&&" one "&".
QString QtMnemonicRichText(const std::string& caption);
// A caption as it reads without its mnemonic marks (for measuring).
QString QtPlainCaption(const std::string& caption);

// The largest font not above font (down to 9 pixels) in which text fits room pixels.
QFont QtFitFont(QFont font, const QString& text, int room);

TShiftState QtShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
