// SPDX-License-Identifier: MIT
#include "sourcefile/tables/PythonScan.h"

#include "sourcefile/tables/TableCollector.h"

#include <array>

using namespace TableScanText;

namespace {

// Lists of lists of rows are as deep as a font goes; deeper is other data.
constexpr int kMaxDepth = 4;

bool isOpening(char c) { return c == '[' || c == '('; }
bool isClosing(char c) { return c == ']' || c == ')'; }

// Blanks, line ends, # comments and lines joined by a backslash: what may
// stand between the tokens inside brackets.
qsizetype skipSpace(const Text &text, qsizetype p)
{
    while (p < text.n) {
        const char c = text.d[p];
        if (isCSpace(c))
            ++p;
        else if (c == '#')
            p = text.lineEnd(p);
        else if (c == '\\' && (text.at(p + 1) == '\n' || text.at(p + 1) == '\r'))
            ++p;
        else
            break;
    }
    return p;
}

// Past the colon of a dict's key at p ('A':, "A":, 65:), or p where none
// stands there.
qsizetype keyEnd(const Text &text, qsizetype p)
{
    const char c = text.at(p);
    qsizetype end = p;
    if (c == '\'' || c == '"')
        end = text.quotedEnd(p);
    else if (Lexing::isDigit(c))
        end = text.identifierEnd(p);
    end = skipSpace(text, end);
    return end > p && text.at(end) == ':' ? end + 1 : p;
}

bool isQuote(char c) { return c == '\'' || c == '"'; }

// Whether a byte string (b'…', B"…") opens at p.
bool isByteString(const Text &text, qsizetype p)
{
    return (text.at(p) == 'b' || text.at(p) == 'B') && isQuote(text.at(p + 1));
}

// Whether a byte string's \x escape ends just before p.
bool afterEscape(const Text &text, qsizetype p)
{
    constexpr qsizetype kEscapeLength = 4;
    return p >= kEscapeLength && text.d[p - kEscapeLength] == '\\' && text.d[p - kEscapeLength + 1] == 'x';
}

// bytes([…]) and bytearray([…]) hold the same numbers as the list inside.
bool isBytesCall(const Text &text, qsizetype p, qsizetype end)
{
    const QByteArrayView word = text.view(p, end);
    return (word == "bytes" || word == "bytearray") && text.at(end) == '(';
}

} // namespace

PythonScan::PythonScan(const Text &text, TableCollector &out, const CTableScan::Spans &cSpans)
    : m_text(text), m_out(out), m_cSpans(cSpans), m_lines(text)
{
}

void PythonScan::run()
{
    auto span = m_cSpans.cbegin();
    for (qsizetype start = 0; start < m_text.n;) {
        while (span != m_cSpans.cend() && span->second <= start)
            ++span;
        if (span != m_cSpans.cend() && span->first <= start)
            start = m_text.lineEnd(span->second) + 1;
        else
            start = readStatement(start);
    }
}

qsizetype PythonScan::numberEnd(const Text &text, qsizetype p)
{
    constexpr qsizetype kEscapeLength = 4;
    return text.at(p) == '\\' ? qMin(p + kEscapeLength, text.n) : text.identifierEnd(p);
}

qsizetype PythonScan::nextNumber(const Text &text, qsizetype from)
{
    qsizetype p = from;
    // In a byte string the next escape follows at once, or its quote closes it.
    if (afterEscape(text, p)) {
        if (text.at(p) == '\\')
            return p;
        ++p;
    }
    for (;;) {
        p = skipSpace(text, p);
        const char c = text.at(p);
        if (isByteString(text, p)) {
            p += 2;
            if (text.at(p) == '\\')
                return p;
        } else if (c == ',' || isOpening(c) || isClosing(c) || c == '{' || c == '}') {
            ++p;
        } else if (const qsizetype key = keyEnd(text, p); key > p) {
            p = key;
        } else if (Lexing::isLetter(c)) {
            p = text.identifierEnd(p);
        } else {
            return p;
        }
    }
}

