// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"

#include <QByteArray>

// Glyphs as BDF writes them, in the 5 x 8 cell of this program's fonts:
// seven rows above the baseline and the eighth below it, one column of
// space to the next character. BdfSource adds glyphs to a font with it,
// the BDF export writes whole fonts.
namespace BdfText {

inline constexpr int kCellWidth = 6;
inline constexpr int kPixelSize = 8;
inline constexpr int kResolution = 75;

// Where a font's rows 1.. of the display stand, in the font's coordinates
// (y up, the baseline at 0): this program's fonts have 8 rows from y = 6
// down to y = -1.
struct Cell
{
    int left = 0;     // x of column 1
    int bottom = -1;  // y of the lowest row
    int rows = Glyph::kEighthRow;

    // The y of a display row, counted from 1 at the top.
    int yOf(int row) const { return bottom + rows - row; }
};

// The SWIDTH and DWIDTH lines of the cell.
QByteArray widthLines(const QByteArray &ending);
// The BBX line of the cell.
QByteArray cellBox(const Cell &cell, const QByteArray &ending);
// The bitmap rows of glyph filling the cell.
QByteArray cellRows(const Glyph &glyph, const Cell &cell, const QByteArray &ending);
// The lines of one glyph from STARTCHAR to ENDCHAR; widths are its SWIDTH
// and DWIDTH lines.
QByteArray glyphBlock(const Glyph &glyph, int code, const Cell &cell, const QByteArray &widths,
                      const QByteArray &ending);

} // namespace BdfText
