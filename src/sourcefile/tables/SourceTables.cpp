// SPDX-License-Identifier: MIT
#include "sourcefile/tables/SourceTables.h"

#include "sourcefile/notation/Lexing.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxByte = 255;
// Deeper braces than a font table has are some other data.
constexpr int kMaxDepth = 8;
// C tables from this many numbers on are not read again as assembler.
constexpr quint32 kLargeTable = 256;

// One scan reads C and assembler alike, with C's blanks in both.
using Lexing::isCBlank;
using Lexing::isCSpace;
using Lexing::isDigit;
using Lexing::isIdentifierChar;
using Lexing::isLetter;
// What ends an assembler operand.
constexpr quint16 kEndsOperand = Lexing::kCSpace | Lexing::Comma | Lexing::Semicolon;

constexpr bool isSuffixChar(char c) { return c == 'u' || c == 'U' || c == 'l' || c == 'L'; }

// A name as assemblers take it for a label.
bool isLabel(QByteArrayView word)
{
    if (word.isEmpty() || isDigit(word.front()))
        return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return isIdentifierChar(c) || c == '.' || c == '$' || c == '@' || c == '?';
    });
}

// A text of n bytes with the small moves both languages need.
class Text
{
public:
    Text(const char *data, qsizetype size) : d(data), n(size) {}

    char at(qsizetype p) const { return p < n ? d[p] : '\0'; }

    qsizetype lineEnd(qsizetype p) const
    {
        const void *newline = p < n ? std::memchr(d + p, '\n', std::size_t(n - p)) : nullptr;
        return newline ? static_cast<const char *>(newline) - d : n;
    }

    // Past the */ of a comment that starts at p.
    qsizetype blockCommentEnd(qsizetype p) const
    {
        for (qsizetype i = p + 2; i + 1 < n; ++i) {
            if (d[i] == '*' && d[i + 1] == '/')
                return i + 2;
        }
        return n;
    }

    bool atLineStart(qsizetype p) const
    {
        while (p > 0 && isCBlank(d[p - 1]))
            --p;
        return p == 0 || d[p - 1] == '\n';
    }

    // The newline that ends a preprocessor line, its continuations included.
    qsizetype directiveEnd(qsizetype p) const
    {
        for (;;) {
            const qsizetype end = lineEnd(p);
            qsizetype last = end;
            while (last > p && isCBlank(d[last - 1]))
                --last;
            if (end >= n || last == p || d[last - 1] != '\\')
                return end;
            p = end + 1;
        }
    }

    // Past a string or character literal that starts at p; one left open
    // ends with its line, as the compiler would give up there.
    qsizetype quotedEnd(qsizetype p) const
    {
        const char quote = d[p];
        for (qsizetype i = p + 1; i < n; ++i) {
            if (d[i] == '\\')
                ++i;
            else if (d[i] == quote)
                return i + 1;
            else if (d[i] == '\n')
                return i;
        }
        return n;
    }

    // Blanks, newlines, comments and preprocessor lines: what may stand
    // between two tokens of C.
    qsizetype skipCSpace(qsizetype p, bool *sawDirective = nullptr) const
    {
        while (p < n) {
            const char c = d[p];
            if (c == ' ' || c == '\n') {
                ++p;
            } else if (uchar(c) > '/') {
                break;
            } else if (isCSpace(c)) {
                ++p;
            } else if (c == '/' && at(p + 1) == '/') {
                p = lineEnd(p);
            } else if (c == '/' && at(p + 1) == '*') {
                p = blockCommentEnd(p);
            } else if (c == '#' && atLineStart(p)) {
                if (sawDirective)
                    *sawDirective = true;
                p = directiveEnd(p);
            } else {
                break;
            }
        }
        return p;
    }

    qsizetype identifierEnd(qsizetype p) const
    {
        while (p < n && isIdentifierChar(d[p]))
            ++p;
        return p;
    }

