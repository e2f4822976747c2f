// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <array>

// Hex digits as the readers of fonts meet them, a table lookup a byte: each
// byte's value as a digit, with the case of a letter digit beside it. The one
// table of them, for the quick readers (Lexing.h) and the general parsers
// (NumberForm.h) alike.
namespace HexDigits {

inline constexpr quint8 kNone = 0xFF;   // no hex digit
inline constexpr quint8 kValue = 0x0F;  // the digit's value
inline constexpr quint8 kUpper = 0x10;  // A..F
inline constexpr quint8 kLower = 0x20;  // a..f
inline constexpr int kCaseShift = 4;    // kUpper and kLower shifted down: 1 and 2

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

constexpr quint8 of(char c) { return kTable[uchar(c)]; }

// The digit's value, or 16 or more when c is none: for readers that ask
// "value < base" of every digit, in any base up to 16. Without its case
// bits kNone stays far above 16.
constexpr int valueOf(char c) { return of(c) & ~(kUpper | kLower); }

} // namespace HexDigits
