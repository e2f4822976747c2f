// SPDX-License-Identifier: MIT
#include "sourcefile/tables/ByteTable.h"

#include "sourcefile/tables/CTableScan.h"
#include "sourcefile/tables/PythonScan.h"
#include "sourcefile/tables/ScanText.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace TableScanText;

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

std::optional<QString> ByteTable::oddValue() const
{
    if (!(m_record.flags & TableRecord::OddValue))
        return std::nullopt;
    const QString value = QString::fromUtf8(QByteArrayView(m_bytes).sliced(m_odd.offset, m_odd.length));
    return u"Zeile %1: %2 ist kein Byte"_s.arg(lineAt(m_odd.offset)).arg(value);
}

int ByteTable::lineAt(qsizetype offset) const
{
    return 1 + int(Text(m_bytes.constData(), m_bytes.size()).lineBreaks(0, offset));
}

// From the end of one number (or anywhere between two) to the start of the
// next; the table was read whole before, so only separators stand there.
qsizetype ByteTable::nextNumber(qsizetype from) const
{
    const Text text(m_bytes.constData(), m_bytes.size());
    qsizetype p = from;
    if (kind() == Kind::Python)
        return PythonScan::nextNumber(text, from);
    if (kind() == Kind::CArray) {
        for (;;) {
            p = skipCSpace(p);
            const char c = text.at(p);
            if (c == ',' || c == '{' || c == '}')
                ++p;
            else
                return p;
        }
    }
    while (p < text.n) {
        const char c = text.d[p];
        if (text.isLineBreak(p)) {
            ++p;
            while (p < text.n && isCBlank(text.d[p]) && !text.isLoneReturn(p))
                ++p;
            const qsizetype end = text.wordEnd(p, true);
            if (isTableDirective(text.view(p, end)))
                p = end;
        } else if (isCBlank(c) || c == ',') {
            ++p;
        } else if (c == ';') {
            p = text.lineEnd(p);
        } else if (c == '/' && text.at(p + 1) == '*') {
            p = text.blockCommentEnd(p);
        } else {
            break;
        }
    }
    return p;
}

// What may stand between two numbers of C, and the branches of #if the
// table does not read: the text up to such a branch is skipped as C, the
// branch whole.
qsizetype ByteTable::skipCSpace(qsizetype from) const
{
    qsizetype p = from;
    for (const SkippedBranch &branch : m_skippedBranches) {
        if (branch.start < p)
            continue;
        p = Text(m_bytes.constData(), branch.start).skipCSpace(p);
        if (p < qsizetype(branch.start))
            return p;
        p = branch.end;
    }
    return Text(m_bytes.constData(), m_bytes.size()).skipCSpace(p);
}

// The form of the table's first number that is no character literal, the
// form a changed character literal is written in; 0x with two digits where
// the first numbers are all characters.
NumberForm ByteTable::usualForm() const
{
    // Far enough to find a number in any real table, near enough that a
    // table of characters alone costs little for each.
    constexpr qsizetype kLooked = 64;
    const Text text(m_bytes.constData(), m_bytes.size());
    qsizetype offset = m_allCheckpoints.at(m_record.checkpointsStart);
    for (qsizetype index = 0; index < qMin(size(), kLooked); ++index) {
        if (text.d[offset] != '\'')
            return numberAt(offset).form;
        offset = nextNumber(cLiteralAt(text, offset).end);
    }
    NumberForm form{NumberForm::Radix::HexZeroX, !(m_record.flags & TableRecord::LowerDigits), false, 2};
    return form;
}

QList<QByteArrayView> ByteTable::leadingValues() const
{
    QList<QByteArrayView> values;
    if (kind() != Kind::CArray || m_record.nameLength == 0)
        return values;
    const Text text(m_bytes.constData(), m_bytes.size());
    const qsizetype nameEnd = m_record.nameStart + m_record.nameLength;
    const qsizetype first = m_record.first;
    const qsizetype equals = text.view(nameEnd, first).indexOf('=');
    if (equals < 0)
        return values;
    qsizetype p = text.skipCSpace(nameEnd + equals + 1);
    if (text.at(p) != '{')
        return values;
    p = text.skipCSpace(p + 1);
    while (p < first && text.d[p] != '{') {
        const char c = text.d[p];
        if (Lexing::isDigit(c) || c == '\'') {
            const qsizetype end = cLiteralAt(text, p).end;
            values.append(text.view(p, end));
            p = end;
        } else if (c == '"') {
            p = text.quotedEnd(p);
        } else if (Lexing::isIdentifierChar(c)) {
            p = text.identifierEnd(p);
        } else {
            ++p;
        }
        p = text.skipCSpace(p);
    }
    return values;
}

NumberPlace ByteTable::numberAt(qsizetype offset) const
{
    const Text text(m_bytes.constData(), m_bytes.size());
    NumberPlace place;
    place.offset = offset;
    std::optional<ParsedNumber> number;
    if (kind() == Kind::Python) {
        place.length = PythonScan::numberEnd(text, offset) - offset;
        number = SourceFile::parsePythonNumber(text.view(offset, offset + place.length));
    } else if (kind() == Kind::CArray) {
        const CLiteral literal = cLiteralAt(text, offset);
        place.length = literal.numberEnd - offset;
        place.suffixLength = literal.end - literal.numberEnd;
        number = literal.number;
    } else {
        place.length = text.wordEnd(offset, false) - offset;
        number = SourceFile::parseNumber(text.view(offset, offset + place.length));
    }
    // An operand that is no byte value (-1, $1FF) keeps its place among the
    // numbers; it has no form, and nothing is ever written in its place, as
    // such a table is not read as a font.
    if (!number)
        return place;
    place.form = text.d[offset] == '\'' ? usualForm() : number->form;
    // "0x00" and "$07" tell no letter case; the table's other numbers of
    // their kind may, and where none does, capitals it is.
    const quint8 lower = TableRecord::caseFlag(place.form.radix, false);
    if (!number->digitCaseKnown && lower)
        place.form.upperDigits = !(m_record.flags & lower);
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