    // The end of an assembler operand or word.
    qsizetype wordEnd(qsizetype p, bool stopAtColon) const
    {
        const quint16 ends = stopAtColon ? kEndsOperand | Lexing::Colon : kEndsOperand;
        while (p < n && !Lexing::is(d[p], ends))
            ++p;
        return p;
    }

    QByteArrayView view(qsizetype start, qsizetype end) const { return QByteArrayView(d + start, end - start); }

    const char *d;
    qsizetype n;
};

// A C literal at p: its digits with prefix, without a suffix of u and L.
struct CLiteral
{
    qsizetype end = 0;       // of the whole token, suffix included
    qsizetype numberEnd = 0;  // of the part that holds the value
    std::optional<ParsedNumber> number;
};

// The quick readers give the case of a number's letters as the table's
// flags hold it.
static_assert((HexDigits::kUpper >> HexDigits::kCaseShift) == TableRecord::UpperDigits
              && (HexDigits::kLower >> HexDigits::kCaseShift) == TableRecord::LowerDigits);

// What a byte inside a C initializer starts: commas and blanks between
// numbers are most of a table, and a number most of the rest.
enum class InitializerByte : quint8 { Other, Separator, Digit, Space, Open, Close };

constexpr std::array<InitializerByte, 256> kInitializerByte = [] {
    std::array<InitializerByte, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const char b = char(c);
        if (b == ',' || b == ' ' || b == '\n')
            table[std::size_t(c)] = InitializerByte::Separator;
        else if (isDigit(b))
            table[std::size_t(c)] = InitializerByte::Digit;
        else if (b == '/' || b == '#' || isCSpace(b))
            table[std::size_t(c)] = InitializerByte::Space;
        else if (b == '{')
            table[std::size_t(c)] = InitializerByte::Open;
        else if (b == '}')
            table[std::size_t(c)] = InitializerByte::Close;
    }
    return table;
}();

Q_ALWAYS_INLINE Lexing::QuickNumber quickLiteral(const Text &text, qsizetype p)
{
    return Lexing::quickCLiteral(text.d + p, text.n - p);
}

Q_ALWAYS_INLINE Lexing::QuickNumber quickOperand(const Text &text, qsizetype p)
{
    return Lexing::quickOperand(text.d + p, text.n - p, kEndsOperand);
}

CLiteral cLiteralAt(const Text &text, qsizetype p)
{
    CLiteral literal;
    literal.end = text.identifierEnd(p);
    literal.numberEnd = literal.end;
    qsizetype suffix = 0;
    while (suffix < 3 && literal.numberEnd - 1 > p && isSuffixChar(text.d[literal.numberEnd - 1])) {
        --literal.numberEnd;
        ++suffix;
    }
    literal.number = SourceFile::parseCNumber(text.view(p, literal.numberEnd));
    return literal;
}

} // namespace

// Gathers the tables of a scan: numbers go in as they are read, and a table
// that turns out to be none is taken back.
class TableCollector
{
public:
    // For a large text, room for the numbers it can hold and a place for
    // each table and every 32nd number: the buffers are not copied as they
    // grow, each copy leaving the one before behind as touched memory, and
    // room not used is never touched, so it takes no memory. A small text's
    // buffers grow as they fill: room made anew for every small file opened
    // costs more time than its copies.
    TableCollector(SourceTables &tables, qsizetype textSize) : m_tables(tables)
    {
        if (textSize < kLargeText)
            return;
        const qsizetype mostNumbers = textSize / 2 + 1;  // each a digit and a comma at least
        reserveValues(mostNumbers);
        m_tables.m_checkpoints.reserve(mostNumbers / SourceTables::kMinimumNumbers
                                       + mostNumbers / ByteTable::kCheckpointEvery + 1);
    }

    struct Mark
    {
        qsizetype values = 0;
        qsizetype checkpoints = 0;
        quint32 count = 0;
    };

