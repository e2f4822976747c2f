// SPDX-License-Identifier: MIT
#include "sourcefile/bdf/BdfParser.h"

#include "sourcefile/bdf/BdfTokens.h"
#include "sourcefile/notation/HexDigits.h"

#include <algorithm>
#include <limits>

using namespace BdfTokens;

namespace {

constexpr int kHex = 16;
// A bitmap row of more digits than this is no row of a small glyph.
constexpr int kMaxDigits = 8;
// The fewest digits before the first row: enough for any width.
constexpr int kNoRows = std::numeric_limits<int>::max();

Q_NEVER_INLINE std::optional<int> integerByQt(QByteArrayView word)
{
    bool ok = false;
    const int value = word.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A decimal as QByteArrayView::toInt() reads it. The plain ones, a few
// digits with or without a minus, are read here, as there are several on
// every glyph's lines; anything else is left to Qt.
Q_ALWAYS_INLINE std::optional<int> integer(QByteArrayView word)
{
    constexpr qsizetype kPlainDigits = 9;  // far from overflowing an int
    const bool minus = !word.isEmpty() && word[0] == '-';
    const qsizetype digits = word.size() - (minus ? 1 : 0);
    if (digits >= 1 && digits <= kPlainDigits) {
        int value = 0;
        bool plain = true;
        for (qsizetype i = minus ? 1 : 0; plain && i < word.size(); ++i) {
            plain = Lexing::isDigit(word[i]);
            value = value * 10 + (word[i] - '0');
        }
        if (plain)
            return minus ? -value : value;
    }
    return integerByQt(word);
}

// The box after the keyword (BBX, FONTBOUNDINGBOX), when it has four
// values and each is a number.
template<std::size_t N>
std::optional<BdfBox> boxAfter(QByteArrayView words, const char (&keyword)[N])
{
    const Words values = valuesAfter(words, keyword);
    if (values.size() != 4)
        return std::nullopt;
    const auto width = integer(values[0]);
    const auto height = integer(values[1]);
    const auto x = integer(values[2]);
    const auto y = integer(values[3]);
    if (!width || !height || !x || !y)
        return std::nullopt;
    return BdfBox{*width, *height, *x, *y};
}

// A plain number at *p, as integer() reads it without Qt, followed by the
// byte end: its value, with *p moved past that byte.
Q_ALWAYS_INLINE std::optional<int> plainNumberAt(QByteArrayView text, qsizetype *p, char end)
{
    constexpr qsizetype kPlainDigits = 9;
    const char *d = text.data();
    const qsizetype n = text.size();
    qsizetype i = *p;
    const bool minus = i < n && d[i] == '-';
    if (minus)
        ++i;
    const qsizetype first = i;
    // Unsigned, so that too many digits wrap rather than overflow before
    // they are counted.
    quint32 value = 0;
    for (; i < n && Lexing::isDigit(d[i]); ++i)
        value = value * 10 + quint32(d[i] - '0');
    if (i == first || i - first > kPlainDigits || i >= n || d[i] != end)
        return std::nullopt;
    *p = i + 1;
    return minus ? -int(value) : int(value);
}

// A bitmap row of nothing but hex digits between blanks, as nearly every
// row is, from p on to the end of its line (a newline, which *next is set
// past, or the end of the text): read here, without Qt's number parsing
// and without looking for the line's end first. Nothing for any other line.
Q_ALWAYS_INLINE std::optional<BdfRow> plainRow(QByteArrayView text, qsizetype p, qsizetype *next)
{
    BdfRow row;
    // Two digits and a newline, as most rows of a small font are: in one go.
    if (p + 2 < text.size() && text[p + 2] == '\n') {
        const quint8 high = HexDigits::of(text[p]);
        const quint8 low = HexDigits::of(text[p + 1]);
        if (high != HexDigits::kNone && low != HexDigits::kNone) {
            row.start = p;
            row.digits = 2;
            row.value = (high & HexDigits::kValue) * kHex + (low & HexDigits::kValue);
            row.upper = !((high | low) & HexDigits::kLower);
            *next = p + 3;
            return row;
        }
    }
    while (p < text.size() && Lexing::isBlank(text[p]))
        ++p;
    row.start = p;
    quint8 letters = 0;
    for (; p < text.size(); ++p) {
        const quint8 digit = HexDigits::of(text[p]);
        if (digit == HexDigits::kNone)
            break;
        row.value = row.value * kHex + (digit & HexDigits::kValue);
        letters |= digit;
    }
    row.upper = !(letters & HexDigits::kLower);
    const qsizetype digits = p - row.start;
    while (p < text.size() && Lexing::isBlank(text[p]))
        ++p;
    const bool lineEnds = p == text.size() || text[p] == '\n';
    if (!lineEnds || digits == 0 || digits > kMaxDigits)
        return std::nullopt;
    row.digits = int(digits);
    *next = p < text.size() ? p + 1 : p;
    return row;
}

// A bitmap row in a line (without its line ending) at offset in the bytes:
// the plain ones as plainRow() reads them, anything else as Qt reads hex.
std::optional<BdfRow> rowAt(QByteArrayView line, qsizetype offset)
{
    qsizetype next = 0;
    if (auto row = plainRow(line, 0, &next)) {
        row->start += offset;
        return row;
    }
    BdfRow row;
    qsizetype start = 0;
    while (start < line.size() && Lexing::isBlank(line[start]))
        ++start;
    qsizetype end = line.size();
    while (end > start && Lexing::isBlank(line[end - 1]))
        --end;
    const QByteArrayView hex = line.sliced(start, end - start);
    if (hex.isEmpty() || hex.size() > kMaxDigits)
        return std::nullopt;
    bool ok = false;
    row.value = quint32(hex.toUInt(&ok, kHex));
    if (!ok || hex.startsWith("0x") || hex.startsWith("0X") || hex.startsWith('+'))
        return std::nullopt;
    row.start = offset + start;
    row.digits = int(hex.size());
    row.upper = std::none_of(hex.begin(), hex.end(), [](char c) { return c >= 'a' && c <= 'f'; });
    return row;
}

} // namespace

// A glyph's head as nearly every font writes it: STARTCHAR, ENCODING, any
// SWIDTH and DWIDTH lines, BBX and BITMAP, one after the other, each word
// after one space, each number plain, each line ending in LF. What reading
// those lines one by one would note of them, found in one go.
struct BdfParser::GlyphHead
{
    qsizetype start = 0;  // of the STARTCHAR line
    int code = 0;
    qsizetype widthsStart = 0;  // the SWIDTH and DWIDTH lines, none when as far as widthsEnd
    qsizetype widthsEnd = 0;
    qsizetype bbxStart = 0;
    qsizetype bbxEnd = 0;
    BdfBox box;
    qsizetype bitmapStart = 0;  // just after the BITMAP line
    int lines = 0;
};

Q_ALWAYS_INLINE std::optional<BdfParser::GlyphHead> BdfParser::glyphHead(QByteArrayView text, qsizetype p)
{
    GlyphHead head;
    head.start = p;
    if (!bytesAt(text, p, "STARTCHAR "))
        return std::nullopt;
    auto next = afterLineFeed(text, p);
    if (!next || !bytesAt(text, *next, "ENCODING "))
        return std::nullopt;
    p = *next + qsizetype(sizeof("ENCODING ") - 1);
    const auto code = plainNumberAt(text, &p, '\n');
    if (!code)
        return std::nullopt;
    head.code = *code;
    head.widthsStart = p;
    while (bytesAt(text, p, "SWIDTH ") || bytesAt(text, p, "DWIDTH ")) {
        next = afterLineFeed(text, p);
        if (!next)
            return std::nullopt;
        p = *next;
        ++head.lines;
    }
    head.widthsEnd = p;
    if (!bytesAt(text, p, "BBX "))
        return std::nullopt;
    head.bbxStart = p;
    p += qsizetype(sizeof("BBX ") - 1);
    const auto width = plainNumberAt(text, &p, ' ');
    const auto height = width ? plainNumberAt(text, &p, ' ') : std::nullopt;
    const auto x = height ? plainNumberAt(text, &p, ' ') : std::nullopt;
    const auto y = x ? plainNumberAt(text, &p, '\n') : std::nullopt;
    if (!y || !bytesAt(text, p, "BITMAP\n"))
        return std::nullopt;
    head.box = {*width, *height, *x, *y};
    head.bbxEnd = p;
    head.bitmapStart = p + qsizetype(sizeof("BITMAP\n") - 1);
    head.lines += 4;  // STARTCHAR, ENCODING, BBX, BITMAP
    return head;
}

bool BdfParser::isBdf(QByteArrayView bytes)
{
    qsizetype start = 0;
    while (start < bytes.size() && (Lexing::isBlank(bytes[start]) || bytes[start] == '\n'))
        ++start;
    return bytes.sliced(start).startsWith("STARTFONT");
}

BdfHeader BdfParser::parse(QByteArrayView bytes, int firstCode, int lastCode, const GlyphSink &sink)
{
    BdfParser parser(bytes, firstCode, lastCode, sink);
    parser.readLines();
    return std::move(parser.m_header);
}

std::optional<qsizetype> BdfParser::firstLineNoRow(QByteArrayView bytes, const BdfGlyph &glyph)
{
    Lines lines(bytes, glyph.bitmapStart);
    while (lines.next() && lines.start() < glyph.bitmapEnd) {
        if (!rowAt(lines.text(), lines.start()))
            return lines.start();
    }
    return std::nullopt;
}

std::vector<BdfRow> BdfParser::rowsOf(QByteArrayView bytes, const BdfGlyph &glyph)
{
    std::vector<BdfRow> rows;
    Lines lines(bytes, glyph.bitmapStart);
    while (lines.next() && lines.start() < glyph.bitmapEnd) {
        if (const auto row = rowAt(lines.text(), lines.start()))
            rows.push_back(*row);
    }
    return rows;
}

BdfParser::BdfParser(QByteArrayView bytes, int firstCode, int lastCode, const GlyphSink &sink)
    : m_bytes(bytes), m_firstCode(firstCode), m_lastCode(lastCode), m_sink(sink)
{
}

void BdfParser::readLines()
{
    Lines lines(m_bytes, 0);
    int number = 0;
    for (;;) {
        // Most lines of a font are bitmap rows, read in one go with their
        // line's end, and the heads of glyphs in their usual form; the
        // words of the others are split only where they are read.
        if (m_inBitmap) {
            // The plain rows of a bitmap in a loop of their own, where what
            // it moves on stays in registers.
            qsizetype p = lines.after();
            qsizetype next = 0;
            while (const auto row = plainRow(m_bytes, p, &next)) {
                ++number;
                addRow(row);
                p = next;
            }
            lines.skipTo(p);
            if (bytesAt(m_bytes, lines.after(), "ENDCHAR\n")) {
                ++number;
                const qsizetype start = lines.after();
                lines.skipTo(start + qsizetype(sizeof("ENDCHAR\n") - 1));
                endChar(start, lines.after());
                continue;
            }
        } else if (number > 0 && !m_inGlyph) {
            if (const auto head = glyphHead(m_bytes, lines.after())) {
                readHead(*head, number + 1);
                number += head->lines;
                lines.skipTo(head->bitmapStart);
                continue;
            }
        }
        if (!lines.next())
            break;
        ++number;
        if (number == 1 && lines.endsInCrLf())
            m_header.ending = "\r\n";
        const QByteArrayView text = lines.text();
        const QByteArrayView words = fromFirstWord(text);
        // A glyph whose ENDCHAR is missing ends where the next one or the
        // font's end starts, rather than taking them into its bitmap.
        if (m_inGlyph && (startsWithWord(words, "STARTCHAR") || startsWithWord(words, "ENDFONT")))
            endChar(lines.start(), lines.start(), false);
        // In a bitmap all but ENDCHAR is a row; it is in a glyph.
        if (m_inBitmap && startsWithWord(words, "ENDCHAR"))
            endChar(lines.start(), lines.after());
        else if (m_inBitmap)
            addRow(rowAt(text, lines.start()));
        else if (!words.isEmpty())
            handle(words, lines, number);
    }
    if (m_inGlyph)
        endChar(m_bytes.size(), m_bytes.size(), false);
    if (m_header.endFont < 0)
        m_header.endFont = m_bytes.size();
}

// Outside a glyph only the font's own keywords count, inside it only the
// glyph's, and STARTCHAR in both.
void BdfParser::handle(QByteArrayView words, const Lines &lines, int number)
{
    if (startsWithWord(words, "STARTCHAR")) {
        startChar(lines.start(), number);
    } else if (!m_inGlyph) {
        handleFontLine(words, lines, number);
    } else if (startsWithWord(words, "ENCODING")) {
        const Words values = valuesAfter(words, "ENCODING");
        if (values.size() >= 1)
            m_code = integer(values[0]);
    } else if (startsWithWord(words, "SWIDTH") || startsWithWord(words, "DWIDTH")) {
        widthLines(lines.start(), lines.after());
    } else if (startsWithWord(words, "BBX")) {
        if (const auto box = boxAfter(words, "BBX"))
            setBox(*box, lines.start(), lines.after());
    } else if (startsWithWord(words, "BITMAP")) {
        startBitmap(lines.after());
    } else if (startsWithWord(words, "ENDCHAR")) {
        endChar(lines.start(), lines.after());
    }
}

void BdfParser::handleFontLine(QByteArrayView words, const Lines &lines, int number)
{
    if (startsWithWord(words, "FONTBOUNDINGBOX")) {
        if (const auto box = boxAfter(words, "FONTBOUNDINGBOX"))
            boundingBox(*box, number);
        else if (m_header.emptyBoxLine == 0)
            m_header.emptyBoxLine = number;
    } else if (startsWithWord(words, "CHARS")) {
        const Words values = valuesAfter(words, "CHARS");
        if (values.size() != 1)
            return;
        m_header.charsStart = values[0].data() - m_bytes.data();
        m_header.charsLength = values[0].size();
    } else if (startsWithWord(words, "ENDFONT")) {
        m_header.endFont = lines.start();
    }
}

void BdfParser::boundingBox(const BdfBox &box, int number)
{
    // A box of no height holds no row of a glyph.
    if (box.height <= 0) {
        if (m_header.emptyBoxLine == 0) {
            m_header.emptyBox = box;
            m_header.emptyBoxLine = number;
        }
        return;
    }
    if (!m_header.boundingBox) {
        m_header.boundingBox = box;
        m_header.boundingBoxLine = number;
        return;
    }
    if (box != *m_header.boundingBox && m_header.secondBoxLine == 0)
        m_header.secondBoxLine = number;
}

Q_ALWAYS_INLINE void BdfParser::startChar(qsizetype start, int number)
{
    m_inGlyph = true;
    m_glyph = {};
    m_glyph.start = start;
    m_glyph.lineNumber = number;
    m_code.reset();
    m_widthLines.clear();
}

Q_ALWAYS_INLINE void BdfParser::widthLines(qsizetype start, qsizetype end)
{
    // Only the first glyph with width lines gives the font its own.
    if (m_header.widthLines.isEmpty() && end > start)
        m_widthLines += m_bytes.sliced(start, end - start);
}

Q_ALWAYS_INLINE void BdfParser::setBox(const BdfBox &box, qsizetype start, qsizetype end)
{
    if (box.width < 0 || box.height < 0)
        return;
    m_glyph.bbxStart = start;
    m_glyph.bbxEnd = end;
    m_glyph.box = box;
}

Q_ALWAYS_INLINE void BdfParser::startBitmap(qsizetype start)
{
    m_inBitmap = true;
    m_glyph.bitmapStart = start;
    m_glyph.rowsRead = true;
    m_glyph.fewestDigits = kNoRows;
    m_rows.clear();
}

// number: the STARTCHAR line's.
Q_ALWAYS_INLINE void BdfParser::readHead(const GlyphHead &head, int number)
{
    startChar(head.start, number);
    m_code = head.code;
    widthLines(head.widthsStart, head.widthsEnd);
    setBox(head.box, head.bbxStart, head.bbxEnd);
    startBitmap(head.bitmapStart);
}

// Inline, and the row stored field by field: it is called for every row
// of a font, and a row copied whole was read back from where its fields
// had just been written one by one, which stalled (a third of the time
// of reading a font). Where the row stands and its case are not kept:
// they are read again where a row is written.
Q_ALWAYS_INLINE void BdfParser::addRow(const std::optional<BdfRow> &row)
{
    if (!row) {
        m_glyph.rowsRead = false;
        return;
    }
    m_glyph.fewestDigits = qMin(m_glyph.fewestDigits, row->digits);
    BdfRowBits &kept = m_rows.emplace_back();
    kept.value = row->value;
    kept.digits = row->digits;
    ++m_glyph.rowCount;
}

// start and end: of the ENDCHAR line, its line ending included; where the
// glyph is not closed, both where the line after it starts.
Q_ALWAYS_INLINE void BdfParser::endChar(qsizetype start, qsizetype end, bool closed)
{
    m_inBitmap = false;
    m_inGlyph = false;
    m_glyph.bitmapEnd = start;
    m_glyph.end = end;
    m_glyph.closed = closed;
    if (m_header.widthLines.isEmpty())
        m_header.widthLines = m_widthLines;
    if (!m_code || *m_code < m_firstCode || *m_code > m_lastCode)
        return;
    m_glyph.code = *m_code;
    m_sink(m_glyph, std::span<const BdfRowBits>(m_rows).first(std::size_t(m_glyph.rowCount)), m_header);
}
