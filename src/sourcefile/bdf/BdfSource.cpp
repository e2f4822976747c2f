// SPDX-License-Identifier: MIT
#include "sourcefile/bdf/BdfSource.h"

#include "sourcefile/notation/HexDigits.h"

#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kHex = 16;
constexpr int kBitsPerDigit = 4;
// A bitmap row of more digits than this is no row of a small glyph.
constexpr int kMaxDigits = 8;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The blank-separated words of a line: the first few, which is all a
// keyword line of BDF has, and how many there are. Made for several lines
// of every glyph, so nothing is allocated.
class Words
{
public:
    static constexpr qsizetype kKept = 5;

    explicit Words(QByteArrayView line)
    {
        qsizetype i = 0;
        while (i < line.size()) {
            while (i < line.size() && isBlank(line[i]))
                ++i;
            const qsizetype start = i;
            while (i < line.size() && !isBlank(line[i]))
                ++i;
            if (i > start) {
                if (m_count < kKept)
                    m_words[std::size_t(m_count)] = line.sliced(start, i - start);
                ++m_count;
            }
        }
    }

    qsizetype size() const { return m_count; }
    // Only the first kKept words are kept.
    QByteArrayView operator[](qsizetype index) const
    {
        Q_ASSERT(index < qMin(m_count, kKept));
        return m_words[std::size_t(index)];
    }

private:
    std::array<QByteArrayView, kKept> m_words;
    qsizetype m_count = 0;
};

// Whether the line, from its first word on, starts with the keyword as
// that whole word: compared in place, with no call for the bytes, as every
// line of a font is asked for several keywords.
template<std::size_t N>
Q_ALWAYS_INLINE bool startsWithWord(QByteArrayView words, const char (&keyword)[N])
{
    constexpr qsizetype length = N - 1;
    return words.size() >= length && words[0] == keyword[0] && std::memcmp(words.data(), keyword, length) == 0
        && (words.size() == length || isBlank(words[length]));
}

// The words after the keyword that words starts with (startsWithWord()).
template<std::size_t N>
Words valuesAfter(QByteArrayView words, const char (&)[N])
{
    return Words(words.sliced(N - 1));
}

// The line from its first word on, empty when it has none.
Q_ALWAYS_INLINE QByteArrayView fromFirstWord(QByteArrayView line)
{
    qsizetype start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    return line.sliced(start);
}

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
            const int digit = word[i] - '0';
            plain = digit >= 0 && digit <= 9;
            value = value * 10 + digit;
        }
        if (plain)
            return minus ? -value : value;
    }
    return integerByQt(word);
}

// The four numbers of a box (BBX, FONTBOUNDINGBOX), when the keyword has
// four values after it and each is a number.
struct Box
{
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

template<std::size_t N>
std::optional<Box> boxAfter(QByteArrayView words, const char (&keyword)[N])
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
    return Box{*width, *height, *x, *y};
}

// A glyph's head as nearly every font writes it: STARTCHAR, ENCODING, any
// SWIDTH and DWIDTH lines, BBX and BITMAP, one after the other, each word
// after one space, each number plain, each line ending in LF. What reading
// those lines one by one would note of them, found in one go.
struct GlyphHead
{
    qsizetype start = 0;  // of the STARTCHAR line
    int code = 0;
    qsizetype widthsStart = 0;  // the SWIDTH and DWIDTH lines, none when as far as widthsEnd
    qsizetype widthsEnd = 0;
    qsizetype bbxStart = 0;
    qsizetype bbxEnd = 0;
    Box box;
    qsizetype bitmapStart = 0;  // just after the BITMAP line
    int lines = 0;
};

// A word of the bytes at p, as it stands in memory.
template<typename Word>
Q_ALWAYS_INLINE Word wordAt(const char *p)
{
    Word word;
    std::memcpy(&word, p, sizeof(Word));
    return word;
}

