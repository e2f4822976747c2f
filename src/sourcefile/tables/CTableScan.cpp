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
// Other branches of #if read as tables of their own, at most, for one
// initializer: one with an #ifdef around every character is no font in
// variants.
constexpr int kMaxOtherBranches = 8;

constexpr bool isSuffixChar(char c) { return c == 'u' || c == 'U' || c == 'l' || c == 'L'; }

// What a byte inside a C initializer starts: commas and blanks between
// numbers are most of a table, and a number most of the rest. A character
// literal ('F') and Arduino's B00101 are values too, rarer ones.
enum class InitializerByte : quint8 { Other, Separator, Digit, Space, Directive, Open, Close, Literal, Designator };

constexpr std::array<InitializerByte, 256> kInitializerByte = [] {
    std::array<InitializerByte, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const char b = char(c);
        if (b == ',' || b == ' ' || b == '\n')
            table[std::size_t(c)] = InitializerByte::Separator;
        else if (isDigit(b))
            table[std::size_t(c)] = InitializerByte::Digit;
        else if (b == '/' || isCSpace(b))
            table[std::size_t(c)] = InitializerByte::Space;
        else if (b == '#')
            table[std::size_t(c)] = InitializerByte::Directive;
        else if (b == '{')
            table[std::size_t(c)] = InitializerByte::Open;
        else if (b == '}')
            table[std::size_t(c)] = InitializerByte::Close;
        else if (b == '\'' || b == 'B')
            table[std::size_t(c)] = InitializerByte::Literal;
        else if (b == '[')
            table[std::size_t(c)] = InitializerByte::Designator;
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

    bool isOpen() const { return m_depth > 0; }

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
    if (text.d[p] == '\'') {
        literal.end = text.quotedEnd(p);
        literal.numberEnd = literal.end;
        literal.number = SourceFile::parseCCharacter(text.view(p, literal.end));
        return literal;
    }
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

// A file of numbers and nothing else, written to be included inside an
// array's braces ("#include \"font.inc\""): one table without a name.
void CTableScan::readFragment()
{
    const qsizetype start = m_text.skipCSpace(0);
    if (start >= m_text.n)
        return;
    m_out.begin(ByteTable::Kind::CArray, 0);
    if (!readInitializer(start, true)) {
        m_out.abandon();
        return;
    }
    TableRecord &record = m_out.record();
    record.nameStart = quint32(start);
    if (record.count > 0)
        record.line = LineCounter(m_text).lineAt(record.first);
    m_out.close();
}

// Reads the interesting byte at p: a comment, a string, a preprocessor
// line or a table is passed whole. Where the scan goes on.
qsizetype CTableScan::step(qsizetype p, Statement &statement)
{
    switch (m_text.d[p]) {
    case '/':
        if (m_text.at(p + 1) == '/')
            return m_text.lineCommentEnd(p);
        if (m_text.at(p + 1) == '*')
            return m_text.blockCommentEnd(p);
        break;
    case '"':
    case '\'':
        return m_text.quotedEnd(p);
    case '#':
        if (m_text.atLineStart(p)) {
            const qsizetype end = m_text.directiveEnd(p);
            m_conditionals.take(m_text.view(p, end), p);
            statement = {end, 0};
            return end;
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
            p = m_text.lineCommentEnd(p);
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

// The identifier that ends at end, not before from: where it starts, or
// end when none does.
qsizetype CTableScan::identifierBefore(qsizetype from, qsizetype end) const
{
    qsizetype start = end;
    while (start > from && isNameChar(m_text.d[start - 1]))
        --start;
    return start < end && !isDigit(m_text.d[start]) ? start : end;
}

// The name of a declaration without brackets before its = at end: a
// macro that declares the array around its name (GLCDFONTDECL(font)), a
// name followed by macros and attributes (FONT SECTION(".rodata")), or a
// plain name, which is a struct's (or else a scalar's).
std::optional<CTableScan::Declared> CTableScan::declaredWithoutBrackets(qsizetype from, qsizetype end) const
{
    const auto trimmed = [this, from](qsizetype p) {
        while (p > from && isCSpace(m_text.d[p - 1]))
            --p;
        return p;
    };
    Declared declared;
    qsizetype p = trimmed(end);
    while (p > from && m_text.d[p - 1] == ')') {
        const qsizetype close = p - 1;
        int depth = 0;
        qsizetype open = close;
        for (; open >= from; --open) {
            if (m_text.d[open] == ')')
                ++depth;
            else if (m_text.d[open] == '(' && --depth == 0)
                break;
        }
        if (open < from)
            return std::nullopt;
        const qsizetype macro = identifierBefore(from, trimmed(open));
        if (macro == trimmed(open))
            return std::nullopt;
        // One identifier alone in the parentheses is the name the macro
        // declares; anything else (a string, a number, more parentheses)
        // is an attribute after the name.
        qsizetype innerEnd = trimmed(close);
        qsizetype innerStart = innerEnd;
        while (innerStart > open + 1 && isIdentifierChar(m_text.d[innerStart - 1]))
            --innerStart;
        if (innerStart < innerEnd && !isDigit(m_text.d[innerStart]) && m_text.skipCSpace(open + 1) == innerStart) {
            declared.nameStart = innerStart;
            declared.nameEnd = innerEnd;
            return declared;
        }
        declared.afterMacro = true;
        p = trimmed(macro);
    }
    declared.nameStart = identifierBefore(from, p);
    declared.nameEnd = p;
    if (declared.nameStart == p)
        return std::nullopt;
    // ".bitmap = {": a member of a struct named in its initializer, the
    // table itself.
    const qsizetype before = trimmed(declared.nameStart);
    declared.inStruct = !declared.afterMacro && !(before > from && m_text.d[before - 1] == '.');
    return declared;
}

// The first pair of braces among a struct's members, after the numbers,
// names and strings before it (a font's height, width, first code); -1
// where something else stands first.
qsizetype CTableScan::firstGroupInStruct(qsizetype brace) const
{
    qsizetype p = brace + 1;
    for (;;) {
        p = m_text.skipCSpace(p);
        const char c = m_text.at(p);
        if (c == '{')
            return p;
        if (c == ',' || c == '-')
            ++p;
        else if (c == '"' || c == '\'')
            p = m_text.quotedEnd(p);
        else if (isIdentifierChar(c))
            p = m_text.identifierEnd(p);
        else
            return -1;
    }
}

// Reads the initializer after the = at equals; the position after it, or
// nothing when it is no table of byte values (the scan then goes on
// inside).
std::optional<qsizetype> CTableScan::tryTable(qsizetype statement, qsizetype equals)
{
    if (!isAssignment(equals))
        return std::nullopt;
    qsizetype brace = m_text.skipCSpace(equals + 1);
    if (m_text.at(brace) != '{')
        return std::nullopt;
    // A struct's table stands in braces of its own inside the first.
    const qsizetype outerBrace = brace;
    const qsizetype bracket = firstBracket(statement, equals);
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    qsizetype sizeStart = 0;
    qsizetype sizeEnd = -1;
    if (bracket < 0) {
        const auto declared = declaredWithoutBrackets(statement, equals);
        if (!declared)
            return std::nullopt;
        nameStart = declared->nameStart;
        nameEnd = declared->nameEnd;
        if (declared->inStruct) {
            brace = firstGroupInStruct(brace);
            if (brace < 0)
                return std::nullopt;
        }
    } else {
        nameEnd = bracket;
        while (nameEnd > statement && isCBlank(m_text.d[nameEnd - 1]))
            --nameEnd;
        nameStart = identifierBefore(statement, nameEnd);
        if (nameStart == nameEnd)
            return std::nullopt;
        const qsizetype closing = m_text.view(bracket, equals).indexOf(']');
        if (closing < 0)
            return std::nullopt;
        sizeStart = bracket + 1;
        sizeEnd = bracket + closing;
        while (sizeStart < sizeEnd && isCSpace(m_text.d[sizeStart]))
            ++sizeStart;
        while (sizeEnd > sizeStart && isCSpace(m_text.d[sizeEnd - 1]))
            --sizeEnd;
    }

    const Declaration declaration{nameStart, nameEnd, sizeStart, sizeEnd};
    // A preprocessor line between = and { decides which brace a build reads.
    const qsizetype start = m_text.skipCSpace(equals + 1, true) == outerBrace ? brace : equals + 1;
    const quint16 flags = m_conditionals.inBuild() ? 0 : TableRecord::OtherBranch;
    m_beforeInitializer.reset();
    m_out.begin(ByteTable::Kind::CArray, 0);
    const auto after = readInitializer(start);
    if (after && m_out.record().count >= kLargeTable)
        m_largeSpans.append({start, *after});
    if (!after) {
        m_out.abandon();
        // The scan goes on inside and meets its preprocessor lines again.
        if (m_beforeInitializer)
            m_conditionals = *m_beforeInitializer;
        return std::nullopt;
    }
    if (m_out.record().count > 0)
        m_out.record().line = m_lines.lineAt(m_out.record().first);
    std::optional<TableRecord> built;
    if (keep(declaration, flags))
        built = m_out.record();
    if (m_beforeInitializer)
        readOtherBranches(start, *after, declaration, flags, built);
    return *after;
}

// Keeps the table just read, named and sized as its declaration says, where
// it holds a character.
bool CTableScan::keep(const Declaration &declaration, quint16 flags)
{
    TableRecord &record = m_out.record();
    record.flags |= flags;
    record.nameStart = quint32(declaration.nameStart);
    record.nameLength = quint8(qMin<qsizetype>(declaration.nameEnd - declaration.nameStart, TableRecord::kMaxShort));
    // A size too far from the name or too long to note is no number to
    // keep right.
    const qsizetype sizeDistance = declaration.sizeStart - declaration.nameStart;
    const qsizetype sizeLength = declaration.sizeEnd - declaration.sizeStart;
    if (sizeLength >= 0 && sizeDistance <= 0xFFFF && sizeLength <= TableRecord::kMaxShort) {
        record.sizeDistance = quint16(sizeDistance);
        record.sizeLength = quint8(sizeLength);
        record.flags |= TableRecord::SizeInBrackets;
    }
    return m_out.close();
}

// The initializer from start to end read again, once for each branch of
// each group met in the build's reading that the build passes over; the
// groups inside such a branch read as a build would. Each is named by the
// line of its branch's directive; one that reads the values of the build's
// reading (a branch of comments) is none.
void CTableScan::readOtherBranches(qsizetype start, qsizetype end, const Declaration &declaration, quint16 flags,
                                   const std::optional<TableRecord> &built)
{
    const Conditionals afterBuild = m_conditionals;
    const Conditionals before = *m_beforeInitializer;
    const quint32 endLine = m_lines.lineAt(end);
    int read = 0;
    for (const Conditionals::Group &group : afterBuild.groups()) {
        for (int branch = 0; branch < group.branches.size(); ++branch) {
            if (branch == group.taken || read == kMaxOtherBranches)
                continue;
            ++read;
            m_conditionals = before;
            m_conditionals.startReading(false);
            m_conditionals.choose(group.branches.constFirst(), branch);
            m_out.begin(ByteTable::Kind::CArray, 0);
            if (!readInitializer(start) || (built && m_out.repeats(*built))) {
                m_out.abandon();
                continue;
            }
            const qsizetype at = group.branches[branch];
            m_out.record().line = endLine - quint32(std::count(m_text.d + at, m_text.d + end, '\n'));
            keep(declaration, flags | TableRecord::OtherBranch | TableRecord::Alternative);
        }
    }
    m_conditionals = afterBuild;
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

// A designated initializer's key, [0x41] = or ['A'] =, whose glyph follows:
// the key names the character's code (NamedCodes reads it) and is no value.
// Where the scan goes on, or -1 when it is no designator.
qsizetype CTableScan::afterDesignator(const Text &text, qsizetype p)
{
    const qsizetype close = text.view(p, text.n).indexOf(']');
    if (close < 0)
        return -1;
    const qsizetype equals = text.skipCSpace(p + close + 1);
    return text.at(equals) == '=' && text.at(equals + 1) != '=' ? equals + 1 : -1;
}

// Not inlined into the scan: this loop is most of the time, and gets the
// registers to itself. A fragment starts inside its braces, at p, and ends
// with the text.
Q_NEVER_INLINE std::optional<qsizetype> CTableScan::readInitializer(qsizetype p, bool fragment)
{
    // Apart from the shape, whose fields then stay in registers.
    bool directive = false;
    BraceShape shape;
    if (fragment)
        shape.open();
    // Local copies: the compiler cannot know that adding a number leaves
    // them as they are.
    const Text text = m_text;
    const char *const d = text.d;
    const qsizetype n = text.n;
    for (;;) {
        if (p >= n) {
            if (!fragment || !shape.close())
                return std::nullopt;
            shape.writeTo(m_out.record(), directive);
            return p;
        }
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
                p = text.lineCommentEnd(p);
                break;
            }
            const qsizetype after = text.skipCSpace(p, true);
            if (after == p)
                return std::nullopt;
            p = after;
            break;
        }
        case InitializerByte::Directive: {
            const qsizetype after = passDirective(p);
            if (after == p)
                return std::nullopt;
            directive = true;
            p = after;
            break;
        }
        case InitializerByte::Open:
            if (!shape.open())
                return std::nullopt;
            ++p;
            break;
        case InitializerByte::Close:
            if (!shape.isOpen())
                return std::nullopt;
            ++p;
            if (shape.close()) {
                if (fragment)
                    return std::nullopt;
                shape.writeTo(m_out.record(), directive);
                return p;
            }
            break;
        case InitializerByte::Literal: {
            const CLiteral literal = cLiteralAt(text, p);
            if (!literal.number || literal.number->value > kMaxByte)
                return std::nullopt;
            m_out.add(p, *literal.number);
            shape.addNumbers(1);
            p = literal.end;
            break;
        }
        case InitializerByte::Designator:
            p = afterDesignator(text, p);
            if (p < 0)
                return std::nullopt;
            break;
        case InitializerByte::Other:
            return std::nullopt;
        }
    }
}

// The preprocessor line at p inside an initializer, and the branches of #if
// it opens that are not read: where reading goes on, or p where no line
// starts there.
Q_NEVER_INLINE qsizetype CTableScan::passDirective(qsizetype p)
{
    if (!m_text.atLineStart(p))
        return p;
    if (!m_beforeInitializer) {
        m_beforeInitializer = m_conditionals;
        m_conditionals.startReading(true);
    }
    qsizetype end = m_text.directiveEnd(p);
    m_conditionals.take(m_text.view(p, end), p);
    if (m_conditionals.reading())
        return end;
    qsizetype next = p;
    while (!m_conditionals.reading()) {
        next = m_text.nextDirective(end);
        if (next >= m_text.n)
            return m_text.n;
        end = m_text.directiveEnd(next);
        m_conditionals.take(m_text.view(next, end), next);
    }
    m_out.skipBranch(p, next);
    return end;
}
