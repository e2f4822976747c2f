// SPDX-License-Identifier: MIT
#include "setwindow/GlyphPainting.h"

#include "charset/Glyph.h"
#include "pictures/LampPictures.h"

#include <QPainter>

namespace GlyphPainting {

QSize glyphSize(int pitch) { return {Glyph::kColumns * pitch, Glyph::kRows * pitch}; }

void drawGlyph(QPainter &painter, QPoint origin, const Glyph &glyph, int pitch)
{
    static const QImage lit = LampPictures::previewLit();
    static const QImage unlit = LampPictures::previewUnlit();
    // Smaller than real size the discs are scaled smoothly, so that they stay round.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, pitch != kRealSizePitch);
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            const QRect lamp(origin + QPoint((column - 1) * pitch, (row - 1) * pitch), QSize(pitch, pitch));
            painter.drawImage(lamp, glyph.lit(row, column) ? lit : unlit);
        }
    }
}

} // namespace GlyphPainting