// Whether the text has the bytes of the literal (its space or LF
// included) at p: compared as two words that may overlap, as a call to
// memcmp() would cost more than these few bytes.
template<std::size_t N>
Q_ALWAYS_INLINE bool bytesAt(QByteArrayView text, qsizetype p, const char (&literal)[N])
{
    constexpr qsizetype length = N - 1;
    static_assert(length >= 4 && length <= 16);
    using Word = std::conditional_t<(length >= 8), quint64, quint32>;
    constexpr qsizetype last = length - qsizetype(sizeof(Word));
    if (text.size() - p < length)
        return false;
    const char *d = text.data() + p;
    return wordAt<Word>(d) == wordAt<Word>(literal) && wordAt<Word>(d + last) == wordAt<Word>(literal + last);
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
    for (; i < n; ++i) {
        const quint32 digit = quint32(uchar(d[i])) - '0';
        if (digit > 9)
            break;
        value = value * 10 + digit;
    }
    if (i == first || i - first > kPlainDigits || i >= n || d[i] != end)
        return std::nullopt;
    *p = i + 1;
    return minus ? -int(value) : int(value);
}

// Just after the LF that ends the line at p; nothing when the text ends first.
Q_ALWAYS_INLINE std::optional<qsizetype> afterLineFeed(QByteArrayView text, qsizetype p)
{
    const void *newline = std::memchr(text.data() + p, '\n', std::size_t(text.size() - p));
    if (!newline)
        return std::nullopt;
    return static_cast<const char *>(newline) - text.data() + 1;
}

// The head of a glyph at p in that form, or nothing for any other line or form.
std::optional<GlyphHead> glyphHead(QByteArrayView text, qsizetype p)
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

// A bitmap row: its hex digits and their value.
struct Row
{
    qsizetype start = 0;
    qsizetype digits = 0;
    quint32 value = 0;
    bool upper = true;  // the case of its letters, upper where it has none
};

// A bitmap row of nothing but hex digits between blanks, as nearly every
// row is, from p on to the end of its line (a newline, which *next is set
// past, or the end of the text): read here, without Qt's number parsing
// and without looking for the line's end first. Nothing for any other line.
Q_ALWAYS_INLINE std::optional<Row> plainRow(QByteArrayView text, qsizetype p, qsizetype *next)
{
    Row row;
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
    while (p < text.size() && isBlank(text[p]))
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
    row.digits = p - row.start;
    while (p < text.size() && isBlank(text[p]))
        ++p;
    const bool lineEnds = p == text.size() || text[p] == '\n';
    if (!lineEnds || row.digits == 0 || row.digits > kMaxDigits)
        return std::nullopt;
    *next = p < text.size() ? p + 1 : p;
    return row;
}

std::optional<Row> rowAt(QByteArrayView line, qsizetype offset)
{
    qsizetype next = 0;
    if (auto row = plainRow(line, 0, &next)) {
        row->start += offset;
        return row;
    }
    Row row;
    qsizetype start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    qsizetype end = line.size();
    while (end > start && isBlank(line[end - 1]))
        --end;
    const QByteArrayView hex = line.sliced(start, end - start);
    if (hex.isEmpty() || hex.size() > kMaxDigits)
        return std::nullopt;
    bool ok = false;
    row.value = quint32(hex.toUInt(&ok, kHex));
    if (!ok || hex.startsWith("0x") || hex.startsWith("0X") || hex.startsWith('+'))
        return std::nullopt;
    row.start = offset + start;
    row.digits = hex.size();
    row.upper = std::none_of(hex.begin(), hex.end(), [](char c) { return c >= 'a' && c <= 'f'; });
    return row;
}

// The lines of text from a place in it, each without its line ending.
class Lines
{
public:
    // A view, not the array: its data and size stay at hand as lines are read.
    Lines(QByteArrayView bytes, qsizetype from) : m_bytes(bytes), m_next(from) {}

