// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/HexDigits.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <utility>

// The bytes of source text as every form's reader sees them: which bytes are
// blanks, which words are data directives, and the quick readers
// of the numbers nearly every font is written with. Every line of a file
// passes through these as it is opened, so they are inline and mostly one
// table lookup a byte.

namespace Lexing {

// What a byte is to the readers, bits to be tested together.
enum ByteClass : quint16 {
    // Space, tab and carriage return: what stands between the words of a
    // line in every form. A carriage return counts: a last line may end in
    // one without its line feed, and a CR LF line's body is read alike.
    Blank = 1 << 0,
    // Form feed and vertical tab, which C counts as white space too. The
    // table scan reads them as blanks in C and assembler alike, one scan
    // reading both; the own form, BDF and the table editor do not, and a
    // line holding one is not theirs to read as data.
    PageBreak = 1 << 1,
    Newline = 1 << 2,
    Comma = 1 << 3,
    Semicolon = 1 << 4,
    Colon = 1 << 5,
    // Neither a letter, a digit, _ nor a dot: where a C integer literal,
    // suffix included, ends.
    EndsCLiteral = 1 << 6,
};

// C's white space within a line, and with the newline.
inline constexpr quint16 kCBlank = Blank | PageBreak;
inline constexpr quint16 kCSpace = kCBlank | Newline;

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isIdentifierChar(char c) { return isDigit(c) || isLetter(c) || c == '_'; }

inline constexpr std::array<quint16, 256> kClasses = [] {
    std::array<quint16, 256> table{};
    for (const char c : {' ', '\t', '\r'})
        table[uchar(c)] |= Blank;
    for (const char c : {'\f', '\v'})
        table[uchar(c)] |= PageBreak;
    table[uchar('\n')] |= Newline;
    table[uchar(',')] |= Comma;
    table[uchar(';')] |= Semicolon;
    table[uchar(':')] |= Colon;
    for (int c = 0; c < 256; ++c) {
        if (!isIdentifierChar(char(c)) && c != '.')
            table[std::size_t(c)] |= EndsCLiteral;
    }
    return table;
}();

// Whether c is of any of the classes.
constexpr bool is(char c, quint16 classes) { return (kClasses[uchar(c)] & classes) != 0; }
constexpr bool isBlank(char c) { return is(c, Blank); }
constexpr bool isCBlank(char c) { return is(c, kCBlank); }
constexpr bool isCSpace(char c) { return is(c, kCSpace); }

// Whether word is directive, whose letters are capitals, in any letter
// case: by hand rather than through a general case-insensitive comparison,
// as it is asked of every word that could be a directive. Clearing bit 5
// makes a small letter a capital and leaves only the letter itself on it.
template<std::size_t N, std::size_t... I>
Q_ALWAYS_INLINE bool sameWord(QByteArrayView word, const char (&directive)[N], std::index_sequence<I...>)
{
    constexpr char kCaseBit = 0x20;
    return ((directive[I] == '.' ? word[I] == '.' : char(word[I] & ~kCaseBit) == directive[I]) && ...);
}

// The directive's length is known when compiled: a comparison a letter,
// with no loop.
template<std::size_t N>
Q_ALWAYS_INLINE bool sameWord(QByteArrayView word, const char (&directive)[N])
{
    return sameWord(word, directive, std::make_index_sequence<N - 1>());
}

// The two readers of assembler data accept different directives. The
// program's own form is a firmware source of DEFB or DB lines, one a
// character: a file of .byte lines is a table, read in the layout the user
// chooses. Each length is compared with its one directive alone.

// DEFB or DB: a character line of the own form.
Q_ALWAYS_INLINE bool isCharacterDirective(QByteArrayView word)
{
    switch (word.size()) {
    case 2:
        return sameWord(word, "DB");
    case 4:
        return sameWord(word, "DEFB");
    default:
        return false;
    }
}

// DB, DEFB, .DB or .BYTE: a line of a table of byte values in any
// assembler's notation.
Q_ALWAYS_INLINE bool isByteDirective(QByteArrayView word)
{
    switch (word.size()) {
    case 3:
        return sameWord(word, ".DB");
    case 5:
        return sameWord(word, ".BYTE");
    default:
        return isCharacterDirective(word);
    }
}

// The forms nearly every font is written in, read without the general
// parsers: one or two hex digits after 0x (C and assembler), $ (assembler)
// or before H (assembler, up to three with a leading digit), or a decimal
// of up to three digits. What they read is what SourceFile::parseCNumber()
// and parseNumber() read; anything else has length 0 and goes to them.
struct QuickNumber
{
    qsizetype length = 0;
    int value = 0;
    quint8 digitCase = 0;  // of the first letter: 1 for capitals, 2 for small letters
};

// The case of the first letter of two hex digits (HexDigits::of()), as
// QuickNumber::digitCase holds it.
constexpr quint8 firstCase(quint8 high, quint8 low)
{
    const quint8 highCase = high >> HexDigits::kCaseShift;
    return highCase != 0 ? highCase : quint8(low >> HexDigits::kCaseShift);
}

// Up to most hex digits from d on, of left bytes: the number's length
// grows by each, its value and the case of its first letter follow.
Q_ALWAYS_INLINE void readHexDigits(const char *d, qsizetype left, qsizetype most, QuickNumber &number)
{
    for (qsizetype i = 0; i < most && i < left; ++i) {
        const quint8 digit = HexDigits::of(d[i]);
        if (digit == HexDigits::kNone)
            return;
        number.value = number.value * 16 + (digit & HexDigits::kValue);
        if (number.digitCase == 0)
            number.digitCase = digit >> HexDigits::kCaseShift;
        ++number.length;
    }
}

Q_ALWAYS_INLINE void readDecimalDigits(const char *d, qsizetype left, qsizetype most, QuickNumber &number)
{
    for (qsizetype i = 0; i < most && i < left && isDigit(d[i]); ++i) {
        number.value = number.value * 10 + (d[i] - '0');
        ++number.length;
    }
}

// Whether the number read from d on, of left bytes, ends where it was
// read: at a byte of the classes that end it, or at the end of the text.
Q_ALWAYS_INLINE bool endsThere(const char *d, qsizetype left, const QuickNumber &number, quint16 end)
{
    return number.length >= left || is(d[number.length], end);
}

// One or two hex digits after a prefix of so many bytes ($, 0x), ending at
// a byte of the classes that end the number.
Q_ALWAYS_INLINE QuickNumber prefixedHex(const char *d, qsizetype left, qsizetype prefix, quint16 end)
{
    QuickNumber number;
    // Two digits and something after them, as in most fonts: in one go.
    if (left > prefix + 2) {
        const quint8 high = HexDigits::of(d[prefix]);
        const quint8 low = HexDigits::of(d[prefix + 1]);
        if (high != HexDigits::kNone && low != HexDigits::kNone && is(d[prefix + 2], end)) {
            number.length = prefix + 2;
            number.value = (high & HexDigits::kValue) << 4 | (low & HexDigits::kValue);
            number.digitCase = firstCase(high, low);
            return number;
        }
    }
    readHexDigits(d + prefix, left - prefix, 2, number);
    if (number.length == 0)
        return {};
    number.length += prefix;
    return endsThere(d, left, number, end) ? number : QuickNumber{};
}

// A C literal at d, which holds a digit: 0x with one or two hex digits, a
// lone 0, or a decimal of up to three digits, with no suffix.
Q_ALWAYS_INLINE QuickNumber quickCLiteral(const char *d, qsizetype left)
{
    QuickNumber number;
    if (d[0] != '0')
        readDecimalDigits(d, left, 3, number);
    else if (left >= 3 && (d[1] | 0x20) == 'x')
        return prefixedHex(d, left, 2, EndsCLiteral);
    else
        number.length = 1;  // 0, which parseCNumber() reads as decimal
    return endsThere(d, left, number, EndsCLiteral) ? number : QuickNumber{};
}

// An assembler operand at d, of left bytes: $ or 0x with one or two hex
// digits, a digit and up to two more hex digits before H, or a decimal of
// up to three digits; each followed by a byte of the classes end or the end.
Q_ALWAYS_INLINE QuickNumber quickOperand(const char *d, qsizetype left, quint16 end)
{
    QuickNumber number;
    // "0FFH" and something after it, as this program writes and most
    // assembler fonts are: in one go, asked first.
    if (left > 4 && d[0] == '0' && (d[3] | 0x20) == 'h' && is(d[4], end)) {
        const quint8 high = HexDigits::of(d[1]);
        const quint8 low = HexDigits::of(d[2]);
        if (high != HexDigits::kNone && low != HexDigits::kNone) {
            number.length = 4;
            number.value = (high & HexDigits::kValue) << 4 | (low & HexDigits::kValue);
            number.digitCase = firstCase(high, low);
            return number;
        }
    }
    if (left == 0)
        return {};
    if (d[0] == '$')
        return prefixedHex(d, left, 1, end);
    if (d[0] == '0' && left >= 3 && (d[1] | 0x20) == 'x')
        return prefixedHex(d, left, 2, end);
    if (!isDigit(d[0]))
        return {};
    readHexDigits(d, left, 3, number);
    if (number.length < left && (d[number.length] | 0x20) == 'h') {
        ++number.length;
    } else {
        // No H: the digits must be decimal.
        number = {};
        readDecimalDigits(d, left, 3, number);
    }
    return endsThere(d, left, number, end) ? number : QuickNumber{};
}

} // namespace Lexing