    void begin(ByteTable::Kind kind, quint32 line)
    {
        m_open = true;
        m_record = {};
        if (kind == ByteTable::Kind::Assembler)
            m_record.flags |= TableRecord::Assembler;
        m_record.line = line;
        m_record.valuesStart = quint32(m_used);
        m_record.checkpointsStart = quint32(m_tables.m_checkpoints.size());
    }
    bool isOpen() const { return m_open; }
    TableRecord &record() { return m_record; }

    void add(qsizetype offset, const ParsedNumber &number)
    {
        const quint8 digitCase = !number.digitCaseKnown ? 0
            : number.form.upperDigits                    ? TableRecord::UpperDigits
                                                         : TableRecord::LowerDigits;
        add(offset, number.value, digitCase);
    }

    // digitCase: TableRecord::UpperDigits or LowerDigits where the number's
    // letters tell, else 0.
    Q_ALWAYS_INLINE void add(qsizetype offset, int value, quint8 digitCase)
    {
        if (m_record.count % ByteTable::kCheckpointEvery == 0) {
            if (m_record.count == 0)
                m_record.first = quint32(offset);
            m_tables.m_checkpoints.append(quint32(offset));
        }
        // Written in place: a file may hold millions of numbers, and
        // QByteArray::append() for each costs a call. A number read by both
        // languages' scans may go beyond the room made for the text.
        if (m_used == m_capacity)
            grow();
        m_write[m_used++] = char(value);
        ++m_record.count;
        // The first number whose letters tell sets the case.
        if (!(m_record.flags & (TableRecord::UpperDigits | TableRecord::LowerDigits)))
            m_record.flags |= digitCase;
    }

    Mark mark() const { return {m_used, m_tables.m_checkpoints.size(), m_record.count}; }
    void rollBack(const Mark &mark)
    {
        m_used = mark.values;
        m_tables.m_checkpoints.resize(mark.checkpoints);
        m_record.count = mark.count;
    }

    // Keeps the open table when it can hold a character.
    void close()
    {
        if (m_open && m_record.count >= quint32(SourceTables::kMinimumNumbers)) {
            m_open = false;
            m_tables.m_records.push_back(m_record);
            return;
        }
        abandon();
    }

    void abandon()
    {
        if (!m_open)
            return;
        m_open = false;
        m_used = m_record.valuesStart;
        m_tables.m_checkpoints.resize(m_record.checkpointsStart);
    }

    // The values at their size, after the last table.
    void finish()
    {
        m_tables.m_values.truncate(m_used);
        m_tables.m_values.squeeze();
        m_tables.m_checkpoints.squeeze();
        m_tables.m_records.shrink_to_fit();
    }

private:
    static constexpr qsizetype kFirstValues = 4096;
    static constexpr qsizetype kLargeText = 1 << 20;

    Q_DECL_COLD_FUNCTION void grow() { reserveValues(qMax(m_capacity * 2, kFirstValues)); }

    void reserveValues(qsizetype capacity)
    {
        m_capacity = capacity;
        m_tables.m_values.resize(m_capacity);
        m_write = m_tables.m_values.data();
    }

    SourceTables &m_tables;
    TableRecord m_record;
    char *m_write = nullptr;
    qsizetype m_used = 0;  // of m_tables.m_values
    qsizetype m_capacity = 0;
    bool m_open = false;
};

namespace {

// The line of increasing offsets, counted as the scan goes.
class LineCounter
{
public:
    explicit LineCounter(const Text &text) : m_text(text) {}
    quint32 lineAt(qsizetype offset)
    {
        m_line += quint32(std::count(m_text.d + m_position, m_text.d + offset, '\n'));
        m_position = offset;
        return m_line;
    }

private:
    const Text &m_text;
    qsizetype m_position = 0;
    quint32 m_line = 1;
};

// Finds C array initializers: "NAME[...] ... = {" with integer literals
// inside, in braces as deep as they come.
class CScanner
{
public:
    CScanner(const Text &text, TableCollector &out) : m_text(text), m_out(out), m_lines(text)
    {
        for (const char c : {'/', '"', '\'', '#', ';', '{', '}', ',', '(', ')', '='})
            m_interesting[uchar(c)] = true;
    }

