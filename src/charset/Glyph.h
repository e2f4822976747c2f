// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <array>

// One character of the 5 x 7 display as the firmware stores it: seven row
// codes, row 1 at the top. Columns 1..5 are bits 4..0 (weights 16..1) and a
// lit lamp clears its bit. Bits 7..5 drive no lamp, but a firmware may keep
// something there, so they are held as read and no edit touches them.
// Some fonts have an eighth row below the seven for descenders; it is held
// the same way, as a row code of its own, and no edit of the 5 x 7 touches
// it either (a glyph without one holds a dark row there).
// Rows and columns are counted from 1, as the display's user counts them.
//
// A character of a proportional font is narrower: its width is 0 to 5
// columns, counted from the left (0: an empty character, as fonts store for
// unused codes); a fixed-width font's characters are all 5 wide. No lamp
// past the width is ever lit: switching one on widens the character to it,
// and narrowing a character puts out the lamps past its new width. The
// editing aids act on the character's own columns.
class Glyph
{
public:
    static constexpr int kRows = 7;
    static constexpr int kEighthRow = 8;
    static constexpr int kColumns = 5;
    static constexpr quint8 kLampBits = 0x1F;
    static constexpr quint8 kDarkRow = 0xFF;

    using RowCodes = std::array<quint8, kRows>;

    Glyph() { m_rows.fill(kDarkRow); }
    // width: at least as wide as the lamps lit in rows (widened to them).
    explicit Glyph(const RowCodes &rows, quint8 eighthRow = kDarkRow, int width = kColumns);

    const RowCodes &rowCodes() const { return m_rows; }
    // Rows 1..7, and 8 for the eighth row.
    quint8 rowCode(int row) const { return row == kEighthRow ? m_eighthRow : m_rows[index(row)]; }
    quint8 eighthRowCode() const { return m_eighthRow; }
    // The same glyph with row's code (1..8) now code, widened to a lamp it
    // lights past the width.
    Glyph withRowCode(int row, quint8 code) const;

    // Columns 0..5, counted from the left.
    int width() const { return m_width; }
    // The glyph width columns wide (clamped to 0..5): the lamps past it,
    // in the eighth row too, are out; a wider one has dark columns more.
    Glyph withWidth(int width) const;
    // The last column with a lit lamp, the eighth row's included; 0 when
    // none is lit.
    int litWidth() const;
    // As wide as its lit columns; a character with none lit (a space)
    // keeps the width it has.
    Glyph trimmed() const { return litWidth() == 0 ? *this : withWidth(litWidth()); }

    bool lit(int row, int column) const { return (rowCode(row) & columnBit(column)) == 0; }
    // Switching on a lamp past the width widens the character to it.
    void setLit(int row, int column, bool on);
    // True when no lamp of the 5 x 7 is lit, whatever bits 7..5 and the
    // eighth row hold.
    bool isDark() const;
    bool usesEighthRow() const { return (~m_eighthRow & kLampBits) != 0; }

    // The editing aids, on the character's own columns 1..width(). Lamps
    // pushed over an edge (the width is the right one) are lost and the
    // lamps that come in are dark; each row position keeps its own bits
    // 7..5, and the eighth row stays as it is.
    Glyph shiftedLeft() const;
    Glyph shiftedRight() const;
    Glyph shiftedUp() const;
    Glyph shiftedDown() const;
    Glyph mirroredLeftRight() const;
    Glyph mirroredTopBottom() const;
    Glyph inverted() const;
    // Every lamp dark; bits 7..5 stay.
    Glyph cleared() const;
    // The lamps of other with this glyph's bits 7..5, eighth row and width,
    // widened to other's lamps where they reach further.
    Glyph withLampsOf(const Glyph &other) const;

    static constexpr quint8 columnBit(int column) { return quint8(1u << (kColumns - column)); }
    // The bits of columns 1..width in a lit mask or row code.
    static constexpr quint8 columnsMask(int width) { return quint8(kLampBits & ~((1u << (kColumns - width)) - 1)); }

    friend bool operator==(const Glyph &, const Glyph &) = default;

private:
    static std::size_t index(int row) { return std::size_t(row - 1); }
    // Mask of the lit lamps of a row, 1 = lit, in the row code's bit places.
    quint8 litMask(int row) const { return quint8(~rowCode(row) & kLampBits); }
    void setLitMask(int row, quint8 mask);
    quint8 &code(int row) { return row == kEighthRow ? m_eighthRow : m_rows[index(row)]; }

    template<typename RowMap>
    Glyph withRows(RowMap lampsOfRow) const;

    RowCodes m_rows;
    quint8 m_eighthRow = kDarkRow;
    quint8 m_width = kColumns;
};
