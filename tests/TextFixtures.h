// SPDX-License-Identifier: MIT
#pragma once

#include "GlyphArt.h"
#include "charset/CharacterSet.h"

// A small proportional font for texts set column by column: H four columns
// wide, I one, J three with a descender in the eighth row, K none (an empty
// character, as fonts store for unused codes). Codes 72..75.
inline CharacterSet narrowLetters()
{
    const auto narrow = [](const QList<QByteArray> &art, int width, quint8 eighthRow = Glyph::kDarkRow) {
        return Glyph(glyphFromArt(art).rowCodes(), eighthRow, width);
    };
    CharacterSet set;
    set.firstCode = 'H';
    set.glyphs = {narrow({"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}, 4),
                  narrow({"#", "#", "#", "#", "#", "#", "#"}, 1),
                  narrow({"..#", "..#", "..#", "..#", "..#", "#.#", ".#."}, 3, 0xEF),
                  narrow({}, 0)};
    return set;
}
