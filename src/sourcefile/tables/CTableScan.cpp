// SPDX-License-Identifier: MIT
#include "sourcefile/tables/CTableScan.h"

#include "sourcefile/tables/TableCollector.h"

#include <algorithm>
#include <cstring>

using namespace TableScanText;
using Lexing::isDigit;
using Lexing::isIdentifierChar;

namespace {

// Deeper braces than a font table has are some other data.
constexpr int kMaxDepth = 8;
// C tables from this many numbers on are not read again as assembler.
constexpr quint32 kLargeTable = 256;

constexpr bool isSuffixChar(char c) { return c == 'u' || c == 'U' || c == 'l' || c == 'L'; }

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

// The braces of an initializer as it is read: at which depth its numbers
// stand and how many each innermost pair holds.
class BraceShape
{
public:
    // False when the braces go deeper than a font's.
    bool open()
    {
        if (m_depth == kMaxDepth)
            return false;
        m_levels[std::size_t(m_depth)].groups = m_depth > 0;
        m_levels[std::size_t(++m_depth)] = {};
        return true;
    }

    // True when it closed the outermost brace.
    bool close()
    {
        const Level &level = m_levels[std::size_t(m_depth)];
        if (level.numbers > 0) {
            if (level.groups || (m_groupSize >= 0 && m_groupSize != level.numbers))
                m_irregular = true;
            m_groupSize = level.numbers;
        }
        return --m_depth == 0;
    }

    void addNumbers(int numbers)
    {
        if (m_numberDepth == 0)
            m_numberDepth = m_depth;
        else if (m_numberDepth != m_depth)
            m_irregular = true;
        m_levels[std::size_t(m_depth)].numbers += numbers;
    }

    // directive: whether a preprocessor line stands inside.
    void writeTo(TableRecord &record, bool directive) const
    {
        record.depth = quint16(std::min(m_numberDepth, kMaxDepth));
        record.groupSize = m_irregular || m_groupSize < 0 ? 0 : quint16(qMin(m_groupSize, 0xFFFF));
        if (m_irregular)
            record.flags |= TableRecord::IrregularBraces;
        if (directive)
            record.flags |= TableRecord::Preprocessor;
    }

private:
    struct Level
    {
        int numbers = 0;
        bool groups = false;
    };
    std::array<Level, kMaxDepth + 1> m_levels{};
    int m_depth = 0;
    int m_numberDepth = 0;
    int m_groupSize = -1;
    bool m_irregular = false;
};

} // namespace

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

CTableScan::CTableScan(const Text &text, TableCollector &out) : m_text(text), m_out(out), m_lines(text)
{
    for (const char c : {'/', '"', '\'', '#', ';', '{', '}', ',', '(', ')', '='})
        m_interesting[uchar(c)] = true;
}

void CTableScan::run()
{
    const char *d = m_text.d;
    const qsizetype n = m_text.n;
    // Without a brace there is no initializer: an assembler source is
    // not read byte by byte for nothing.
    if (!std::memchr(d, '{', std::size_t(n)))
        return;
    qsizetype p = 0;
    Statement statement;
    while (p < n) {
        while (p < n && !m_interesting[uchar(d[p])])
            ++p;
        if (p >= n)
            break;
        p = step(p, statement);
    }
}

// Reads the interesting byte at p: a comment, a string, a preprocessor
// line or a table is passed whole. Where the scan goes on.
qsizetype CTableScan::step(qsizetype p, Statement &statement)
{
    switch (m_text.d[p]) {
    case '/':
        if (m_text.at(p + 1) == '/')
            return m_text.lineEnd(p);
        if (m_text.at(p + 1) == '*')
            return m_text.blockCommentEnd(p);
        break;
    case '"':
    case '\'':
        return m_text.quotedEnd(p);
    case '#':
        if (m_text.atLineStart(p)) {
            p = m_text.directiveEnd(p);
            statement = {p, 0};
            return p;
        }
        break;
    case ';':
    case '{':
    case '}':
        statement = {p + 1, 0};
        break;
    case ',':
        if (statement.parentheses == 0)
            statement.start = p + 1;
        break;
    case '(':
        ++statement.parentheses;
        break;
    case ')':
        statement.parentheses = qMax(0, statement.parentheses - 1);
        break;
    case '=':
        if (const auto after = tryTable(statement.start, p)) {
            statement = {*after, 0};
            return *after;
        }
        break;
    default:
        break;
    }
    return p + 1;
}

