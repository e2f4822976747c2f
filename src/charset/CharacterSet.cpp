// SPDX-License-Identifier: MIT
#include "charset/CharacterSet.h"

#include <algorithm>

// code(index) is firstCode plus index, so with firstCode 32 index 33 gives 65 and the character
// 'A', while index 95 gives 127 (DEL) and nothing.
std::optional<char> CharacterSet::printableAscii(qsizetype index) const
{
    const int value = code(index);
    if (value < kAsciiFirst || value > kAsciiLastPrintable)
        return std::nullopt;
    return char(value);
}

std::optional<QChar> CharacterSet::signOfCode(int code)
{
    constexpr int kNoBreakSpace = 0xA0;
    // The strict comparisons leave out the space (32) and the no-break space (0xA0), so 32, 127
    // and 128 to 160 all give nothing.
    const bool ascii = code > kAsciiFirst && code <= kAsciiLastPrintable;
    const bool latin1 = code > kNoBreakSpace && code <= kLastCode;
    if (!ascii && !latin1)
        return std::nullopt;
    return QChar(code);
}

std::optional<int> CharacterSet::codeOfCharacter(QChar character)
{
    // A typed '€' is U+20AC, past 255, so it has no code.
    if (character.unicode() > kLastCode)
        return std::nullopt;
    return int(character.unicode());
}

qsizetype CharacterSet::eighthRowCount() const
{
    return std::count_if(glyphs.cbegin(), glyphs.cend(), [](const Glyph &glyph) { return glyph.usesEighthRow(); });
}
