// SPDX-License-Identifier: MIT
#include "sourcefile/tables/ByteLineScan.h"

#include "sourcefile/tables/TableCollector.h"

#include <cstring>

using namespace TableScanText;

namespace {

// A name as assemblers take it for a label.
bool isLabel(QByteArrayView word)
{
    if (word.isEmpty() || Lexing::isDigit(word.front()))
        return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return isNameChar(c) || c == '.' || c == '$' || c == '@' || c == '?';
    });
}

} // namespace

ByteLineScan::ByteLineScan(const Text &text, TableCollector &out, const CTableScan::Spans &cSpans)
    : m_text(text), m_out(out), m_cSpans(cSpans), m_lines(text)
{
}

void ByteLineScan::run()
{
    auto span = m_cSpans.cbegin();
    // A byte-order mark is no part of the first line's label.
    const qsizetype textStart = m_text.view(0, qMin<qsizetype>(m_text.n, 3)) == QByteArrayView("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype start = textStart; start < m_text.n;) {
        while (span != m_cSpans.cend() && span->second <= start)
            ++span;
        if (span != m_cSpans.cend() && span->first <= start) {
            // Past the C table's lines, not read.
            endRun();
            start = m_text.lineEnd(span->second) + 1;
            continue;
        }
        start = readLine(start, lineEnd(start));
    }
    m_out.close();
}

// Text::lineEnd() for lines in order, each byte searched once: a line ends
// at its LF, or at the next CR when no LF follows that CR at once.
qsizetype ByteLineScan::lineEnd(qsizetype start)
{
    const Text &text = m_text;
    if (m_nextReturn < start) {
        const void *found = start < text.n ? std::memchr(text.d + start, '\r', std::size_t(text.n - start)) : nullptr;
        m_nextReturn = found ? static_cast<const char *>(found) - text.d : text.n;
    }
    const qsizetype limit = qMin(text.n, m_nextReturn + 2);
    const void *newline = start < limit ? std::memchr(text.d + start, '\n', std::size_t(limit - start)) : nullptr;
    return newline ? static_cast<const char *>(newline) - text.d : m_nextReturn;
}

qsizetype ByteLineScan::skipBlanks(qsizetype p, qsizetype end) const
{
    while (p < end && isCBlank(m_text.d[p]))
        ++p;
    return p;
}

bool ByteLineScan::restIsEmpty(qsizetype p, qsizetype end) const
{
    p = skipBlanks(p, end);
    return p == end || m_text.d[p] == ';';
}

void ByteLineScan::endRun()
{
    m_out.close();
    m_pendingName = {};
}

// Where the next line starts.
qsizetype ByteLineScan::readLine(qsizetype start, qsizetype end)
{
    qsizetype p = skipBlanks(start, end);
    if (p == end || m_text.d[p] == ';')
        return end + 1;  // blank or comment: the run goes on
    // GNU as reads C's block comments on every target, and the .byte 0xFF
    // exports write one before each character: the run goes on past them.
    if (m_text.d[p] == '/' && m_text.at(p + 1) == '*')
        return m_text.blockCommentEnd(p);
    const bool atColumnZero = !isCBlank(m_text.d[start]);
    // Labels and directives begin with a letter (UTF-8 ones too), _ or a
    // dot: any other line (most lines of C) ends the run at once.
    const char first = m_text.d[p];
    if (!(isNameChar(first) && !Lexing::isDigit(first)) && first != '.' && first != '@' && first != '?') {
        endRun();
        return end + 1;
    }
    Word word{p, qMin(m_text.wordEnd(p, true), end)};
    std::optional<Word> label;
    const bool colon = m_text.at(word.end) == ':' && word.end < end;
    if (colon || (atColumnZero && !isTableDirective(m_text.view(word.start, word.end)))) {
        if (!isLabel(m_text.view(word.start, word.end))) {
            endRun();
            return end + 1;
        }
        label = word;
        p = skipBlanks(colon ? word.end + 1 : word.end, end);
        if (restIsEmpty(p, end)) {
            endRun();
            m_pendingName = *label;
            return end + 1;
        }
        word = {p, qMin(m_text.wordEnd(p, true), end)};
    }
    if (!isTableDirective(m_text.view(word.start, word.end)) || m_text.at(word.end) == ':') {
        endRun();
        return end + 1;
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
    return end + 1;
}

// The end of an operand that is no number: up to the next comma or
// comment outside quotes ("a,b" is one), its trailing blanks left out.
qsizetype ByteLineScan::oddOperandEnd(qsizetype p, qsizetype end) const
{
    qsizetype q = p;
    while (q < end && m_text.d[q] != ',' && m_text.d[q] != ';')
        q = m_text.d[q] == '"' || m_text.d[q] == '\'' ? qMin(m_text.quotedEnd(q), end) : q + 1;
    while (q > p && isCBlank(m_text.d[q - 1]))
        --q;
    return q;
}

// Adds the line's operands; one that is no byte value keeps its place as an
// odd value. False, with none of them added, when the line holds no byte
// value at all.
bool ByteLineScan::readOperands(qsizetype p, qsizetype end)
{
    const TableCollector::Mark mark = m_out.mark();
    bool anyByte = false;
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
        if (const Lexing::QuickNumber quick = Lexing::quickOperand(text.d + p, text.n - p, kEndsOperand); quick.length > 0) {
            if (quick.value <= kMaxByte && isOperandEnd(p + quick.length, end)) {
                m_out.add(p, quick.value, TableCollector::quickCaseFlag(text.d + p, quick.digitCase));
                operandEnd = p + quick.length;
                anyByte = true;
            }
        } else {
            operandEnd = qMin(text.wordEnd(p, false), end);
            const auto number = SourceFile::parseNumber(text.view(p, operandEnd));
            if (number && number->value <= kMaxByte && isOperandEnd(operandEnd, end)) {
                m_out.add(p, *number);
                anyByte = true;
            } else {
                operandEnd = 0;
            }
        }
        if (operandEnd == 0) {
            operandEnd = oddOperandEnd(p, end);
            if (operandEnd == p) {
                m_out.rollBack(mark);
                return false;  // an empty operand: no data line
            }
            m_out.addOdd(p, operandEnd - p);
        }
        p = skipBlanks(operandEnd);
        if (p == end || text.d[p] == ';')
            break;
        ++p;  // the comma
    }
    if (!anyByte)
        m_out.rollBack(mark);
    return anyByte;
}

// Whether only blanks stand between p and the next comma or comment.
bool ByteLineScan::isOperandEnd(qsizetype p, qsizetype end) const
{
    p = skipBlanks(p, end);
    return p == end || m_text.d[p] == ',' || m_text.d[p] == ';';
}
