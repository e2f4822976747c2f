// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <array>

// Hex digits as the readers of fonts meet them, a table lookup a byte: each
// byte's value as a digit, with the case of a letter digit beside it.
namespace HexDigits {

inline constexpr quint8 kNone = 0xFF;   // no hex digit
inline constexpr quint8 kValue = 0x0F;  // the digit's value
inline constexpr quint8 kUpper = 0x10;  // A..F
inline constexpr quint8 kLower = 0x20;  // a..f

inline constexpr std::array<quint8, 256> kTable = [] {
    std::array<quint8, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[std::size_t(c)] = c >= '0' && c <= '9' ? quint8(c - '0')
            : c >= 'a' && c <= 'f'                   ? quint8((c - 'a' + 10) | kLower)
            : c >= 'A' && c <= 'F'                   ? quint8((c - 'A' + 10) | kUpper)
                                                     : kNone;
    }
    return table;
}();

inline quint8 of(char c) { return kTable[uchar(c)]; }

} // namespace HexDigits
