// SPDX-License-Identifier: MIT
#include "charset/CharacterSet.h"

std::optional<char> CharacterSet::printableAscii(qsizetype index) const
{
    const int value = code(index);
    if (value < kAsciiFirst || value > kAsciiLastPrintable)
        return std::nullopt;
    return char(value);
}