    // Where the large tables stand, from their opening brace to just past
    // the closing one: lines the assembler scan need not read.
    const QList<std::pair<qsizetype, qsizetype>> &largeSpans() const { return m_largeSpans; }

    void run()
    {
        const char *d = m_text.d;
        const qsizetype n = m_text.n;
        // Without a brace there is no initializer: an assembler source is
        // not read byte by byte for nothing.
        if (!std::memchr(d, '{', std::size_t(n)))
            return;
        qsizetype p = 0;
        qsizetype statement = 0;
        int parentheses = 0;
        while (p < n) {
            while (p < n && !m_interesting[uchar(d[p])])
                ++p;
            if (p >= n)
                break;
            switch (d[p]) {
            case '/':
                if (m_text.at(p + 1) == '/') {
                    p = m_text.lineEnd(p);
                    continue;
                }
                if (m_text.at(p + 1) == '*') {
                    p = m_text.blockCommentEnd(p);
                    continue;
                }
                break;
            case '"':
            case '\'':
                p = m_text.quotedEnd(p);
                continue;
            case '#':
                if (m_text.atLineStart(p)) {
                    p = m_text.directiveEnd(p);
                    statement = p;
                    parentheses = 0;
                    continue;
                }
                break;
            case ';':
            case '{':
            case '}':
                statement = p + 1;
                parentheses = 0;
                break;
            case ',':
                if (parentheses == 0)
                    statement = p + 1;
                break;
            case '(':
                ++parentheses;
                break;
            case ')':
                parentheses = qMax(0, parentheses - 1);
                break;
            case '=':
                if (isAssignment(p)) {
                    const qsizetype brace = m_text.skipCSpace(p + 1);
                    if (m_text.at(brace) == '{') {
                        if (const auto after = tryTable(statement, p, brace)) {
                            p = *after;
                            statement = p;
                            parentheses = 0;
                            continue;
                        }
                    }
                }
                break;
            default:
                break;
            }
            ++p;
        }
    }

private:
    bool isAssignment(qsizetype p) const
    {
        static constexpr QByteArrayView kOperators = "=<>!+-*/%&|^";
        return (p == 0 || !kOperators.contains(m_text.d[p - 1])) && m_text.at(p + 1) != '=';
    }

    // The first bracket of the declaration before the =, outside
    // parentheses and comments.
    qsizetype firstBracket(qsizetype from, qsizetype to) const
    {
        int parentheses = 0;
        for (qsizetype p = from; p < to; ++p) {
            const char c = m_text.d[p];
            if (c == '/' && m_text.at(p + 1) == '*') {
                p = m_text.blockCommentEnd(p) - 1;
            } else if (c == '/' && m_text.at(p + 1) == '/') {
                p = m_text.lineEnd(p);
            } else if (c == '(') {
                ++parentheses;
            } else if (c == ')') {
                --parentheses;
            } else if (c == '[' && parentheses == 0) {
                return p;
            }
        }
        return -1;
    }

