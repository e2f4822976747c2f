// SPDX-License-Identifier: MIT
#include "charset/ByteLayout.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace {

constexpr quint8 kAllBits = 0xFF;

// The bit of row (1..8) in a column byte; -1 where the layout has none.
constexpr int rowBit(const ByteLayout &layout, int row)
{
    if (row == Glyph::kEighthRow && !layout.hasEighthRow())
        return -1;
    switch (layout.firstBit) {
    case 0:
        return row - 1;
    case 7:
        return Glyph::kEighthRow - row;
    default:
        return Glyph::kRows - row;
    }
}

// The bit of column (1..5) in a row byte: column 1 in bit 4 as in the code
// line, or in bit 0.
constexpr int columnBit(const ByteLayout &layout, int column)
{
    return layout.firstBit == 0 ? column - 1 : Glyph::kColumns - column;
}

// For each lamp mask of a row (column 1 in bit 4), the lamp bits of a row
// byte in a layout. The columns stand where the code line has them or
// mirrored, and mirroring is its own inverse: the same table reads back.
constexpr std::array<quint8, 32> rowBitsOf(int firstBit)
{
    ByteLayout layout;
    layout.orientation = ByteLayout::Orientation::Rows;
    layout.firstBit = firstBit;
    std::array<quint8, 32> table{};
    for (int mask = 0; mask < 32; ++mask) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            if (mask & Glyph::columnBit(column))
                table[std::size_t(mask)] |= quint8(1u << columnBit(layout, column));
        }
    }
    return table;
}

constexpr auto kMirrored = rowBitsOf(0);
constexpr auto kSameColumns = rowBitsOf(4);

// The lamp bits of a row layout, by where its column 1 is.
constexpr const std::array<quint8, 32> &rowBitsTable(const ByteLayout &layout)
{
    return layout.firstBit == 0 ? kMirrored : kSameColumns;
}

// A row code with its lamp bits moved to the layout's places, or a row
// byte's moved back; bits 7..5 stay.
quint8 placedColumns(const std::array<quint8, 32> &columns, quint8 code)
{
    return quint8((code & ~Glyph::kLampBits) | columns[code & Glyph::kLampBits]);
}

} // namespace

// One spelling for each layout: the eighth row of rows is their eighth
// byte, and row 1 in bit 6 leaves no bit for one.
bool ByteLayout::isValid() const
{
    const bool rowBits = (firstBit == 4 || firstBit == 0) && (rowBytes == Glyph::kRows || rowBytes == Glyph::kEighthRow);
    const bool columnBits = firstBit == 0 || firstBit == 7 || (firstBit == 6 && columnEighthRow);
    return (isRows() ? rowBits && columnEighthRow && !spacer : columnBits) && skip >= 0 && firstCode >= 0;
}

std::optional<ByteLayout::BitPlace> ByteLayout::placeOf(int row, int column) const
{
    if (row == Glyph::kEighthRow && !hasEighthRow())
        return std::nullopt;
    if (isRows())
        return BitPlace{row - 1, columnBit(*this, column)};
    return BitPlace{column - 1, rowBit(*this, row)};
}

qsizetype ByteLayout::characterCount(qsizetype count) const
{
    const qsizetype available = count - skip;
    return available > 0 ? available / bytesPerCharacter() : 0;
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

// The lamps of five column bytes (ByteLayout::lamps()), lit flipping them
// to 1 = lit: a table lookup a byte. Inline, as decoding every character
// of a file goes through it.
Q_ALWAYS_INLINE quint64 columnLamps(const ByteLayout &layout, const quint8 *bytes)
{
    const quint8 lit = layout.activeHigh ? 0x00 : kAllBits;
    // The tables read an eighth row where the bit is; a layout without one
    // masks it off.
    const quint8 lighting = layout.lightingBits();
    const auto &rows = layout.firstBit == 0 ? kRowsLitFromBit0
        : layout.firstBit == 6              ? kRowsLitFromBit6
                                            : kRowsLitFromBit7;
    const auto at = [&](int column) { return rows[quint8((bytes[column] ^ lit) & lighting)]; };
    // Column c's lamps shifted to its bit, 4 for column 1 down to 0.
    return at(0) << 4 | at(1) << 3 | at(2) << 2 | at(3) << 1 | at(4);
}

// Asked for every character of a file and many times over by the guess:
// a table lookup a byte, with nothing decided inside the loop.
quint64 ByteLayout::lamps(const quint8 *bytes) const
{
    if (!isRows())
        return columnLamps(*this, bytes);
    const quint8 lit = activeHigh ? 0x00 : kAllBits;  // flips the bytes to 1 = lit
    const auto &columns = rowBitsTable(*this);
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
        const auto &columns = rowBitsTable(*this);
        const auto code = [&](int row) { return placedColumns(columns, quint8(bytes[row] ^ dark)); };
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
        const auto &columns = rowBitsTable(*this);
        for (int row = 1; row <= rowBytes; ++row) {
            const quint8 placed = placedColumns(columns, glyph.rowCode(row));
            out[row - 1] = activeHigh ? quint8(~placed) : placed;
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
    // The gap between characters is the firmware's, never the glyph's.
    if (spacer)
        out[kColumnBytes] = kept ? kept[kColumnBytes] : (activeHigh ? 0 : kAllBits);
}

void ByteLayout::encodeLamps(const Glyph &glyph, quint8 *out) const
{
    // In a row code a dark lamp is a 1 bit: bits 7..5 set to 1 are off in
    // either polarity, and the kept bits of columns are off without kept.
    constexpr quint8 kBesideLamps = quint8(~Glyph::kLampBits);
    Glyph::RowCodes codes = glyph.rowCodes();
    for (quint8 &code : codes)
        code |= kBesideLamps;
    encode(Glyph(codes, glyph.eighthRowCode() | kBesideLamps), out);
}
