// SPDX-License-Identifier: MIT
#include "charset/ByteLayout.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace {

constexpr quint8 kAllBits = 0xFF;

// Columns 1..5 from bits 4..0 to bits 0..4 and back, for each lamp mask.
constexpr std::array<quint8, 32> kMirrored = [] {
    std::array<quint8, 32> table{};
    for (int mask = 0; mask < 32; ++mask) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            if (mask & Glyph::columnBit(column))
                table[std::size_t(mask)] |= quint8(1u << (column - 1));
        }
    }
    return table;
}();

// The same for a row code; bits 7..5 stay.
quint8 mirroredColumns(quint8 code)
{
    return quint8((code & ~Glyph::kLampBits) | kMirrored[code & Glyph::kLampBits]);
}

// The bit of row (1..8) in a column byte; -1 where the layout has none.
constexpr int rowBit(const ByteLayout &layout, int row)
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

namespace {

// For each value of a column byte, the rows it lights in a layout, as one
// byte per row (row 1 lowest) with bit 0 set where lit: shifted to a
// column's bit, five of them make the lit masks of all eight rows at once.
constexpr std::array<quint64, 256> rowsLitBy(int firstBit)
{
    ByteLayout layout;
    layout.firstBit = firstBit;
    std::array<quint64, 256> table{};
    for (int value = 0; value < 256; ++value) {
        for (int row = 1; row <= Glyph::kEighthRow; ++row) {
            const int bit = rowBit(layout, row);
            if (bit >= 0 && (value & (1 << bit)))
                table[std::size_t(value)] |= quint64(1) << (8 * (row - 1));
        }
    }
    return table;
}

constexpr auto kRowsLitFromBit0 = rowsLitBy(0);
constexpr auto kRowsLitFromBit6 = rowsLitBy(6);
constexpr auto kRowsLitFromBit7 = rowsLitBy(7);

} // namespace

// Row bytes whose column 1 is in bit 4 need no mirroring.
constexpr std::array<quint8, 32> kSameColumns = [] {
    std::array<quint8, 32> table{};
    for (int mask = 0; mask < 32; ++mask)
        table[std::size_t(mask)] = quint8(mask);
    return table;
}();

// The lamps of five column bytes (ByteLayout::lamps()), lit flipping them
// to 1 = lit: a table lookup a byte. Inline, as decoding every character
// of a file goes through it.
Q_ALWAYS_INLINE quint64 columnLamps(const ByteLayout &layout, const quint8 *bytes)
{
    const quint8 lit = layout.activeHigh ? 0x00 : kAllBits;
    const auto &rows = layout.firstBit == 0 ? kRowsLitFromBit0
        : layout.firstBit == 6              ? kRowsLitFromBit6
                                            : kRowsLitFromBit7;
    // Column c's lamps shifted to its bit, 4 for column 1 down to 0.
    return rows[quint8(bytes[0] ^ lit)] << 4 | rows[quint8(bytes[1] ^ lit)] << 3 | rows[quint8(bytes[2] ^ lit)] << 2
        | rows[quint8(bytes[3] ^ lit)] << 1 | rows[quint8(bytes[4] ^ lit)];
}

// Asked for every character of a file and many times over by the guess:
// a table lookup a byte, with nothing decided inside the loop.
quint64 ByteLayout::lamps(const quint8 *bytes) const
{
    if (!isRows())
        return columnLamps(*this, bytes);
    const quint8 lit = activeHigh ? 0x00 : kAllBits;  // flips the bytes to 1 = lit
    const auto &columns = firstBit == 0 ? kMirrored : kSameColumns;
    quint64 rows = 0;
    for (int row = 0; row < rowBytes; ++row)
        rows |= quint64(columns[(bytes[row] ^ lit) & Glyph::kLampBits]) << (8 * row);
    return rows;
}

Glyph ByteLayout::decode(const quint8 *bytes) const
{
    Glyph::RowCodes codes{};
    if (isRows()) {
        // In the code line's form: column 1 in bit 4, a lit lamp a 0 bit.
        const quint8 dark = activeHigh ? kAllBits : 0x00;
        const auto &columns = firstBit == 0 ? kMirrored : kSameColumns;
        const auto code = [&](int row) {
            const quint8 value = bytes[row] ^ dark;
            return quint8((value & ~Glyph::kLampBits) | columns[value & Glyph::kLampBits]);
        };
        for (int row = 0; row < qMin(rowBytes, int(Glyph::kRows)); ++row)
            codes[std::size_t(row)] = code(row);
        return Glyph(codes, rowBytes >= Glyph::kEighthRow ? code(Glyph::kRows) : Glyph::kDarkRow);
    }
    // Byte r - 1 of the lamps is row r: inverted, in memory order, the row
    // codes.
    const quint64 lit = columnLamps(*this, bytes);
    const quint64 dark = qToLittleEndian(~lit);
    std::memcpy(codes.data(), &dark, codes.size());
    return Glyph(codes, quint8(~lit >> (8 * Glyph::kRows)));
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