// Reads the statement that starts at the line start and returns where the
// next line starts: "name = [" (or "= bytes([", "= {") and the values up
// to the closing bracket, kept as a table where they are one.
qsizetype PythonScan::readStatement(qsizetype start)
{
    const qsizetype lineEnd = m_text.lineEnd(start);
    qsizetype p = start;
    while (p < lineEnd && isCBlank(m_text.d[p]))
        ++p;
    if (p == lineEnd || Lexing::isDigit(m_text.d[p]) || !Lexing::isIdentifierChar(m_text.d[p]))
        return lineEnd + 1;
    const qsizetype nameStart = p;
    const qsizetype nameEnd = m_text.identifierEnd(p);
    p = nameEnd;
    while (p < lineEnd && isCBlank(m_text.d[p]))
        ++p;
    if (m_text.at(p) != '=' || m_text.at(p + 1) == '=')
        return lineEnd + 1;
    p = skipSpace(m_text, p + 1);
    const bool dict = m_text.at(p) == '{';
    // The statement ends with its line: C's comma expressions in
    // parentheses go on to a semicolon.
    const auto endsLine = [this](qsizetype q) {
        while (q < m_text.n && isCBlank(m_text.d[q]) && !m_text.isLoneReturn(q))
            ++q;
        return q == m_text.n || m_text.isLineBreak(q) || m_text.d[q] == '#';
    };
    if (readValues(p, dict) && endsLine(p)) {
        TableRecord &record = m_out.record();
        record.nameStart = quint32(nameStart);
        record.nameLength = quint8(qMin<qsizetype>(nameEnd - nameStart, TableRecord::kMaxShort));
        m_out.close();
        return m_text.lineEnd(p) + 1;
    }
    m_out.abandon();
    return lineEnd + 1;
}

void PythonScan::addNumber(qsizetype p, qsizetype end)
{
    if (!m_out.isOpen())
        m_out.begin(ByteTable::Kind::Python, m_lines.lineAt(p));
    const auto number = SourceFile::parsePythonNumber(m_text.view(p, end));
    if (number && number->value <= kMaxByte)
        m_out.add(p, *number);
    else
        m_out.addOdd(p, end - p);
}

// The \x escapes of the byte string at p, each a number; any other byte
// in it is a value no number stands for, so that the table is not read
// with its characters in the wrong places. Past the string, or -1 where it
// is left open.
qsizetype PythonScan::readByteString(qsizetype p)
{
    const char quote = m_text.d[p + 1];
    for (p += 2; p < m_text.n && m_text.d[p] != quote; ) {
        if (m_text.isLineBreak(p))
            return -1;
        const bool escape = m_text.d[p] == '\\';
        const qsizetype end = escape ? qMin(p + (m_text.at(p + 1) == 'x' ? 4 : 2), m_text.n) : p + 1;
        if (escape && m_text.at(p + 1) == 'x') {
            addNumber(p, end);
        } else {
            if (!m_out.isOpen())
                m_out.begin(ByteTable::Kind::Python, m_lines.lineAt(p));
            m_out.addOdd(p, end - p);
        }
        p = end;
    }
    return p < m_text.n ? p + 1 : -1;
}

// The values from the opening bracket at p to its closing one, p then past
// it; false where anything but numbers, separators and a dict's keys stands
// inside.
bool PythonScan::readValues(qsizetype &p, bool dict)
{
    // The brackets open, and which of them are a bytes(…) call's: those
    // hold a list and are no level of the table's own.
    std::array<bool, kMaxDepth + 1> call{};
    int depth = 0;
    int levels = 0;
    int deepest = 0;
    bool afterCall = false;
    do {
        p = skipSpace(m_text, p);
        if (p >= m_text.n)
            return false;
        const char c = m_text.d[p];
        if (isOpening(c) || (c == '{' && dict && depth == 0)) {
            if (depth == kMaxDepth)
                return false;
            call[std::size_t(++depth)] = afterCall;
            levels += afterCall ? 0 : 1;
            deepest = qMax(deepest, levels);
            afterCall = false;
            ++p;
            continue;
        }
        if (afterCall || (depth == 0 && !Lexing::isLetter(c)))
            return false;
        if (isClosing(c) || (c == '}' && dict && depth == 1)) {
            levels -= call[std::size_t(depth--)] ? 0 : 1;
            ++p;
        } else if (c == ',') {
            ++p;
        } else if (const qsizetype key = dict && depth == 1 ? keyEnd(m_text, p) : p; key > p) {
            p = key;
        } else if (Lexing::isDigit(c)) {
            if (levels < (dict ? 2 : 1))
                return false;
            const qsizetype end = m_text.identifierEnd(p);
            addNumber(p, end);
            p = end;
        } else if (isByteString(m_text, p)) {
            p = readByteString(p);
            if (p < 0)
                return false;
        } else if (Lexing::isLetter(c)) {
            const qsizetype end = m_text.identifierEnd(p);
            if (!isBytesCall(m_text, p, end))
                return false;
            afterCall = true;
            p = end;
        } else {
            return false;
        }
    } while (depth > 0 || afterCall);
    if (!m_out.isOpen())
        return false;
    m_out.record().depth = quint16(deepest);
    return true;
}
