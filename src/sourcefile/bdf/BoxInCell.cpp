// SPDX-License-Identifier: MIT
#include "sourcefile/bdf/BoxInCell.h"

bool BoxInCell::holds(const Glyph &glyph) const
{
    // Each lamp maps to font coordinates and is tested against the half-open box. The first lit
    // lamp outside it ends the check.
    for (int row = 1; row <= m_cell.rows; ++row) {
        const int y = m_cell.yOf(row);
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            const int x = m_cell.left + column - 1;
            const bool inBox = x >= m_box.x && x < m_box.x + m_box.width && y >= m_box.y && y < m_box.y + m_box.height;
            if (glyph.lit(row, column) && !inBox)
                return false;
        }
    }
    return true;
}

quint32 BoxInCell::rowValue(const Glyph &glyph, int i, const BdfRow &row) const
{
    quint32 value = row.value;
    for (int k = 0; k < m_box.width; ++k) {
        // Bits count down from the row's top bit, so an 8-bit row of width 5 takes bits 7 to 3.
        const quint32 bit = quint32(1) << (row.bits() - 1 - k);
        value = glyph.lit(m_top + i, m_left + k) ? value | bit : value & ~bit;
    }
    return value;
}
