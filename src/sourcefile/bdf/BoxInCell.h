// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"
#include "sourcefile/bdf/BdfFont.h"
#include "sourcefile/notation/BdfText.h"

#include <algorithm>
#include <array>
#include <span>

// A glyph's bounding box as it stands in the display's cell: which rows and
// columns of the display its bitmap covers, so that its rows can be read as
// lamps and lamps written into its rows. What reading asks of every glyph
// is inline: out of line it cost a font of thousands of glyphs a tenth of
// its reading time.
class BoxInCell
{
public:
    BoxInCell(const BdfText::Cell &cell, const BdfBox &box)
        : m_cell(cell)
        , m_box(box)
        , m_left(box.x - cell.left + 1)
        , m_top(cell.bottom + cell.rows - (box.y + box.height - 1))
    {
    }

    // Whether the box lies within the cell's five columns and its rows; a
    // box of no width or height lights nothing, wherever it stands.
    bool fits() const
    {
        return m_box.width == 0 || m_box.height == 0
            || (m_left >= 1 && m_left + m_box.width - 1 <= Glyph::kColumns && m_top >= 1
                && m_top + m_box.height - 1 <= m_cell.rows);
    }
    // Whether every lit lamp of glyph lies in the box.
    bool holds(const Glyph &glyph) const;

    // The lamps that the rows of a complete glyph light, where it fits().
    Glyph lamps(std::span<const BdfRowBits> rows) const
    {
        // Each row's leftmost width bits, moved to the columns from left on
        // (column 1 in bit 4), clear their bits of a dark row code. A glyph
        // of no width lights nothing, wherever its box stands.
        std::array<quint8, Glyph::kEighthRow> codes;  // rows 1..8
        codes.fill(Glyph::kDarkRow);
        if (m_box.width > 0) {
            const quint32 mask = (1u << m_box.width) - 1;
            const int toColumns = Glyph::kColumns + 1 - m_left - m_box.width;
            for (int i = 0; i < m_box.height; ++i) {
                const BdfRowBits &row = rows[std::size_t(i)];
                const quint32 bits = row.value >> (row.bits() - m_box.width) & mask;
                codes[std::size_t(m_top + i - 1)] &= quint8(~(bits << toColumns));
            }
        }
        Glyph::RowCodes rowCodes;
        std::copy_n(codes.cbegin(), rowCodes.size(), rowCodes.begin());
        return Glyph(rowCodes, codes[Glyph::kEighthRow - 1]);
    }
    // The value of bitmap row i (from 0 at the top) with the lamps of glyph
    // in its leftmost width bits, the bits beyond the glyph's width as row
    // has them.
    quint32 rowValue(const Glyph &glyph, int i, const BdfRow &row) const;

private:
    BdfText::Cell m_cell;
    BdfBox m_box;
    int m_left = 0;  // the display column of the box's left edge
    int m_top = 0;   // the display row of its top
};