    bool next()
    {
        if (m_next >= m_bytes.size())
            return false;
        m_start = m_next;
        const char *data = m_bytes.data();
        const auto *newline = static_cast<const char *>(std::memchr(data + m_start, '\n', std::size_t(m_bytes.size() - m_start)));
        m_end = newline ? newline - data : m_bytes.size();
        m_next = newline ? m_end + 1 : m_bytes.size();
        return true;
    }
    qsizetype start() const { return m_start; }
    QByteArrayView text() const
    {
        qsizetype end = m_end;
        if (end > m_start && m_bytes[end - 1] == '\r')
            --end;
        return QByteArrayView(m_bytes).sliced(m_start, end - m_start);
    }
    qsizetype after() const { return m_next; }
    // The next line starts there, the lines before it were read elsewhere.
    void skipTo(qsizetype next) { m_next = next; }
    bool endsInCrLf() const { return m_end > m_start && m_end < m_bytes.size() && m_bytes[m_end - 1] == '\r'; }

private:
    QByteArrayView m_bytes;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    qsizetype m_next = 0;
};

} // namespace

// Reads the font line by line and notes what the range needs.
class BdfSource::Reader
{
public:
    Reader(BdfSource &source, int lastCode) : m_source(source), m_lastCode(lastCode) {}

