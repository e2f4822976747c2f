// SPDX-License-Identifier: MIT
#include "sourcefile/notation/NumberForm.h"

#include <QStringBuilder>
#include <QtGlobal>

namespace {

using SourceFile::kBinaryBase;
using SourceFile::kDecimalBase;
using SourceFile::kHexBase;
constexpr int kOctal = 8;
// The cap keeps value * base + digit within int even for base 16, since 2^20 · 16 + 15 is far
// below int's limit.
constexpr int kSaturated = 1 << 20;
// binary.h defines B0 to B11111111 and nothing longer.
constexpr qsizetype kMostArduinoDigits = 8;

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The digits alone, all of them valid in base; fills value, width and case.
std::optional<ParsedNumber> parseDigits(QByteArrayView digits, int base, NumberForm form)
{
    // An empty run is no number, so a bare $ or % is refused.
    if (digits.isEmpty())
        return std::nullopt;
    ParsedNumber number;
    for (const char c : digits) {
        const int digit = SourceFile::digitIn(char16_t(uchar(c)), base);
        // digitIn() returns base itself for a byte that is no digit there, so one stray byte
        // refuses the whole operand.
        if (digit == base)
            return std::nullopt;
        // A long run saturates instead of overflowing: decimal 99999999 stops at 1048576.
        number.value = qMin(number.value * base + digit, kSaturated);
        // Only the first letter digit sets the case. A run of 0..9 alone leaves the marker's case
        // and digitCaseKnown false.
        if (!number.digitCaseKnown && c > '9') {
            number.digitCaseKnown = true;
            form.upperDigits = isUpper(c);
        }
    }
    // Width counts every digit written, leading zeros included: 0x0F gives 2.
    form.width = int(digits.size());
    number.form = form;
    return number;
}

NumberForm formOf(NumberForm::Radix radix, bool upperMarker)
{
    NumberForm form;
    form.radix = radix;
    form.upperMarker = upperMarker;
    // Until a letter digit says otherwise, digits follow the marker's case.
    form.upperDigits = upperMarker;
    return form;
}

} // namespace