    // Reads the initializer at brace; the position after it, or nothing
    // when it is no table of byte values (the scan then goes on inside).
    std::optional<qsizetype> tryTable(qsizetype statement, qsizetype equals, qsizetype brace)
    {
        const qsizetype bracket = firstBracket(statement, equals);
        if (bracket < 0)
            return std::nullopt;
        qsizetype nameEnd = bracket;
        while (nameEnd > statement && isCBlank(m_text.d[nameEnd - 1]))
            --nameEnd;
        qsizetype nameStart = nameEnd;
        while (nameStart > statement && isIdentifierChar(m_text.d[nameStart - 1]))
            --nameStart;
        if (nameStart == nameEnd || isDigit(m_text.d[nameStart]))
            return std::nullopt;
        const qsizetype closing = m_text.view(bracket, equals).indexOf(']');
        if (closing < 0)
            return std::nullopt;
        qsizetype sizeStart = bracket + 1;
        qsizetype sizeEnd = bracket + closing;
        while (sizeStart < sizeEnd && isCSpace(m_text.d[sizeStart]))
            ++sizeStart;
        while (sizeEnd > sizeStart && isCSpace(m_text.d[sizeEnd - 1]))
            --sizeEnd;

        m_out.begin(ByteTable::Kind::CArray, 0);
        const auto after = readInitializer(brace);
        if (after && m_out.record().count >= kLargeTable)
            m_largeSpans.append({brace, *after});
        if (!after) {
            m_out.abandon();
            return std::nullopt;
        }
        TableRecord &record = m_out.record();
        record.nameStart = quint32(nameStart);
        record.nameLength = quint8(qMin<qsizetype>(nameEnd - nameStart, TableRecord::kMaxShort));
        // A size too far from the name or too long to note is no number to
        // keep right.
        if (sizeStart - nameStart <= 0xFFFF && sizeEnd - sizeStart <= TableRecord::kMaxShort) {
            record.sizeDistance = quint16(sizeStart - nameStart);
            record.sizeLength = quint8(sizeEnd - sizeStart);
            record.flags |= TableRecord::SizeInBrackets;
        }
        if (record.count > 0)
            record.line = m_lines.lineAt(record.first);
        m_out.close();
        return *after;
    }

    // Not inlined into the scan: this loop is most of the time, and gets
    // the registers to itself.
    Q_NEVER_INLINE std::optional<qsizetype> readInitializer(qsizetype p)
    {
        struct Level
        {
            int numbers = 0;
            bool groups = false;
        };
        std::array<Level, kMaxDepth + 1> levels{};
        int depth = 0;
        int numberDepth = 0;
        int groupSize = -1;
        bool irregular = false;
        bool directive = false;
        TableRecord &record = m_out.record();
        // Local copies: the compiler cannot know that adding a number
        // leaves them as they are.
        const Text text = m_text;
        const char *const d = text.d;
        const qsizetype n = text.n;
        for (;;) {
            if (p >= n)
                return std::nullopt;
            switch (kInitializerByte[uchar(d[p])]) {
            case InitializerByte::Separator:
                do
                    ++p;
                while (p < n && kInitializerByte[uchar(d[p])] == InitializerByte::Separator);
                break;
            case InitializerByte::Digit: {
                if (numberDepth == 0)
                    numberDepth = depth;
                else if (numberDepth != depth)
                    irregular = true;
                // Numbers and separators, until something else: the depth
                // stays, and the check above with it.
                int numbers = 0;
                do {
                    ++numbers;
                    if (const Lexing::QuickNumber quick = quickLiteral(text, p); quick.length > 0) {
                        if (quick.value > kMaxByte)
                            return std::nullopt;
                        m_out.add(p, quick.value, quick.digitCase);
                        p += quick.length;
                    } else {
                        const CLiteral literal = cLiteralAt(text, p);
                        if (!literal.number || literal.number->value > kMaxByte)
                            return std::nullopt;
                        m_out.add(p, *literal.number);
                        p = literal.end;
                    }
                    while (p < n && kInitializerByte[uchar(d[p])] == InitializerByte::Separator)
                        ++p;
                } while (p < n && isDigit(d[p]));
                levels[std::size_t(depth)].numbers += numbers;
                break;
            }
            case InitializerByte::Space: {
                // A comment after each line of numbers is common: to its
                // end at once, what follows it is read here.
                if (d[p] == '/' && text.at(p + 1) == '/') {
                    p = text.lineEnd(p);
                    break;
                }
                const qsizetype after = text.skipCSpace(p, &directive);
                if (after == p)
                    return std::nullopt;
                p = after;
                break;
            }
            case InitializerByte::Open:
                if (depth == kMaxDepth)
                    return std::nullopt;
                levels[std::size_t(depth)].groups = depth > 0;
                levels[std::size_t(++depth)] = {};
                ++p;
                break;
            case InitializerByte::Close: {
                const Level &level = levels[std::size_t(depth)];
                if (level.numbers > 0) {
                    if (level.groups || (groupSize >= 0 && groupSize != level.numbers))
                        irregular = true;
                    groupSize = level.numbers;
                }
                ++p;
                if (--depth > 0)
                    break;
                record.depth = quint8(numberDepth);
                record.groupSize = irregular || groupSize < 0 ? 0 : quint16(qMin(groupSize, 0xFFFF));
                if (irregular)
                    record.flags |= TableRecord::IrregularBraces;
                if (directive)
                    record.flags |= TableRecord::Preprocessor;
                return p;
            }
            case InitializerByte::Other:
                return std::nullopt;
            }
        }
    }

