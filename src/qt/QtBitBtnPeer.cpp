/*
 * Adds a glyph to the push button peer: on an Image change it sets the icon first, because the
 * base's Caption step measures that icon to fit the font.
 */
#include "qt/QtBitBtnPeer.h"

#include "qt/QtLook.h"

#include <QPushButton>

QtBitBtnPeer::QtBitBtnPeer(TBitBtn& button) : QtButtonPeer(button) {}

void QtBitBtnPeer::MirrorOwn(TAspect aspect) {
    if (aspect == TAspect::Image) {
        if (QPushButton* w = Button()) {
            const auto& button = static_cast<const TBitBtn&>(Control());
            w->setIcon(QtGlyphIcon(button.Glyph()));
        }
        // The room left for the caption changed with the glyph.
        QtButtonPeer::MirrorOwn(TAspect::Caption);
        return;
    }
    QtButtonPeer::MirrorOwn(aspect);
}
