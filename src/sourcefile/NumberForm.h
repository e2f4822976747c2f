// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// How one numeric operand of a DEFB line is written, so that a changed value
// goes back into the file the way its author wrote the old one.
struct NumberForm
{
    // Octal is C's 037; assemblers read a leading zero as decimal.
    enum class Radix { HexSuffix, HexDollar, HexZeroX, Decimal, BinaryPercent, BinaryZeroB, Octal };

    Radix radix = Radix::HexSuffix;
    bool upperDigits = true;  // the letters among hex digits
    bool upperMarker = true;  // the H of 0FFH, the x of 0xFF, the b of 0b101
    // Digits as written, markers and prefixes not counted (for octal, the
    // leading 0 is its marker). Decimal numbers keep 0 here unless written
    // with leading zeros: some assemblers read 010 as octal, so no zero is
    // added that the author did not write.
    int width = 3;

    friend bool operator==(const NumberForm &, const NumberForm &) = default;
};

// The form of the program's code line: 0FFH.
inline constexpr NumberForm kCodeLineForm{};

struct ParsedNumber
{
    // Saturates far above a byte: a value that large is refused anyway, and
    // a long run of digits must not overflow.
    int value = 0;
    NumberForm form;
    // Whether the hex digits held a letter that tells their case; without
    // one, form.upperDigits is a guess the caller may replace.
    bool digitCaseKnown = false;
};

namespace SourceFile {

// The value of one digit in base 2, 10 or 16 (either letter case), or nothing
// when c is no digit there.
std::optional<int> digitValue(char16_t c, int base);

// The operand as a number in one of the accepted forms (0FFH, $FF, 0xFF,
// 255, %11111111, 0b11111111), or nothing when it is not a plain number.
std::optional<ParsedNumber> parseNumber(QByteArrayView text);

// The same for an integer literal of C without its suffix (u, L): 0x1F or
// 0X1f, 037 (octal), 0b101, or decimal; nothing for anything else.
std::optional<ParsedNumber> parseCNumber(QByteArrayView text);

// The value in the given form, zero-padded to the form's width. A hex value
// with a trailing H gets a leading 0 when it would start with a letter, so
// that the assembler does not take it for a name.
QByteArray formatNumber(int value, const NumberForm &form);

} // namespace SourceFile