    const Text &m_text;
    TableCollector &m_out;
    LineCounter m_lines;
    std::array<bool, 256> m_interesting{};
    QList<std::pair<qsizetype, qsizetype>> m_largeSpans;
};

// Finds runs of DB, DEFB, .byte and .db lines whose operands are all
// numbers of a byte. Blank and comment lines may stand between them; a
// label starts a table of its own, named by it (also from a line of its
// own just before); any other line ends the run.
class AssemblerScanner
{
public:
    // The spans, in order, are C initializers that hold no assembler line.
    AssemblerScanner(const Text &text, TableCollector &out, const QList<std::pair<qsizetype, qsizetype>> &cSpans)
        : m_text(text), m_out(out), m_cSpans(cSpans), m_lines(text)
    {
    }

    void run()
    {
        auto span = m_cSpans.cbegin();
        for (qsizetype start = 0; start < m_text.n;) {
            while (span != m_cSpans.cend() && span->second <= start)
                ++span;
            if (span != m_cSpans.cend() && span->first <= start) {
                // Past the C table's lines, not read.
                endRun();
                start = m_text.lineEnd(span->second) + 1;
                continue;
            }
            const qsizetype end = m_text.lineEnd(start);
            readLine(start, end);
            start = end + 1;
        }
        m_out.close();
    }

private:
    struct Word
    {
        qsizetype start = 0;
        qsizetype end = 0;
    };

    qsizetype skipBlanks(qsizetype p, qsizetype end) const
    {
        while (p < end && isCBlank(m_text.d[p]))
            ++p;
        return p;
    }

    bool restIsEmpty(qsizetype p, qsizetype end) const
    {
        p = skipBlanks(p, end);
        return p == end || m_text.d[p] == ';';
    }

    void endRun()
    {
        m_out.close();
        m_pendingName = {};
    }

