// SPDX-License-Identifier: MIT
#include "sourcefile/notation/BdfText.h"

#include <QStringBuilder>

namespace BdfText {

namespace {

constexpr int kHex = 16;
constexpr int kPointsPerInch = 72;
constexpr int kScalable = 1000;
constexpr int kLeftmostBit = 0x80;
constexpr int kLargestBmpCode = 0xFFFF;

QByteArray number(int value) { return QByteArray::number(value); }

QByteArray glyphName(int code)
{
    const bool beyond = code > kLargestBmpCode;
    // Codes above 0xFFFF get u and six hex digits, the rest uni and four: 65 gives uni0041,
    // 0x1F600 gives u01F600.
    return (beyond ? "u" : "uni") + QByteArray::number(code, kHex).toUpper().rightJustified(beyond ? 6 : 4, '0');
}

} // namespace

QByteArray widthLines(const QByteArray &ending)
{
    // The scalable width in thousandths of the point size, beside the width
    // in pixels.
    const int swidth = kCellWidth * kScalable * kPointsPerInch / (kPixelSize * kResolution);
    // With the header's constants the integer division gives 6 · 1000 · 72 / (8 · 75) = 720.
    return "SWIDTH " + number(swidth) + " 0" + ending + "DWIDTH " + number(kCellWidth) + " 0" + ending;
}

QByteArray cellBox(const Cell &cell, const QByteArray &ending)
{
    // The box always spans the five display columns and the cell's rows, placed at the cell's left
    // and bottom.
    return "BBX " + number(Glyph::kColumns) + ' ' + number(cell.rows) + ' ' + number(cell.left) + ' '
        + number(cell.bottom) + ending;
}

QByteArray cellRows(const Glyph &glyph, const Cell &cell, const QByteArray &ending)
{
    QByteArray text;
    for (int row = 1; row <= cell.rows; ++row) {
        int bits = 0;
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            // Column 1 lands in bit 7 and column 5 in bit 3, leaving the low three bits clear:
            // columns 1 and 5 lit give 0x88, written 88.
            if (glyph.lit(row, column))
                bits |= kLeftmostBit >> (column - 1);
        }
        text += QByteArray::number(bits, kHex).toUpper().rightJustified(2, '0') + ending;
    }
    return text;
}

QByteArray glyphBlock(const Glyph &glyph, int code, const Cell &cell, const QByteArray &widths,
                      const QByteArray &ending)
{
    return "STARTCHAR " + glyphName(code) + ending + "ENCODING " + number(code) + ending + widths
        + cellBox(cell, ending) + "BITMAP" + ending + cellRows(glyph, cell, ending) + "ENDCHAR" + ending;
}

} // namespace BdfText
