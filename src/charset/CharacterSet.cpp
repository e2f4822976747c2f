// SPDX-License-Identifier: MIT
#include "charset/CharacterSet.h"

#include <algorithm>

std::optional<char> CharacterSet::printableAscii(qsizetype index) const
{
    const int value = code(index);
    if (value < kAsciiFirst || value > kAsciiLastPrintable)
        return std::nullopt;
    return char(value);
}

qsizetype CharacterSet::eighthRowCount() const
{
    return std::count_if(glyphs.cbegin(), glyphs.cend(), [](const Glyph &glyph) { return glyph.usesEighthRow(); });
}
