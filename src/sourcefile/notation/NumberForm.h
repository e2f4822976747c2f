// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/HexDigits.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// How one numeric operand of a DEFB line is written, so that a changed value
// goes back into the file the way its author wrote the old one.
struct NumberForm
{
    // Octal is C's 037; assemblers read a leading zero as decimal.
    // BinaryB is Arduino's B00101: a macro of binary.h for every binary
    // number up to eight digits, which sketches and their fonts use.
    // HexEscape is the \x7e of a Python byte string. PicHex, PicBinary and
    // PicDecimal are MPASM's H'7E', B'01111110' and D'126' (the marker in
    // either case), DecimalDot its .126.
    enum class Radix {
        HexSuffix, HexDollar, HexZeroX, Decimal, BinaryPercent, BinaryZeroB, Octal, BinaryB, HexEscape,
        PicHex, PicBinary, PicDecimal, DecimalDot
    };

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

inline constexpr int kHexBase = 16;
inline constexpr int kDecimalBase = 10;
inline constexpr int kBinaryBase = 2;

// Where an operand's digits are and in which radix, told by its prefix or
// suffix: 0FFH, $FF, 0xFF, %11111111, 0b11111111, H'FF', B'11111111',
// D'255', .255, or else decimal. The one
// place of those rules, for parseNumber() and byteValue().
struct NumberSyntax
{
    NumberForm::Radix radix = NumberForm::Radix::Decimal;
    int base = kDecimalBase;
    QByteArrayView digits;
    bool upperMarker = true;
};

inline NumberSyntax numberSyntax(QByteArrayView text)
{
    using Radix = NumberForm::Radix;
    if (text.isEmpty())
        return {Radix::Decimal, kDecimalBase, text, true};
    const char first = text.front();
    const char last = text.back();
    // 0FFH: must start with a decimal digit, or it would be a name.
    if ((last == 'h' || last == 'H') && first >= '0' && first <= '9')
        return {Radix::HexSuffix, kHexBase, text.chopped(1), last == 'H'};
    if (first == '$')
        return {Radix::HexDollar, kHexBase, text.sliced(1), true};
    // MPASM's H'7E', B'01111110', D'126' and .126.
    if (text.size() > 3 && text[1] == '\'' && last == '\'') {
        const QByteArrayView digits = text.sliced(2, text.size() - 3);
        const bool upper = first >= 'A' && first <= 'Z';
        switch (first | 0x20) {
        case 'h':
            return {Radix::PicHex, kHexBase, digits, upper};
        case 'b':
            return {Radix::PicBinary, kBinaryBase, digits, upper};
        case 'd':
            return {Radix::PicDecimal, kDecimalBase, digits, upper};
        default:
            break;
        }
    }
    if (first == '.' && text.size() > 1)
        return {Radix::DecimalDot, kDecimalBase, text.sliced(1), true};
    if (first == '%')
        return {Radix::BinaryPercent, kBinaryBase, text.sliced(1), true};
    if (text.size() > 2 && first == '0') {
        const char marker = text[1];
        if (marker == 'x' || marker == 'X')
            return {Radix::HexZeroX, kHexBase, text.sliced(2), marker == 'X'};
        if (marker == 'b' || marker == 'B')
            return {Radix::BinaryZeroB, kBinaryBase, text.sliced(2), marker == 'B'};
    }
    return {Radix::Decimal, kDecimalBase, text, true};
}

// The digit's value in base, or base itself when c is no digit there.
constexpr int digitIn(char16_t c, int base)
{
    const int value = c < 0x100 ? HexDigits::valueOf(char(c)) : base;
    return value < base ? value : base;
}

// The value parseNumber() reads when it is a byte (0..255), or -1 when text
// is no plain number or a larger one: asked of every operand of a file as
// it is opened, so without the form and where it can be inlined.
inline int byteValue(QByteArrayView text)
{
    const NumberSyntax syntax = numberSyntax(text);
    // The base known when compiled: a shift or a short multiplication per digit.
    const auto value = [&syntax]<int base>() {
        constexpr int kLargestByte = 0xFF;
        if (syntax.digits.isEmpty())
            return -1;
        int value = 0;
        for (const char c : syntax.digits) {
            const int digit = HexDigits::valueOf(c);
            if (digit >= base)
                return -1;
            value = value * base + digit;
            if (value > kLargestByte)
                return -1;
        }
        return value;
    };
    switch (syntax.base) {
    case kHexBase:
        return value.template operator()<kHexBase>();
    case kBinaryBase:
        return value.template operator()<kBinaryBase>();
    default:
        return value.template operator()<kDecimalBase>();
    }
}

// The value of one digit in base 2, 10 or 16 (either letter case), or nothing
// when c is no digit there.
std::optional<int> digitValue(char16_t c, int base);

// The operand as a number in one of the accepted forms (0FFH, $FF, 0xFF,
// 255, %11111111, 0b11111111), or nothing when it is not a plain number.
std::optional<ParsedNumber> parseNumber(QByteArrayView text);

// The same for an integer literal of C without its suffix (u, L): 0x1F or
// 0X1f, 037 (octal), 0b101, Arduino's B101, or decimal; nothing for
// anything else.
std::optional<ParsedNumber> parseCNumber(QByteArrayView text);

// The same for a number of a Python table: a \x escape of a byte string
// (\x7e, two digits), else a literal as parseCNumber() reads it.
std::optional<ParsedNumber> parsePythonNumber(QByteArrayView text);

// The value of a character literal of C, quotes included: 'F', ' ', '\x41',
// '\101', '\n', '\''; nothing for one of more than a byte (a UTF-8 letter,
// 'ab') or one left open. The form it gives is no form to write in: a new
// value is written as the table's other numbers are.
std::optional<ParsedNumber> parseCCharacter(QByteArrayView text);

// The value in the given form, zero-padded to the form's width. A hex value
// with a trailing H gets a leading 0 when it would start with a letter, so
// that the assembler does not take it for a name.
QByteArray formatNumber(int value, const NumberForm &form);

} // namespace SourceFile
