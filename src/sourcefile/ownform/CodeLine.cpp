// SPDX-License-Identifier: MIT
#include "sourcefile/ownform/CodeLine.h"

#include "sourcefile/notation/NumberForm.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace CodeLine {

namespace {

constexpr int kRowCodeDigits = 3;
constexpr int kHex = 16;
// Every lamp of the row lit: the bits that drive no lamp stay set.
constexpr int kFullRowCode = Glyph::kDarkRow & ~Glyph::kLampBits;

// 16 to the power 8 is 2 to the 32: from there on a digit no longer shows in
// a 32-bit value.
constexpr int kPlacesIn32Bits = 8;

QString withoutComment(const Glyph &glyph)
{
    QString line = u"DEFB "_s;
    for (int row = 1; row <= Glyph::kRows; ++row) {
        if (row > 1)
            line += u',';
        line += rowCodeText(glyph.rowCode(row));
    }
    return line;
}

} // namespace

QString rowCodeText(int code)
{
    const auto value = quint32(code);
    if (value >= 1u << (4 * kRowCodeDigits))
        return QString::number(value, kHex).toUpper() + u'H';
    // Every change of a character writes row codes twice (label and code
    // line): digit by digit, in one string, is far cheaper than number(),
    // toUpper() and rightJustified() each making a string of its own. For a
    // byte it is what formatNumber() writes in kCodeLineForm.
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const QChar text[] = {QChar(kDigits[(value >> 8) & 0xF]), QChar(kDigits[(value >> 4) & 0xF]),
                          QChar(kDigits[value & 0xF]), QChar(u'H')};
    return QString(text, std::size(text));
}

QString text(const Glyph &glyph) { return withoutComment(glyph) + u";0"; }

QByteArray body(const Glyph &glyph) { return withoutComment(glyph).toLatin1(); }

QByteArray lineOfCode(const Glyph &glyph, int code) { return body(glyph) + ';' + QByteArray::number(code); }

std::optional<Codes> parse(const QString &text)
{
    // This program's own form, "DEFB 0FFH,...;0" or with the character's
    // code as copied from the set window ("DEFB 0FFH,...;65"), or a row of a C table,
    // "{0xFF, ...},": seven codes, blanks allowed around the commas and the
    // whole line, no other radix.
    const auto lineOf = [](const QString &code, const QString &head, const QString &tail) {
        const QStringList codes(Glyph::kRows, code);
        return QRegularExpression(u"^" + head + codes.join(QStringLiteral("\\s*,\\s*")) + tail + u"$",
                                  QRegularExpression::CaseInsensitiveOption);
    };
    static const QRegularExpression defbLine = lineOf(u"(0[0-9A-F]{2}H)"_s, u"DEFB\\s+"_s, u"\\s*;\\d+"_s);
    static const QRegularExpression cLine = lineOf(u"(0x[0-9A-F]{1,2})"_s, u"\\{?\\s*"_s, u"\\s*,?\\s*\\}?\\s*,?"_s);
    const QString line = text.trimmed();
    QRegularExpressionMatch match = defbLine.match(line);
    if (!match.hasMatch())
        match = cLine.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    Codes codes{};
    for (int row = 1; row <= Glyph::kRows; ++row) {
        const auto number = SourceFile::parseNumber(match.capturedView(row).toLatin1());
        if (!number || number->value < kFullRowCode || number->value > Glyph::kDarkRow)
            return std::nullopt;
        codes[std::size_t(row - 1)] = number->value;
    }
    return codes;
}

Glyph glyphOf(const Codes &codes)
{
    Glyph::RowCodes rows{};
    std::transform(codes.begin(), codes.end(), rows.begin(), [](int code) { return quint8(code); });
    return Glyph(rows);
}

int hexTextValue(const QString &text)
{
    const qsizetype length = text.size();
    // Wraps like the 32-bit integer it stands for, never overflows.
    quint32 sum = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const qsizetype placesAfter = length - 1 - i;
        const int digit = SourceFile::digitValue(text.at(i).unicode(), kHex).value_or(0);
        if (digit == 0 || placesAfter >= kPlacesIn32Bits)
            continue;
        // The place value in floating point comes out a hair below the exact
        // power (255.99999999999994 for 16 squared): round, never truncate.
        const auto placeValue = quint32(std::lround(std::exp(double(placesAfter) * std::log(16.0))));
        sum += quint32(digit) * placeValue;
    }
    return int(sum);
}

} // namespace CodeLine
