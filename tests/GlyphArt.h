// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"

#include <QByteArray>
#include <QList>

// Glyphs in tests drawn as seven rows of '#' (lit) and '.' (dark), with the
// bits 7..5 of each row given apart.
inline Glyph glyphFromArt(const QList<QByteArray> &art, quint8 highBits = 0xE0)
{
    Glyph::RowCodes codes{};
    codes.fill(quint8(highBits | Glyph::kLampBits));
    Glyph glyph(codes);
    for (int row = 1; row <= Glyph::kRows; ++row) {
        const QByteArray line = art.value(row - 1);
        for (int column = 1; column <= Glyph::kColumns; ++column)
            glyph.setLit(row, column, column <= line.size() && line[column - 1] == '#');
    }
    return glyph;
}

inline QByteArray artOf(const Glyph &glyph)
{
    QByteArray art;
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column)
            art += glyph.lit(row, column) ? '#' : '.';
        art += '\n';
    }
    return art;
}
