// SPDX-License-Identifier: MIT
#include "charset/Glyph.h"

#include <algorithm>

// The width is first clamped to 0..5 and then widened to the lit lamps: a width of 3 with a lamp
// lit in column 5 ends as 5, so no lamp lies past the width.
Glyph::Glyph(const RowCodes &rows, quint8 eighthRow, int width)
    : m_rows(rows)
    , m_eighthRow(eighthRow)
    , m_width(quint8(std::clamp(width, 0, kColumns)))
{
    m_width = quint8(std::max(int(m_width), litWidth()));
}

Glyph Glyph::withRowCode(int row, quint8 rowCode) const
{
    Glyph result = *this;
    result.code(row) = rowCode;
    // The raw code is stored with its bits 7..5, so only widening is needed here; a code that puts
    // lamps out never narrows the glyph.
    result.m_width = quint8(std::max(int(m_width), result.litWidth()));
    return result;
}

// The lit masks of all eight rows are ORed together and searched from column 5 down to column 1; a
// combined mask of 0b01100 (columns 2 and 3) gives 3.
int Glyph::litWidth() const
{
    quint8 all = 0;
    for (int row = 1; row <= kEighthRow; ++row)
        all |= litMask(row);
    for (int column = kColumns; column >= 1; --column) {
        if (all & columnBit(column))
            return column;
    }
    return 0;
}

Glyph Glyph::withWidth(int width) const
{
    Glyph result = *this;
    result.m_width = quint8(std::clamp(width, 0, kColumns));
    // columnsMask(3) is 0x1C, the bits of columns 1..3. The loop runs to the eighth row, so its
    // lamps past the width go out as well.
    const quint8 kept = columnsMask(result.m_width);
    for (int row = 1; row <= kEighthRow; ++row)
        result.setLitMask(row, litMask(row) & kept);
    return result;
}

void Glyph::setLit(int row, int column, bool on)
{
    // Switching a lamp on widens first, so the width rule holds; switching one off never narrows
    // the glyph.
    if (on && column > m_width)
        m_width = quint8(column);
    const quint8 mask = on ? quint8(litMask(row) | columnBit(column)) : quint8(litMask(row) & ~columnBit(column));
    setLitMask(row, mask);
}

bool Glyph::isDark() const
{
    for (int row = 1; row <= kRows; ++row) {
        if (litMask(row) != 0)
            return false;
    }
    return true;
}

void Glyph::setLitMask(int row, quint8 mask)
{
    quint8 &target = code(row);
    // Bits 7..5 of the stored code are kept, and bits 4..0 get the inverted mask, because a lit
    // lamp is a cleared bit.
    target = quint8((target & ~kLampBits) | (~mask & kLampBits));
}

// Builds a glyph whose row r shows lampsOfRow(r) (a lit mask) in the
// character's own columns and keeps this glyph's bits 7..5 at every row
// position.
template<typename RowMap>
Glyph Glyph::withRows(RowMap lampsOfRow) const
{
    Glyph result = *this;
    // Masking with the glyph's own columns drops any lamp moved past the width. For example, with
    // width 3 a right shift moves column 3 (0x04) to column 4 (0x02), which the mask removes. The
    // loop stops at kRows, so the eighth row is copied unchanged.
    const quint8 own = columnsMask(m_width);
    for (int row = 1; row <= kRows; ++row)
        result.setLitMask(row, quint8(lampsOfRow(row) & own));
    return result;
}

Glyph Glyph::shiftedLeft() const
{
    // Column 1 has the highest weight, so moving left doubles the weight.
    return withRows([this](int row) { return litMask(row) << 1; });
}

Glyph Glyph::shiftedRight() const
{
    return withRows([this](int row) { return litMask(row) >> 1; });
}

Glyph Glyph::shiftedUp() const
{
    return withRows([this](int row) { return row < kRows ? litMask(row + 1) : 0; });
}

Glyph Glyph::shiftedDown() const
{
    return withRows([this](int row) { return row > 1 ? litMask(row - 1) : 0; });
}

Glyph Glyph::mirroredLeftRight() const
{
    return withRows([this](int row) {
        const quint8 mask = litMask(row);
        quint8 mirrored = 0;
        // The mirror is taken inside the width, not over all five columns: with width 3, column 1
        // swaps with column 3 and column 2 stays.
        for (int column = 1; column <= m_width; ++column) {
            if (mask & columnBit(column))
                mirrored |= columnBit(m_width + 1 - column);
        }
        return mirrored;
    });
}

Glyph Glyph::mirroredTopBottom() const
{
    return withRows([this](int row) { return litMask(kRows + 1 - row); });
}

Glyph Glyph::inverted() const
{
    // ~ lights all eight bits; withRows keeps only the own columns, so the lamps past the width
    // stay dark.
    return withRows([this](int row) { return ~litMask(row); });
}

Glyph Glyph::cleared() const
{
    return withRows([](int) { return 0; });
}

Glyph Glyph::withLampsOf(const Glyph &other) const
{
    Glyph wide = *this;
    // The width is raised before copying so that other's lamps in columns past this glyph's width
    // survive the mask. Afterwards the width falls back to this width, or to the lit width if that
    // is larger, so other's dark extra columns do not widen the result.
    wide.m_width = quint8(std::max(m_width, other.m_width));
    Glyph result = wide.withRows([&other](int row) { return other.litMask(row); });
    result.m_width = quint8(std::max(int(m_width), result.litWidth()));
    return result;
}