    void readLine(qsizetype start, qsizetype end)
    {
        if (restIsEmpty(start, end))
            return;  // blank or comment: the run goes on
        const bool atColumnZero = !isCBlank(m_text.d[start]);
        qsizetype p = skipBlanks(start, end);
        // Labels and directives begin with a letter, _ or a dot: any other
        // line (most lines of C) ends the run at once.
        const char first = m_text.d[p];
        if (!isLetter(first) && first != '_' && first != '.' && first != '@' && first != '?') {
            endRun();
            return;
        }
        Word word{p, qMin(m_text.wordEnd(p, true), end)};
        std::optional<Word> label;
        const bool colon = m_text.at(word.end) == ':' && word.end < end;
        if (colon || (atColumnZero && !Lexing::isByteDirective(m_text.view(word.start, word.end)))) {
            if (!isLabel(m_text.view(word.start, word.end))) {
                endRun();
                return;
            }
            label = word;
            p = skipBlanks(colon ? word.end + 1 : word.end, end);
            if (restIsEmpty(p, end)) {
                endRun();
                m_pendingName = *label;
                return;
            }
            word = {p, qMin(m_text.wordEnd(p, true), end)};
        }
        if (!Lexing::isByteDirective(m_text.view(word.start, word.end)) || m_text.at(word.end) == ':') {
            endRun();
            return;
        }
        if (label) {
            m_out.close();
            m_pendingName = *label;
        }
        if (!m_out.isOpen()) {
            m_out.begin(ByteTable::Kind::Assembler, m_lines.lineAt(start));
            m_out.record().nameStart = quint32(m_pendingName.start);
            m_out.record().nameLength = quint8(qMin<qsizetype>(m_pendingName.end - m_pendingName.start, TableRecord::kMaxShort));
        }
        if (!readOperands(word.end, end))
            endRun();
        m_pendingName = {};
    }

    // Adds the line's numbers; false, with none of them added, when an
    // operand is anything else.
    bool readOperands(qsizetype p, qsizetype end)
    {
        const TableCollector::Mark mark = m_out.mark();
        // A local copy: the compiler cannot know that adding a number
        // leaves the text as it is.
        const Text text = m_text;
        const auto skipBlanks = [&text, end](qsizetype p) {
            while (p < end && isCBlank(text.d[p]))
                ++p;
            return p;
        };
        for (;;) {
            p = skipBlanks(p);
            qsizetype operandEnd = 0;
            if (const Lexing::QuickNumber quick = quickOperand(text, p); quick.length > 0) {
                if (quick.value > kMaxByte) {
                    m_out.rollBack(mark);
                    return false;
                }
                m_out.add(p, quick.value, quick.digitCase);
                operandEnd = p + quick.length;
            } else {
                operandEnd = qMin(text.wordEnd(p, false), end);
                const auto number = SourceFile::parseNumber(text.view(p, operandEnd));
                if (!number || number->value > kMaxByte) {
                    m_out.rollBack(mark);
                    return false;
                }
                m_out.add(p, *number);
            }
            p = skipBlanks(operandEnd);
            if (p == end || text.d[p] == ';')
                break;
            if (text.d[p] != ',') {
                m_out.rollBack(mark);
                return false;
            }
            ++p;
        }
        return true;
    }

    const Text &m_text;
    TableCollector &m_out;
    const QList<std::pair<qsizetype, qsizetype>> &m_cSpans;
    // Counted only where a table starts: most lines of a file hold none.
    LineCounter m_lines;
    Word m_pendingName;
};

} // namespace

SourceTables SourceTables::scan(const QByteArray &bytes)
{
    SourceTables tables;
    tables.m_bytes = bytes;
    const Text text(bytes.constData(), bytes.size());
    TableCollector collector(tables, bytes.size());
    CScanner cScanner(text, collector);
    cScanner.run();
    const qsizetype cTables = tables.m_records.size();
    AssemblerScanner(text, collector, cScanner.largeSpans()).run();
    collector.finish();
    // Either language finds its tables in the order of the file.
    std::inplace_merge(tables.m_records.begin(), tables.m_records.begin() + cTables, tables.m_records.end(),
                       [](const TableRecord &a, const TableRecord &b) { return a.first < b.first; });
    return tables;
}

ByteTable SourceTables::table(qsizetype index) const
{
    ByteTable table;
    table.m_bytes = m_bytes;
    table.m_allValues = m_values;
    table.m_allCheckpoints = m_checkpoints;
    table.m_record = m_records[std::size_t(index)];
    return table;
}

qsizetype SourceTables::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < count(); ++i) {
        if (table(i).name() == name)
            return i;
    }
    return -1;
}

