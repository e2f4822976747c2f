// SPDX-License-Identifier: MIT
#include "sourcefile/tables/PackedFontScan.h"

#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/ScanText.h"

#include <algorithm>
#include <optional>

namespace PackedFontScan {

namespace {

using TableScanText::Text;

// The codes are one byte; the record's sizes are uint8_t, its offset uint16_t.
constexpr int kLastCode = 255;
constexpr int kLargestSize = 255;
constexpr int kLargestOffset = 0xFFFF;
// A cast before a pointer in the struct, "(const uint8_t *)", is short.
constexpr qsizetype kLongestCast = 64;

bool isSuffix(char c) { return c == 'u' || c == 'U' || c == 'l' || c == 'L'; }

// A C integer literal at p with an optional minus before it, or nothing.
std::optional<SignedPlace> signedNumberAt(const Text &text, qsizetype p)
{
    SignedPlace number;
    number.start = p;
    const bool minus = text.at(p) == '-';
    if (minus)
        ++p;
    const qsizetype end = text.identifierEnd(p);
    qsizetype digitsEnd = end;
    while (digitsEnd > p + 1 && isSuffix(text.at(digitsEnd - 1)))
        --digitsEnd;
    if (text.at(p) < '0' || text.at(p) > '9')
        return std::nullopt;
    const std::optional<ParsedNumber> parsed = SourceFile::parseCNumber(text.view(p, digitsEnd));
    if (!parsed)
        return std::nullopt;
    number.literal = NumberPlace{p, digitsEnd - p, end - digitsEnd, parsed->form};
    number.value = minus ? -parsed->value : parsed->value;
    return number;
}

// A name the struct points to, "(uint8_t *)TinyBitmaps" or "TinyBitmaps",
// at p; its end is given in end.
std::optional<QByteArrayView> pointerAt(const Text &text, qsizetype p, qsizetype &end)
{
    if (text.at(p) == '(') {
        const qsizetype found = text.view(p, std::min(text.n, p + kLongestCast)).indexOf(')');
        if (found < 0)
            return std::nullopt;
        const qsizetype close = p + found;
        const QByteArrayView cast = text.view(p + 1, close);
        if (!cast.contains('*'))
            return std::nullopt;
        for (const char c : cast) {
            if (!Lexing::isIdentifierChar(c) && c != '*' && !TableScanText::isCSpace(c))
                return std::nullopt;
        }
        p = text.skipCSpace(close + 1);
    }
    end = text.identifierEnd(p);
    if (end == p || (text.at(p) >= '0' && text.at(p) <= '9'))
        return std::nullopt;
    return text.view(p, end);
}

// p after a token: past the blanks and comments to the next one, which must be c.
bool expect(const Text &text, qsizetype &p, char c)
{
    p = text.skipCSpace(p, true);
    if (text.at(p) != c)
        return false;
    p = text.skipCSpace(p + 1, true);
    return true;
}

// The struct's initializer at the brace p: two pointers and three numbers.
struct FontStruct
{
    QByteArrayView bitmaps;
    QByteArrayView glyphs;
    std::array<int, 3> numbers{};  // first, last, line height
};

std::optional<FontStruct> fontStructAt(const Text &text, qsizetype p)
{
    FontStruct font;
    p = text.skipCSpace(p + 1, true);
    qsizetype end = 0;
    const auto bitmaps = pointerAt(text, p, end);
    p = end;
    if (!bitmaps || !expect(text, p, ','))
        return std::nullopt;
    const auto glyphs = pointerAt(text, p, end);
    p = end;
    if (!glyphs || !expect(text, p, ','))
        return std::nullopt;
    for (qsizetype i = 0; i < qsizetype(font.numbers.size()); ++i) {
        const std::optional<SignedPlace> number = signedNumberAt(text, p);
        if (!number)
            return std::nullopt;
        font.numbers[i] = number->value;
        p = number->literal.literalEnd();
        if (i + 1 < qsizetype(font.numbers.size()) && !expect(text, p, ','))
            return std::nullopt;
    }
    p = text.skipCSpace(p, true);
    if (text.at(p) == ',')
        p = text.skipCSpace(p + 1, true);
    if (text.at(p) != '}')
        return std::nullopt;
    font.bitmaps = *bitmaps;
    font.glyphs = *glyphs;
    return font;
}

// The opening brace of the initializer of the array name: "name[] PROGMEM = {".
qsizetype arrayInitializer(const Text &text, QByteArrayView name)
{
    const QByteArrayView all(text.d, text.n);
    for (qsizetype at = all.indexOf(name); at >= 0; at = all.indexOf(name, at + 1)) {
        const bool inLongerName = (at > 0 && Lexing::isIdentifierChar(text.at(at - 1)))
                                  || Lexing::isIdentifierChar(text.at(at + name.size()));
        if (inLongerName)
            continue;
        qsizetype p = text.skipCSpace(at + name.size());
        if (text.at(p) != '[')
            continue;
        p = all.indexOf(']', p);
        if (p < 0)
            return -1;
        p = text.skipCSpace(p + 1);
        // Attributes such as PROGMEM before the '='.
        while (Lexing::isIdentifierChar(text.at(p)))
            p = text.skipCSpace(text.identifierEnd(p));
        if (text.at(p) != '=')
            continue;
        p = text.skipCSpace(p + 1);
        return text.at(p) == '{' ? p : -1;
    }
    return -1;
}

// The records of the array whose initializer opens at brace; nothing where
// anything but records of six numbers stands in it (a preprocessor line too).
std::optional<QList<GlyphRecord>> recordsAt(const Text &text, qsizetype brace)
{
    QList<GlyphRecord> records;
    qsizetype p = text.skipCSpace(brace + 1, true);
    while (text.at(p) == '{') {
        GlyphRecord record;
        p = text.skipCSpace(p + 1, true);
        for (int field = 0; field < kFields; ++field) {
            const std::optional<SignedPlace> number = signedNumberAt(text, p);
            if (!number)
                return std::nullopt;
            record.fields[field] = *number;
            p = number->literal.literalEnd();
            if (field + 1 < kFields && !expect(text, p, ','))
                return std::nullopt;
        }
        p = text.skipCSpace(p, true);
        if (text.at(p) != '}')
            return std::nullopt;
        records.append(record);
        p = text.skipCSpace(p + 1, true);
        if (text.at(p) == ',')
            p = text.skipCSpace(p + 1, true);
    }
    if (text.at(p) != '}')
        return std::nullopt;
    return records;
}

// Whether the records hold a pixel picture of the bitmap array of size bytes:
// one for every code, each inside the array, in order, no two sharing a byte,
// and some pixels at all.
bool recordsFit(const QList<GlyphRecord> &records, const FontStruct &font, qsizetype size)
{
    const auto [first, last, lineHeight] = font.numbers;
    if (first < 0 || last < first || last > kLastCode || lineHeight <= 0 || lineHeight > kLargestSize
        || records.size() != last - first + 1)
        return false;
    qsizetype next = 0;
    bool pixels = false;
    for (const GlyphRecord &record : records) {
        const int offset = record.value(BitmapOffset);
        const int width = record.value(Width);
        const int height = record.value(Height);
        if (offset < next || offset > kLargestOffset || width < 0 || width > kLargestSize || height < 0
            || height > kLargestSize || record.value(XAdvance) < 0 || record.value(XAdvance) > kLargestSize)
            return false;
        next = offset + record.byteCount();
        if (next > size)
            return false;
        pixels = pixels || record.byteCount() > 0;
    }
    return pixels;
}

} // namespace

QList<PackedFont> find(const QByteArray &bytes, const FoundTables &tables)
{
    QList<PackedFont> fonts;
    if (tables.isEmpty())
        return fonts;
    const Text text(bytes.constData(), bytes.size());
    for (qsizetype p = bytes.indexOf('{'); p >= 0; p = bytes.indexOf('{', p + 1)) {
        const std::optional<FontStruct> font = fontStructAt(text, p);
        if (!font)
            continue;
        const qsizetype bitmapTable = tables.indexOf(QString::fromUtf8(font->bitmaps));
        if (bitmapTable < 0)
            continue;
        const ByteTable bitmaps = tables.table(bitmapTable);
        if (bitmaps.kind() != ByteTable::Kind::CArray || bitmaps.oddValue() || !bitmaps.inBuild()
            || bitmaps.hasPreprocessorLines())
            continue;
        const qsizetype brace = arrayInitializer(text, font->glyphs);
        if (brace < 0)
            continue;
        std::optional<QList<GlyphRecord>> records = recordsAt(text, brace);
        if (!records || !recordsFit(*records, *font, bitmaps.size()))
            continue;
        PackedFont found;
        found.bitmapTable = bitmapTable;
        found.glyphsName = QString::fromUtf8(font->glyphs);
        found.first = font->numbers[0];
        found.last = font->numbers[1];
        found.lineHeight = font->numbers[2];
        found.glyphs = std::move(*records);
        fonts.append(std::move(found));
    }
    return fonts;
}

} // namespace PackedFontScan
