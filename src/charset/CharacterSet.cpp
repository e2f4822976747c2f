// SPDX-License-Identifier: MIT
#include "charset/CharacterSet.h"

namespace {
constexpr int kLastPrintable = 126;
}

std::optional<char> CharacterSet::printableAscii(qsizetype index) const
{
    const int value = code(index);
    if (value < kAsciiFirst || value > kLastPrintable)
        return std::nullopt;
    return char(value);
}
