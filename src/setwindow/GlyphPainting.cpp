// SPDX-License-Identifier: MIT
#include "setwindow/GlyphPainting.h"

#include "charset/Glyph.h"
#include "pictures/LampPictures.h"

#include <QPainter>

namespace GlyphPainting {

QSize glyphSize(int pitch) { return {Glyph::kColumns * pitch, Glyph::kRows * pitch}; }

namespace {

void drawRows(QPainter &painter, QPoint origin, const Glyph &glyph, int pitch, int firstRow, int lastRow)
{
    static const QImage lit = LampPictures::previewLit();
    static const QImage unlit = LampPictures::previewUnlit();
    // Smaller than real size the discs are scaled smoothly, so that they stay round.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, pitch != kRealSizePitch);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            const QRect lamp(origin + QPoint((column - 1) * pitch, (row - firstRow) * pitch), QSize(pitch, pitch));
            painter.drawImage(lamp, glyph.lit(row, column) ? lit : unlit);
        }
    }
}

} // namespace

void drawGlyph(QPainter &painter, QPoint origin, const Glyph &glyph, int pitch)
{
    drawRows(painter, origin, glyph, pitch, 1, Glyph::kRows);
}

void drawEighthRow(QPainter &painter, QPoint origin, const Glyph &glyph, int pitch)
{
    // Half a lamp of space keeps it apart from the seven rows above.
    drawRows(painter, origin + QPoint(0, Glyph::kRows * pitch + pitch / 2), glyph, pitch, Glyph::kEighthRow,
             Glyph::kEighthRow);
}

} // namespace GlyphPainting
