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
    explicit Glyph(const RowCodes &rows, quint8 eighthRow = kDarkRow) : m_rows(rows), m_eighthRow(eighthRow) {}

    const RowCodes &rowCodes() const { return m_rows; }
    // Rows 1..7, and 8 for the eighth row.
    quint8 rowCode(int row) const { return row == kEighthRow ? m_eighthRow : m_rows[index(row)]; }
    quint8 eighthRowCode() const { return m_eighthRow; }

    bool lit(int row, int column) const { return (rowCode(row) & columnBit(column)) == 0; }
    void setLit(int row, int column, bool on);
    // True when no lamp of the 5 x 7 is lit, whatever bits 7..5 and the
    // eighth row hold.
    bool isDark() const;
    bool usesEighthRow() const { return (~m_eighthRow & kLampBits) != 0; }

    // The editing aids. Lamps pushed over an edge are lost and the lamps
    // that come in are dark; each row position keeps its own bits 7..5, and
    // the eighth row stays as it is.
    Glyph shiftedLeft() const;
    Glyph shiftedRight() const;
    Glyph shiftedUp() const;
    Glyph shiftedDown() const;
    Glyph mirroredLeftRight() const;
    Glyph mirroredTopBottom() const;
    Glyph inverted() const;
    // Every lamp dark; bits 7..5 stay.
    Glyph cleared() const;
    // The lamps of other with this glyph's bits 7..5 and eighth row.
    Glyph withLampsOf(const Glyph &other) const;

    static constexpr quint8 columnBit(int column) { return quint8(1u << (kColumns - column)); }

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
};