bool CTableScan::isAssignment(qsizetype p) const
{
    static constexpr QByteArrayView kOperators = "=<>!+-*/%&|^";
    return (p == 0 || !kOperators.contains(m_text.d[p - 1])) && m_text.at(p + 1) != '=';
}

// The first bracket of the declaration before the =, outside parentheses
// and comments.
qsizetype CTableScan::firstBracket(qsizetype from, qsizetype to) const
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

// Reads the initializer after the = at equals; the position after it, or
// nothing when it is no table of byte values (the scan then goes on
// inside).
std::optional<qsizetype> CTableScan::tryTable(qsizetype statement, qsizetype equals)
{
    if (!isAssignment(equals))
        return std::nullopt;
    const qsizetype brace = m_text.skipCSpace(equals + 1);
    if (m_text.at(brace) != '{')
        return std::nullopt;
    const qsizetype bracket = firstBracket(statement, equals);
    if (bracket < 0)
        return std::nullopt;
    qsizetype nameEnd = bracket;
    while (nameEnd > statement && isCBlank(m_text.d[nameEnd - 1]))
        --nameEnd;
    qsizetype nameStart = nameEnd;
    while (nameStart > statement && isNameChar(m_text.d[nameStart - 1]))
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

// Numbers and separators from p, which holds a digit, until something
// else, all at one depth: how many, or -1 when one is no byte value.
Q_ALWAYS_INLINE int CTableScan::readNumbers(const Text &text, qsizetype &p)
{
    const char *const d = text.d;
    const qsizetype n = text.n;
    int numbers = 0;
    do {
        ++numbers;
        if (const Lexing::QuickNumber quick = Lexing::quickCLiteral(d + p, n - p); quick.length > 0) {
            if (quick.value > kMaxByte)
                return -1;
            m_out.add(p, quick.value, TableCollector::quickCaseFlag(d + p, quick.digitCase));
            p += quick.length;
        } else {
            const CLiteral literal = cLiteralAt(text, p);
            if (!literal.number || literal.number->value > kMaxByte)
                return -1;
            m_out.add(p, *literal.number);
            p = literal.end;
        }
        while (p < n && kInitializerByte[uchar(d[p])] == InitializerByte::Separator)
            ++p;
    } while (p < n && isDigit(d[p]));
    return numbers;
}

// Not inlined into the scan: this loop is most of the time, and gets the
// registers to itself.
Q_NEVER_INLINE std::optional<qsizetype> CTableScan::readInitializer(qsizetype p)
{
    // Apart from the shape, whose fields then stay in registers: the skip
    // over a preprocessor line sets it through its address.
    bool directive = false;
    BraceShape shape;
    // Local copies: the compiler cannot know that adding a number leaves
    // them as they are.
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
            const int numbers = readNumbers(text, p);
            if (numbers < 0)
                return std::nullopt;
            shape.addNumbers(numbers);
            break;
        }
        case InitializerByte::Space: {
            // A comment after each line of numbers is common: to its end at
            // once, what follows it is read here.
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
            if (!shape.open())
                return std::nullopt;
            ++p;
            break;
        case InitializerByte::Close:
            ++p;
            if (shape.close()) {
                shape.writeTo(m_out.record(), directive);
                return p;
            }
            break;
        case InitializerByte::Other:
            return std::nullopt;
        }
    }
}