    std::optional<QString> read(const QString &name)
    {
        const QByteArrayView bytes(m_source.m_bytes);
        Lines lines(bytes, 0);
        int number = 0;
        for (;;) {
            // Most lines of a font are bitmap rows, read in one go with
            // their line's end, and the heads of glyphs in their usual form;
            // the words of the others are split only where they are read.
            if (m_inBitmap) {
                qsizetype next = 0;
                if (const auto row = plainRow(bytes, lines.after(), &next)) {
                    ++number;
                    addRow(row);
                    lines.skipTo(next);
                    continue;
                }
                if (bytesAt(bytes, lines.after(), "ENDCHAR\n")) {
                    ++number;
                    const qsizetype start = lines.after();
                    lines.skipTo(start + qsizetype(sizeof("ENDCHAR\n") - 1));
                    endChar(start, lines.after());
                    continue;
                }
            } else if (number > 0) {
                if (const auto head = glyphHead(bytes, lines.after())) {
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
                m_source.m_ending = "\r\n";
            const QByteArrayView text = lines.text();
            const QByteArrayView words = fromFirstWord(text);
            // In a bitmap all but ENDCHAR is a row; it is in a glyph.
            if (m_inBitmap && startsWithWord(words, "ENDCHAR"))
                endChar(lines.start(), lines.after());
            else if (m_inBitmap)
                addRow(rowAt(text, lines.start()));
            else if (!words.isEmpty())
                handle(words, lines, number);
        }
        if (!m_boundingBox)
            return u"„%1“ ist keine BDF-Schrift: FONTBOUNDINGBOX fehlt."_s.arg(name);
        if (m_source.m_endFont < 0)
            m_source.m_endFont = m_source.m_bytes.size();
        return std::nullopt;
    }

private:
    // words: the line from its first word, the keyword, on. Outside a
    // glyph only the font's own keywords count, inside it only the glyph's,
    // and STARTCHAR in both.
    void handle(QByteArrayView words, const Lines &lines, int number)
    {
        if (startsWithWord(words, "STARTCHAR")) {
            startChar(lines.start(), number);
        } else if (!m_inGlyph) {
            handleFontLine(words, lines);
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

    // What the lines of a glyph's head note, one by one or in one go.
    void startChar(qsizetype start, int number)
    {
        m_inGlyph = true;
        m_glyph = {};
        m_glyph.start = start;
        m_code.reset();
        m_line = number;
        m_widthLines.clear();
    }

    void widthLines(qsizetype start, qsizetype end)
    {
        // Only the first glyph with width lines gives new glyphs theirs.
        if (m_source.m_widths.isEmpty() && end > start)
            m_widthLines += QByteArrayView(m_source.m_bytes).sliced(start, end - start);
    }

    void setBox(const Box &box, qsizetype start, qsizetype end)
    {
        if (box.width < 0 || box.height < 0)
            return;
        m_glyph.bbxStart = start;
        m_glyph.bbxEnd = end;
        m_glyph.width = box.width;
        m_glyph.height = box.height;
        m_glyph.x = box.x;
        m_glyph.y = box.y;
    }

    void startBitmap(qsizetype start)
    {
        m_inBitmap = true;
        m_rows.clear();
        m_rowsRead = true;
        m_fewestDigits = kNoRows;
        m_glyph.bitmapStart = start;
    }

    // number: the STARTCHAR line's.
    void readHead(const GlyphHead &head, int number)
    {
        startChar(head.start, number);
        m_code = head.code;
        widthLines(head.widthsStart, head.widthsEnd);
        setBox(head.box, head.bbxStart, head.bbxEnd);
        startBitmap(head.bitmapStart);
    }

    // start and end: of the ENDCHAR line, its line ending included.
    void endChar(qsizetype start, qsizetype end)
    {
        m_inBitmap = false;
        m_inGlyph = false;
        m_glyph.bitmapEnd = start;
        m_glyph.end = end;
        endGlyph();
    }

    void handleFontLine(QByteArrayView words, const Lines &lines)
    {
        if (startsWithWord(words, "FONTBOUNDINGBOX")) {
            const auto box = boxAfter(words, "FONTBOUNDINGBOX");
            if (box && box->height > 0) {
                m_boundingBox = true;
                m_source.m_cell = {box->x, box->y, qMin(box->height, int(Glyph::kEighthRow))};
            }
        } else if (startsWithWord(words, "CHARS")) {
            const Words values = valuesAfter(words, "CHARS");
            if (values.size() != 1)
                return;
            m_source.m_charsStart = values[0].data() - m_source.m_bytes.constData();
            m_source.m_charsLength = values[0].size();
        } else if (startsWithWord(words, "ENDFONT")) {
            m_source.m_endFont = lines.start();
        }
    }

    void addRow(const std::optional<Row> &row)
    {
        if (!row) {
            m_rowsRead = false;
            return;
        }
        m_fewestDigits = qMin(m_fewestDigits, row->digits);
        m_rows.push_back({row->value, int(row->digits)});
    }

    void skip(const QString &reason) { m_source.m_skipped.append({m_line, reason}); }

    void endGlyph()
    {
        if (m_source.m_widths.isEmpty())
            m_source.m_widths = m_widthLines;
        if (!m_code || *m_code < m_source.m_firstCode || *m_code > m_lastCode)
            return;
        const int code = *m_code;
        Entry &entry = m_source.m_glyphs[code - m_source.m_firstCode];
        if (entry.state != Entry::State::Missing) {
            skip(u"Zeichen %1 steht doppelt in der Schrift; es gilt das erste"_s.arg(code));
            return;
        }
        entry = m_glyph;
        entry.state = Entry::State::LeftAlone;
        const bool complete = m_glyph.bbxStart >= 0 && m_glyph.bitmapStart >= 0 && m_rowsRead
            && qsizetype(m_rows.size()) == m_glyph.height
            && m_fewestDigits * kBitsPerDigit >= m_glyph.width;
        if (!complete) {
            skip(u"Zeichen %1 ist unvollständig"_s.arg(code));
            return;
        }
        const BdfText::Cell &cell = m_source.m_cell;
        const int left = m_glyph.x - cell.left + 1;
        const int top = cell.bottom + cell.rows - (m_glyph.y + m_glyph.height - 1);
        const bool fits = m_glyph.width == 0 || m_glyph.height == 0
            || (left >= 1 && left + m_glyph.width - 1 <= Glyph::kColumns && top >= 1
                && top + m_glyph.height - 1 <= cell.rows);
        if (!fits) {
            skip(u"Zeichen %1 (%2 × %3 Punkte) passt nicht in 5 × %4"_s.arg(code)
                     .arg(m_glyph.width)
                     .arg(m_glyph.height)
                     .arg(cell.rows));
            return;
        }
        entry.state = Entry::State::Read;
        // Each row's leftmost width bits, moved to the columns from left on
        // (column 1 in bit 4), clear their bits of a dark row code. A glyph
        // of no width lights nothing, wherever its box stands.
        std::array<quint8, Glyph::kEighthRow> codes;  // rows 1..8
        codes.fill(Glyph::kDarkRow);
        if (m_glyph.width > 0) {
            const quint32 mask = (1u << m_glyph.width) - 1;
            const int toColumns = Glyph::kColumns + 1 - left - m_glyph.width;
            for (int i = 0; i < m_glyph.height; ++i) {
                const RowBits &row = m_rows[std::size_t(i)];
                const quint32 bits = row.value >> (row.digits * kBitsPerDigit - m_glyph.width) & mask;
                codes[std::size_t(top + i - 1)] &= quint8(~(bits << toColumns));
            }
        }
        Glyph::RowCodes rows;
        std::copy_n(codes.cbegin(), rows.size(), rows.begin());
        entry.asRead = Glyph(rows, codes[Glyph::kEighthRow - 1]);
        entry.now = entry.asRead;
    }

    BdfSource &m_source;
    int m_lastCode;
    bool m_boundingBox = false;
    bool m_inGlyph = false;
    bool m_inBitmap = false;
    Entry m_glyph;
    std::optional<int> m_code;
    int m_line = 0;
    QByteArray m_widthLines;
    // Kept, not freed, from glyph to glyph.
    // What a glyph's bitmap takes of each row.
    struct RowBits
    {
        quint32 value = 0;
        int digits = 0;
    };
    std::vector<RowBits> m_rows;
    // Whether every row of the bitmap could be read (only those are in
    // m_rows), and the fewest digits of them.
    bool m_rowsRead = true;
    // Before the first row: enough for any width.
    static constexpr qsizetype kNoRows = std::numeric_limits<int>::max();
    qsizetype m_fewestDigits = kNoRows;
};

bool BdfSource::isBdf(const QByteArray &bytes)
{
    qsizetype start = 0;
    while (start < bytes.size() && (isBlank(bytes[start]) || bytes[start] == '\n'))
        ++start;
    return QByteArrayView(bytes).sliced(start).startsWith("STARTFONT");
}

BdfSource::ReadResult BdfSource::read(const QByteArray &bytes, int firstCode, int lastCode, const QString &name)
{
    Q_ASSERT(firstCode >= 0 && lastCode >= firstCode);
    if (bytes.contains('\0'))
        return {std::nullopt, u"„%1“ ist keine Textdatei (enthält Nullbytes)."_s.arg(name)};
    if (!isBdf(bytes))
        return {std::nullopt, u"„%1“ ist keine BDF-Schrift: STARTFONT fehlt."_s.arg(name)};
    BdfSource source;
    source.m_bytes = bytes;
    source.m_firstCode = firstCode;
    source.m_glyphs.resize(lastCode - firstCode + 1, Entry());
    source.m_noInsertOrRemove =
        u"In einer BDF-Schrift gehört jedes Zeichen zu seinem Code; es kann nicht eingefügt oder entfernt werden."_s;
    if (const auto error = Reader(source, lastCode).read(name))
        return {std::nullopt, *error};
    if (source.m_widths.isEmpty())
        source.m_widths = BdfText::widthLines(source.m_ending);
    source.m_unmodified = bytes;
    return {std::move(source), {}};
}

CharacterSet BdfSource::characters() const
{
    CharacterSet set;
    set.firstCode = m_firstCode;
    // Written in place: appending thousands of glyphs one by one costs more
    // than the rest of the copy.
    set.glyphs.resize(m_glyphs.size(), Glyph());
    std::transform(m_glyphs.cbegin(), m_glyphs.cend(), set.glyphs.begin(), [](const Entry &entry) { return entry.now; });
    return set;
}

SetSource::Taken BdfSource::insertCharacter(qsizetype, const Glyph &, const Taken &)
{
    Q_ASSERT_X(false, "BdfSource", "no insertion in BDF");
    return {};
}

SetSource::Taken BdfSource::removeCharacter(qsizetype, const Taken &)
{
    Q_ASSERT_X(false, "BdfSource", "no removal in BDF");
    return {};
}

// Whether every lit lamp of the glyph now lies in its bounding box.
bool BdfSource::fitsItsBox(const Entry &entry) const
{
    for (int row = 1; row <= m_cell.rows; ++row) {
        const int y = m_cell.yOf(row);
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            const int x = m_cell.left + column - 1;
            const bool inBox = x >= entry.x && x < entry.x + entry.width && y >= entry.y && y < entry.y + entry.height;
            if (entry.now.lit(row, column) && !inBox)
                return false;
        }
    }
    return true;
}

// Each bitmap row whose lamps changed, in its own digits and case, the
// bits beyond the glyph's width kept.
void BdfSource::rewriteRows(const Entry &entry, QList<Edit> &edits) const
{
    Lines lines(m_bytes, entry.bitmapStart);
    const int top = m_cell.bottom + m_cell.rows - (entry.y + entry.height - 1);
    const int left = entry.x - m_cell.left + 1;
    for (int i = 0; i < entry.height && lines.next(); ++i) {
        const Row row = *rowAt(lines.text(), lines.start());
        const int bits = int(row.digits) * kBitsPerDigit;
        quint32 value = row.value;
        for (int k = 0; k < entry.width; ++k) {
            const quint32 bit = quint32(1) << (bits - 1 - k);
            value = entry.now.lit(top + i, left + k) ? value | bit : value & ~bit;
        }
        if (value == row.value)
            continue;
        QByteArray hex = QByteArray::number(value, kHex).rightJustified(row.digits, '0');
        edits.append({row.start, row.digits, row.upper ? hex.toUpper() : hex});
    }
}

QByteArray BdfSource::write() const
{
    QList<Edit> edits;
    int added = 0;
    for (qsizetype index = 0; index < m_glyphs.size(); ++index) {
        const Entry &entry = m_glyphs[index];
        if (entry.now == entry.asRead)
            continue;
        const int code = m_firstCode + int(index);
        switch (entry.state) {
        case Entry::State::Read:
            if (fitsItsBox(entry)) {
                rewriteRows(entry, edits);
                break;
            }
            [[fallthrough]];
        case Entry::State::LeftAlone:
            // The user drew over it: it gets the cell as its box, or, where
            // it had no box and bitmap to replace, is written anew.
            if (entry.bbxStart >= 0 && entry.bitmapStart >= entry.bbxEnd) {
                edits.append({entry.bbxStart, entry.bbxEnd - entry.bbxStart, BdfText::cellBox(m_cell, m_ending)});
                edits.append({entry.bitmapStart, entry.bitmapEnd - entry.bitmapStart,
                              BdfText::cellRows(entry.now, m_cell, m_ending)});
            } else {
                edits.append({entry.start, entry.end - entry.start,
                              BdfText::glyphBlock(entry.now, code, m_cell, m_widths, m_ending)});
            }
            break;
        case Entry::State::Missing: {
            if (entry.now.isDark() && !entry.now.usesEighthRow())
                break;
            // Before the next glyph of the range the font has, or at its end.
            qsizetype at = m_endFont;
            for (qsizetype later = index + 1; later < m_glyphs.size(); ++later) {
                if (m_glyphs[later].state != Entry::State::Missing) {
                    at = m_glyphs[later].start;
                    break;
                }
            }
            edits.append({at, 0, BdfText::glyphBlock(entry.now, code, m_cell, m_widths, m_ending)});
            ++added;
            break;
        }
        }
    }
    if (edits.isEmpty())
        return m_bytes;
    if (added > 0 && m_charsStart >= 0) {
        const int chars = QByteArrayView(m_bytes).sliced(m_charsStart, m_charsLength).toInt();
        edits.append({m_charsStart, m_charsLength, QByteArray::number(chars + added)});
    }
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.offset < b.offset; });
    QByteArray out;
    out.reserve(m_bytes.size() + added * 128);
    qsizetype cursor = 0;
    for (const Edit &edit : edits) {
        out += QByteArrayView(m_bytes).sliced(cursor, edit.offset - cursor);
        out += edit.text;
        cursor = edit.offset + edit.length;
    }
    out += QByteArrayView(m_bytes).sliced(cursor);
    return out;
}


bool BdfSource::canInsertOrRemove(QString *reason) const
{
    if (reason)
        *reason = m_noInsertOrRemove.value_or(QString());
    return false;
}

QString BdfSource::skippedLinesSummary(qsizetype count) const
{
    return count == 1 ? u"1 Zeichen der Schrift bleibt, wie es ist."_s
                      : u"%1 Zeichen der Schrift bleiben, wie sie sind."_s.arg(count);
}
