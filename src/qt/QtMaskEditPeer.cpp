/*
 * Gives the line edit of a TMaskEdit its input mask and leaves the rest to QtEditPeer. MirrorOwn
 * translates the model's mask and installs it before it passes the aspect on, so the base class
 * works on a widget that already has the right mask. Shown returns the text as displayed, with
 * blanks in the unfilled positions.
 */
#include "qt/QtMaskEditPeer.h"

#include "qt/QtText.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The classic mask "99999;1; " in Qt's notation: the positions' characters ('9' an optional digit
// there, '0' a required one: the other way round in Qt), then the blank character.
QString QtInputMaskOf(const std::string& editMask) {
    if (editMask.empty())
        return {};
    const size_t first = editMask.find(';');
    // Without a semicolon find returns npos, and substr then takes the whole string as positions.
    const std::string positions = editMask.substr(0, first);
    char blank = '_';
    if (first != std::string::npos) {
        const size_t second = editMask.find(';', first + 1);
        // The blank is the character right after the second semicolon, so "00;1;*" gives '*'. With
        // fewer fields it stays '_'.
        if (second != std::string::npos && second + 1 < editMask.size())
            blank = editMask[second + 1];
    }
    QString mask;
    for (char c : positions) {
        switch (c) {
            case '9':
                mask += u'0';
                break;
            case '0':
                mask += u'9';
                break;
            case 'l':
                mask += u'a';
                break;
            case 'L':
                mask += u'A';
                break;
            case 'a':
                mask += u'n';
                break;
            case 'A':
                mask += u'N';
                break;
            case 'c':
                mask += u'x';
                break;
            case 'C':
                mask += u'X';
                break;
            default:
                // Any other character is a literal; the backslash keeps Qt from reading it as a
                // mask character. For example, "99/00;1;_" becomes "00\/99;_".
                mask += u'\\';
                mask += ToQString(std::string(1, c));
                break;
        }
    }
    return mask + u';' + ToQString(std::string(1, blank));
}

}  // namespace

QtMaskEditPeer::QtMaskEditPeer(TMaskEdit& edit) : QtEditPeer(edit) {}

QString QtMaskEditPeer::Shown() const {
    return LineEdit()->displayText();
}

void QtMaskEditPeer::MirrorOwn(TAspect aspect) {
    QLineEdit* w = LineEdit();
    if (w && (aspect == TAspect::Style || aspect == TAspect::Text)) {
        const QString mask = QtInputMaskOf(static_cast<const TMaskEdit&>(Control()).EditMask());
        if (m_mask != mask) {
            m_mask = mask;
            // Installing a mask can rewrite the widget's text; the blocker keeps that change from
            // being reported as if it were typed.
            const QSignalBlocker blocker(w);
            w->setInputMask(mask);
        }
    }
    QtEditPeer::MirrorOwn(aspect);
}