QString ByteTable::name() const
{
    if (m_record.nameLength == 0)
        return u"Zeile %1"_s.arg(m_record.line);
    return QString::fromUtf8(m_bytes.constData() + m_record.nameStart, qsizetype(m_record.nameLength));
}

QByteArrayView ByteTable::values() const
{
    return QByteArrayView(m_allValues).sliced(m_record.valuesStart, m_record.count);
}

int ByteTable::groupSize() const { return m_record.groupSize; }

std::optional<QByteArrayView> ByteTable::sizeText() const
{
    if (!(m_record.flags & TableRecord::SizeInBrackets))
        return std::nullopt;
    return QByteArrayView(m_bytes).sliced(sizeOffset(), m_record.sizeLength);
}

int ByteTable::lineAt(qsizetype offset) const
{
    return 1 + int(std::count(m_bytes.constData(), m_bytes.constData() + offset, '\n'));
}

// From the end of one number (or anywhere between two) to the start of the
// next; the table was read whole before, so only separators stand there.
qsizetype ByteTable::nextNumber(qsizetype from) const
{
    const Text text(m_bytes.constData(), m_bytes.size());
    qsizetype p = from;
    if (kind() == Kind::CArray) {
        for (;;) {
            p = text.skipCSpace(p);
            const char c = text.at(p);
            if (c == ',' || c == '{' || c == '}')
                ++p;
            else
                return p;
        }
    }
    while (p < text.n) {
        const char c = text.d[p];
        if (isCBlank(c) || c == ',') {
            ++p;
        } else if (c == ';') {
            p = text.lineEnd(p);
        } else if (c == '\n') {
            ++p;
            while (p < text.n && isCBlank(text.d[p]))
                ++p;
            const qsizetype end = text.wordEnd(p, true);
            if (Lexing::isByteDirective(text.view(p, end)))
                p = end;
        } else {
            break;
        }
    }
    return p;
}

NumberPlace ByteTable::numberAt(qsizetype offset) const
{
    const Text text(m_bytes.constData(), m_bytes.size());
    NumberPlace place;
    place.offset = offset;
    std::optional<ParsedNumber> number;
    if (kind() == Kind::CArray) {
        const CLiteral literal = cLiteralAt(text, offset);
        place.length = literal.numberEnd - offset;
        place.suffixLength = literal.end - literal.numberEnd;
        number = literal.number;
    } else {
        place.length = text.wordEnd(offset, false) - offset;
        number = SourceFile::parseNumber(text.view(offset, offset + place.length));
    }
    Q_ASSERT(number);
    place.form = number->form;
    // "0x00" and "$07" tell no letter case; their table's other numbers may.
    const bool caseOpen = place.form.radix == NumberForm::Radix::HexZeroX || place.form.radix == NumberForm::Radix::HexDollar;
    if (!number->digitCaseKnown && caseOpen) {
        if (m_record.flags & TableRecord::UpperDigits)
            place.form.upperDigits = true;
        else if (m_record.flags & TableRecord::LowerDigits)
            place.form.upperDigits = false;
    }
    return place;
}

NumberPlace ByteTable::place(qsizetype index) const
{
    return places(index, 1).constFirst();
}

QList<NumberPlace> ByteTable::places(qsizetype first, qsizetype count) const
{
    Q_ASSERT(first >= 0 && count >= 0 && first + count <= size());
    QList<NumberPlace> result;
    result.reserve(count);
    if (count == 0)
        return result;
    const qsizetype checkpoint = first / kCheckpointEvery;
    qsizetype offset = m_allCheckpoints.at(m_record.checkpointsStart + checkpoint);
    NumberPlace place = numberAt(offset);
    for (qsizetype index = checkpoint * kCheckpointEvery; index < first; ++index)
        place = numberAt(nextNumber(place.literalEnd()));
    result.append(place);
    while (result.size() < count)
        result.append(numberAt(nextNumber(result.constLast().literalEnd())));
    return result;
}
