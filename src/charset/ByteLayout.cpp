// SPDX-License-Identifier: MIT
#include "charset/ByteLayout.h"

namespace {

constexpr quint8 kAllBits = 0xFF;

// Columns 1..5 from bits 4..0 to bits 0..4 and back; bits 7..5 stay.
quint8 mirroredColumns(quint8 code)
{
    quint8 result = code & quint8(~Glyph::kLampBits);
    for (int column = 1; column <= Glyph::kColumns; ++column) {
        if (code & Glyph::columnBit(column))
            result |= quint8(1u << (column - 1));
    }
    return result;
}

// The bit of row (1..8) in a column byte; -1 where the layout has none.
int rowBit(const ByteLayout &layout, int row)
{
    switch (layout.firstBit) {
    case 0:
        return row - 1;
    case 7:
        return Glyph::kEighthRow - row;
    default:
        return row == Glyph::kEighthRow ? -1 : Glyph::kRows - row;
    }
}

} // namespace

bool ByteLayout::isValid() const
{
    const bool rowBits = (firstBit == 4 || firstBit == 0) && (rowBytes == Glyph::kRows || rowBytes == Glyph::kEighthRow);
    const bool columnBits = firstBit == 0 || firstBit == 6 || firstBit == 7;
    return (isRows() ? rowBits : columnBits) && skip >= 0 && firstCode >= 0;
}

Glyph ByteLayout::decode(const quint8 *bytes) const
{
    if (isRows()) {
        Glyph::RowCodes codes{};
        quint8 eighth = Glyph::kDarkRow;
        for (int row = 1; row <= rowBytes; ++row) {
            // In the code line's form: column 1 in bit 4, a lit lamp a 0 bit.
            quint8 code = activeHigh ? quint8(~bytes[row - 1]) : bytes[row - 1];
            if (firstBit == 0)
                code = mirroredColumns(code);
            if (row == Glyph::kEighthRow)
                eighth = code;
            else
                codes[std::size_t(row - 1)] = code;
        }
        return Glyph(codes, eighth);
    }
    Glyph glyph;
    for (int column = 1; column <= kColumnBytes; ++column) {
        const quint8 lit = activeHigh ? bytes[column - 1] : quint8(~bytes[column - 1]);
        for (int row = 1; row <= Glyph::kEighthRow; ++row) {
            const int bit = rowBit(*this, row);
            if (bit >= 0 && (lit & (1u << bit)))
                glyph.setLit(row, column, true);
        }
    }
    return glyph;
}

void ByteLayout::encode(const Glyph &glyph, quint8 *out, const quint8 *kept) const
{
    if (isRows()) {
        for (int row = 1; row <= rowBytes; ++row) {
            quint8 code = glyph.rowCode(row);
            if (firstBit == 0)
                code = mirroredColumns(code);
            out[row - 1] = activeHigh ? quint8(~code) : code;
        }
        return;
    }
    const quint8 keptMask = keptBits();
    for (int column = 1; column <= kColumnBytes; ++column) {
        quint8 lit = 0;
        for (int row = 1; row <= Glyph::kEighthRow; ++row) {
            const int bit = rowBit(*this, row);
            if (bit >= 0 && glyph.lit(row, column))
                lit |= quint8(1u << bit);
        }
        const quint8 lamps = activeHigh ? lit : quint8(~lit);
        const quint8 off = activeHigh ? 0 : kAllBits;
        const quint8 keptValue = kept ? kept[column - 1] : off;
        out[column - 1] = quint8((lamps & ~keptMask) | (keptValue & keptMask));
    }
}