namespace SourceFile {

std::optional<int> digitValue(char16_t c, int base)
{
    const int value = digitIn(c, base);
    return value < base ? std::optional<int>(value) : std::nullopt;
}

std::optional<ParsedNumber> parseNumber(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const NumberSyntax syntax = numberSyntax(text);
    auto number = parseDigits(syntax.digits, syntax.base, formOf(syntax.radix, syntax.upperMarker));
    // Decimal keeps its width only when the author padded it with zeros.
    const bool decimal = syntax.base == kDecimalBase;
    // The test is on the base, so D'126' and .126 lose their width as plain decimals do. 007 keeps
    // width 3, while 7 gets 0.
    if (number && decimal && syntax.digits.front() != '0')
        number->form.width = 0;
    return number;
}

std::optional<ParsedNumber> parseCNumber(QByteArrayView text)
{
    using Radix = NumberForm::Radix;
    // Arduino's B takes one to eight binary digits: B00101 reads as 5 with width 5. A longer B
    // word is refused below, as B is no digit.
    if (text.size() > 1 && text.size() <= 1 + kMostArduinoDigits && text.front() == 'B')
        return parseDigits(text.sliced(1), kBinaryBase, formOf(Radix::BinaryB, true));
    if (text.isEmpty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    if (text.size() > 2 && text.front() == '0') {
        const char marker = text[1];
        if (marker == 'x' || marker == 'X')
            return parseDigits(text.sliced(2), kHexBase, formOf(Radix::HexZeroX, isUpper(marker)));
        if (marker == 'b' || marker == 'B')
            return parseDigits(text.sliced(2), kBinaryBase, formOf(Radix::BinaryZeroB, isUpper(marker)));
    }
    // A leading 0 with more digits is C octal, so 037 is 31 and 08 is refused. A lone 0 falls
    // through as decimal.
    if (text.size() > 1 && text.front() == '0')
        return parseDigits(text.sliced(1), kOctal, formOf(Radix::Octal, true));
    auto number = parseDigits(text, kDecimalBase, formOf(Radix::Decimal, true));
    // C decimals never carry a padding width, as any leading zero already made them octal above.
    if (number)
        number->form.width = 0;
    return number;
}

std::optional<ParsedNumber> parsePythonNumber(QByteArrayView text)
{
    constexpr qsizetype kEscapeLength = 4;
    if (!text.startsWith("\\x"))
        return parseCNumber(text);
    // A \x escape must hold exactly two hex digits, as in \x7e.
    if (text.size() != kEscapeLength)
        return std::nullopt;
    return parseDigits(text.sliced(2), kHexBase, formOf(NumberForm::Radix::HexEscape, false));
}

std::optional<ParsedNumber> parseCCharacter(QByteArrayView text)
{
    constexpr qsizetype kQuotes = 2;
    constexpr int kLargestByte = 0xFF;
    // At least one byte must stand between the quotes, so '' is refused.
    if (text.size() <= kQuotes || text.front() != '\'' || text.back() != '\'')
        return std::nullopt;
    const QByteArrayView inside = text.sliced(1, text.size() - kQuotes);
    ParsedNumber number;
    if (inside.front() != '\\') {
        // One byte, and that a plain ASCII one: the compiler's value of a
        // UTF-8 letter depends on its options.
        if (inside.size() != 1 || uchar(inside.front()) >= 0x80 || inside.front() == '\'')
            return std::nullopt;
        number.value = uchar(inside.front());
        return number;
    }
    const QByteArrayView escape = inside.sliced(1);
    if (escape.isEmpty())
        return std::nullopt;
    // This holds pairs of an escape letter and the byte it stands for. The loop reads only the
    // even positions, so \n finds n and gives 10.
    static constexpr QByteArrayView kSimple = "n\nt\tr\ra\ab\bf\fv\v\\\\''\"\"??";
    if (escape.size() == 1) {
        for (qsizetype i = 0; i < kSimple.size(); i += 2) {
            if (kSimple[i] == escape.front()) {
                number.value = uchar(kSimple[i + 1]);
                return number;
            }
        }
    }
    std::optional<ParsedNumber> digits;
    // \x takes any run of hex digits, and other escapes take one to three octal digits. A longer
    // octal escape leaves digits empty and is refused.
    if (escape.front() == 'x')
        digits = parseDigits(escape.sliced(1), kHexBase, {});
    else if (escape.size() <= 3)
        digits = parseDigits(escape, kOctal, {});
    // Values beyond a byte are refused: \777 is 511 and \x100 is 256.
    if (!digits || digits->value > kLargestByte)
        return std::nullopt;
    number.value = digits->value;
    return number;
}

QByteArray formatNumber(int value, const NumberForm &form)
{
    using Radix = NumberForm::Radix;
    const auto padded = [&form](QByteArray digits) {
        // Padding only lengthens, so digits longer than the width are kept whole.
        return digits.rightJustified(qMax(qsizetype(form.width), digits.size()), '0');
    };
    const auto hexDigits = [&form, &padded, value] {
        const QByteArray digits = padded(QByteArray::number(value, kHexBase));
        return form.upperDigits ? digits.toUpper() : digits;
    };
    switch (form.radix) {
    case Radix::HexSuffix: {
        QByteArray digits = hexDigits();
        // 255 with width 2 becomes FF, then 0FF, so the suffix form reads 0FFH. The added 0 goes
        // beyond the width.
        if (digits.front() > '9')
            digits.prepend('0');
        return digits + (form.upperMarker ? 'H' : 'h');
    }
    case Radix::HexDollar:
        return '$' + hexDigits();
    case Radix::HexZeroX:
        return QByteArray(form.upperMarker ? "0X" : "0x") + hexDigits();
    case Radix::Decimal:
        return padded(QByteArray::number(value));
    case Radix::BinaryPercent:
        return '%' + padded(QByteArray::number(value, kBinaryBase));
    case Radix::BinaryZeroB:
        return QByteArray(form.upperMarker ? "0B" : "0b") + padded(QByteArray::number(value, kBinaryBase));
    case Radix::Octal:
        // The octal marker 0 stands outside the width: 31 with width 2 gives 037.
        return '0' + padded(QByteArray::number(value, kOctal));
    case Radix::BinaryB:
        return 'B' + padded(QByteArray::number(value, kBinaryBase));
    case Radix::HexEscape:
        return "\\x" + hexDigits();
    case Radix::PicHex:
        // The quote is joined to a QByteArray before the marker, since char + char would add their
        // codes as integers. 126 in upper PicHex with width 2 gives H'7E'.
        return (form.upperMarker ? 'H' : 'h') + ('\'' + hexDigits()) + '\'';
    case Radix::PicBinary:
        return (form.upperMarker ? 'B' : 'b') + ('\'' + padded(QByteArray::number(value, kBinaryBase))) + '\'';
    case Radix::PicDecimal:
        return (form.upperMarker ? 'D' : 'd') + ('\'' + padded(QByteArray::number(value))) + '\'';
    case Radix::DecimalDot:
        return '.' + padded(QByteArray::number(value));
    }
    // Every Radix returns inside the switch, and this marks falling out of it as impossible.
    Q_UNREACHABLE();
}

} // namespace SourceFile
