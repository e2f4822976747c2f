// SPDX-License-Identifier: MIT
#include "charset/Glyph.h"

void Glyph::setLit(int row, int column, bool on)
{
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
    target = quint8((target & ~kLampBits) | (~mask & kLampBits));
}

// Builds a glyph whose row r shows lampsOfRow(r) (a lit mask) and keeps this
// glyph's bits 7..5 at every row position.
template<typename RowMap>
Glyph Glyph::withRows(RowMap lampsOfRow) const
{
    Glyph result = *this;
    for (int row = 1; row <= kRows; ++row)
        result.setLitMask(row, quint8(lampsOfRow(row) & kLampBits));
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
        for (int column = 1; column <= kColumns; ++column) {
            if (mask & columnBit(column))
                mirrored |= columnBit(kColumns + 1 - column);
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
    return withRows([this](int row) { return ~litMask(row); });
}

Glyph Glyph::cleared() const
{
    return withRows([](int) { return 0; });
}

Glyph Glyph::withLampsOf(const Glyph &other) const
{
    return withRows([&other](int row) { return other.litMask(row); });
}
