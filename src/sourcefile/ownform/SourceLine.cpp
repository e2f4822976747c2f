// SPDX-License-Identifier: MIT
#include "sourcefile/ownform/SourceLine.h"

#include "sourcefile/notation/Lexing.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>

using namespace Qt::StringLiterals;

namespace SourceFile {

namespace {

constexpr int kMaxByte = 255;
constexpr int kOperands = Glyph::kRows;
// A value over 255 is named in its message up to this many bytes: a line may
// hold megabytes of digits, and no one reads them in a message.
constexpr qsizetype kShownOperand = 16;

using Lexing::isBlank;

// What ends a word of the statement: a label or the directive.
constexpr quint16 kEndsWord = Lexing::Blank | Lexing::Colon | Lexing::Semicolon;
// What follows an operand and its blanks: the next one or the comment.
constexpr quint16 kSeparator = Lexing::Comma | Lexing::Semicolon;
// What ends an operand to the quick look.
constexpr quint16 kEndsOperand = Lexing::Blank | kSeparator;

struct Span
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype size() const { return end - start; }
};

// A line whose statement is DEFB or DB, cut into its parts.
struct DirectiveScan
{
    Span directive;
    // The first operands, without the blanks around them; a line with more
    // than seven is no character, so the rest are only counted.
    std::array<Span, kOperands + 1> operands;
    qsizetype operandCount = 0;
    qsizetype commentStart = -1;

    void append(Span operand)
    {
        if (operandCount < qsizetype(operands.size()))
            operands[std::size_t(operandCount)] = operand;
        ++operandCount;
    }
};

class LineScanner
{
public:
    explicit LineScanner(QByteArrayView body) : m_body(body) {}

    // The DEFB or DB word of the line's statement, if it is one.
    std::optional<Span> directive() const
    {
        const bool atLineStart = !m_body.isEmpty() && !isBlank(m_body.front());
        Span word = nextWord(0);
        if (word.size() == 0)
            return std::nullopt;
        const bool colon = followedByColon(word);
        bool directive = !colon && Lexing::isCharacterDirective(text(word));
        // "label:" anywhere, or a bare label at the start of the line.
        if (colon || (atLineStart && !directive)) {
            word = nextWord(colon ? word.end + 1 : word.end);
            directive = Lexing::isCharacterDirective(text(word));
        }
        if (!directive || followedByColon(word))
            return std::nullopt;
        return word;
    }

    std::optional<DirectiveScan> scan() const
    {
        const std::optional<Span> word = directive();
        if (!word)
            return std::nullopt;
        DirectiveScan result;
        result.directive = *word;
        scanOperands(word->end, result);
        return result;
    }

    QByteArrayView text(Span span) const { return m_body.sliced(span.start, span.size()); }
    qsizetype size() const { return m_body.size(); }

private:
    bool followedByColon(Span word) const { return word.end < m_body.size() && m_body[word.end] == ':'; }

    // The word after blanks from position from; it ends at a blank, a colon
    // or a comment.
    Span nextWord(qsizetype from) const
    {
        while (from < m_body.size() && isBlank(m_body[from]))
            ++from;
        qsizetype end = from;
        while (end < m_body.size() && !Lexing::is(m_body[end], kEndsWord))
            ++end;
        return {from, end};
    }

    Span trimmed(Span span) const
    {
        while (span.start < span.end && isBlank(m_body[span.start]))
            ++span.start;
        while (span.end > span.start && isBlank(m_body[span.end - 1]))
            --span.end;
        return span;
    }

    // Splits at commas outside strings and brackets, so that 'a,b' and
    // LOW(a,b) stay one operand each; a semicolon there starts no comment.
    void scanOperands(qsizetype from, DirectiveScan &result) const
    {
        char quote = 0;
        int depth = 0;
        qsizetype start = from;
        qsizetype end = m_body.size();
        for (qsizetype i = from; i < m_body.size(); ++i) {
            const char c = m_body[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                depth = qMax(0, depth - 1);
            } else if (c == ',' && depth == 0) {
                result.append(trimmed({start, i}));
                start = i + 1;
            } else if (c == ';') {
                result.commentStart = i;
                end = i;
                break;
            }
        }
        const Span last = trimmed({start, end});
        // "DEFB" alone has no operand rather than one empty one.
        if (result.operandCount > 0 || last.size() > 0)
            result.append(last);
    }

    QByteArrayView m_body;
};

QString countReason(qsizetype count)
{
    if (count == 0)
        return u"keine Werte statt 7"_s;
    if (count == 1)
        return u"1 Wert statt 7"_s;
    return u"%1 Werte statt 7"_s.arg(count);
}

// Why an operand is no byte value, or nothing when it is one.
std::optional<QString> operandProblem(QByteArrayView operand)
{
    if (operand.isEmpty())
        return u"leerer Wert"_s;
    if (operand.front() == '\'' || operand.front() == '"')
        return u"Zeichenkette statt Zahl"_s;
    const auto number = parseNumber(operand);
    if (!number)
        return u"Ausdruck statt Zahl"_s;
    if (number->value > kMaxByte) {
        const QString shown = operand.size() > kShownOperand
            ? QString::fromLatin1(operand.first(kShownOperand)) + u'…'
            : QString::fromLatin1(operand);
        return u"Wert %1 größer als 255"_s.arg(shown);
    }
    return std::nullopt;
}

// The number a comment begins with, as in ";65 A".
std::optional<int> leadingNumber(QByteArrayView comment)
{
    qsizetype i = 0;
    while (i < comment.size() && isBlank(comment[i]))
        ++i;
    const qsizetype start = i;
    while (i < comment.size() && Lexing::isDigit(comment[i]))
        ++i;
    if (i == start || (i < comment.size() && !isBlank(comment[i])))
        return std::nullopt;
    bool ok = false;
    const int value = comment.sliced(start, i - start).toInt(&ok);
    return ok && value <= kMaxByte ? std::optional<int>(value) : std::nullopt;
}

using Numbers = std::array<ParsedNumber, kOperands>;

// The seven operands are known to be byte values, parsed into numbers.
CharacterLine characterOf(const LineScanner &scanner, const DirectiveScan &scan, const Numbers &numbers)
{
    CharacterLine line;
    line.directiveStart = scan.directive.start;
    line.directiveEnd = scan.directive.end;
    Glyph::RowCodes codes{};
    std::optional<bool> lineCase;
    std::array<bool, kOperands> caseKnown{};
    for (int i = 0; i < kOperands; ++i) {
        const Span span = scan.operands[std::size_t(i)];
        const ParsedNumber &number = numbers[std::size_t(i)];
        codes[std::size_t(i)] = quint8(number.value);
        line.operands[std::size_t(i)] = {span.start, span.size(), number.form};
        caseKnown[std::size_t(i)] = number.digitCaseKnown;
        if (number.digitCaseKnown && !lineCase && number.form.radix == NumberForm::Radix::HexDollar)
            lineCase = number.form.upperDigits;
    }
    // "$07" tells no letter case, not even by a marker as in "07h"; its
    // neighbours of its kind on the line may ("0xef" beside it says nothing
    // of how its author writes $ numbers).
    for (int i = 0; lineCase && i < kOperands; ++i) {
        if (!caseKnown[std::size_t(i)] && line.operands[std::size_t(i)].form.radix == NumberForm::Radix::HexDollar)
            line.operands[std::size_t(i)].form.upperDigits = *lineCase;
    }
    line.written = line.glyph = Glyph(codes);
    line.commentStart = scan.commentStart;
    if (scan.commentStart >= 0)
        line.commentNumber = leadingNumber(scanner.text({scan.commentStart + 1, scanner.size()}));
    return line;
}

} // namespace

namespace {

// Why the line is no character, or nothing when it is one or no DEFB or DB line.
std::optional<QString> problemOf(const LineScanner &scanner, const DirectiveScan &scan)
{
    if (scan.operandCount != kOperands)
        return countReason(scan.operandCount);
    for (int i = 0; i < kOperands; ++i) {
        if (auto problem = operandProblem(scanner.text(scan.operands[std::size_t(i)])))
            return problem;
    }
    return std::nullopt;
}

} // namespace

LineScan scanLine(QByteArrayView body)
{
    const LineScanner scanner(body);
    const auto scan = scanner.scan();
    if (!scan)
        return {};
    if (scan->operandCount != kOperands)
        return {std::nullopt, true};
    // Each operand parsed once; why one is no byte value is skipReason()'s
    // business, asked only when the line is shown.
    Numbers numbers;
    for (int i = 0; i < kOperands; ++i) {
        const QByteArrayView operand = scanner.text(scan->operands[std::size_t(i)]);
        const bool quoted = !operand.isEmpty() && (operand.front() == '\'' || operand.front() == '"');
        const auto number = quoted ? std::nullopt : parseNumber(operand);
        if (!number || number->value > kMaxByte)
            return {std::nullopt, true};
        numbers[std::size_t(i)] = *number;
    }
    return {characterOf(scanner, *scan, numbers), false};
}

LineClass classifyLine(QByteArrayView body)
{
    const LineScanner scanner(body);
    const std::optional<Span> directive = scanner.directive();
    if (!directive)
        return {};
    const LineClass skipped{LineClass::Kind::Skipped, {}};
    const char *p = body.data() + directive->end;
    const char *const end = body.data() + body.size();
    // The row codes, the first in the lowest byte: one register rather than
    // seven stores to memory that the glyph would read back at once.
    quint64 codes = 0;
    int count = 0;
    // The operands up to the first semicolon, split at every comma. A quote
    // or a bracket would split them otherwise (scanLine()), but it is no
    // part of a number: whatever the splitting, the operand that holds it is
    // none, and neither is one with a blank within it. The line is then
    // skipped, and why is skipReason()'s business.
    while (true) {
        while (p < end && isBlank(*p))
            ++p;
        const char *start = p;
        // The forms nearly every font is written in read as the digits go
        // by; every other one through byteValue().
        const Lexing::QuickNumber quick = Lexing::quickOperand(p, end - p, kEndsOperand);
        // "0FFH," as this program writes it: the next operand follows at once.
        if (quick.length > 0 && quick.length < end - p && p[quick.length] == ',') {
            if (count == kOperands || quick.value > kMaxByte)
                return skipped;
            codes |= quint64(quick.value) << (CHAR_BIT * count++);
            p += quick.length + 1;
            continue;
        }
        int value = -1;
        if (quick.length > 0) {
            value = quick.value;
            p += quick.length;
        } else {
            while (p < end && !Lexing::is(*p, kEndsOperand))
                ++p;
            if (start < p)
                value = byteValue(QByteArrayView(start, p - start));
        }
        const char *last = p;
        while (p < end && isBlank(*p))
            ++p;
        if (p < end && !Lexing::is(*p, kSeparator))
            return skipped;
        // An empty operand, "DEFB" alone included, is no number either.
        if (start == last || count == kOperands || value < 0 || value > kMaxByte)
            return skipped;
        codes |= quint64(value) << (CHAR_BIT * count++);
        if (p == end || *p == ';')
            break;
        ++p;
    }
    if (count != kOperands)
        return skipped;
    // The first row in the lowest byte: in memory, the lowest byte first.
    Glyph::RowCodes rows;
    const quint64 inOrder = qToLittleEndian(codes);
    std::memcpy(rows.data(), &inOrder, rows.size());
    return {LineClass::Kind::Character, Glyph(rows)};
}

QString skipReason(QByteArrayView body)
{
    const LineScanner scanner(body);
    const auto scan = scanner.scan();
    return scan ? problemOf(scanner, *scan).value_or(QString()) : QString();
}

QByteArray currentBody(const SourceLine &line)
{
    if (!line.character || line.character->glyph == line.character->written)
        return line.body;
    const CharacterLine &character = *line.character;
    QByteArray body = line.body;
    // From the last operand back, so that the places of the others hold.
    for (int row = Glyph::kRows; row >= 1; --row) {
        const quint8 value = character.glyph.rowCode(row);
        if (value == character.written.rowCode(row))
            continue;
        const OperandPlace &place = character.operands[std::size_t(row - 1)];
        body.replace(place.start, place.length, formatNumber(value, place.form));
    }
    return body;
}

std::optional<QByteArray> labelAndCommentOf(const SourceLine &line)
{
    const CharacterLine &character = *line.character;
    QByteArray kept = line.body.first(character.directiveStart);
    const bool labelled = std::any_of(kept.cbegin(), kept.cend(), [](char c) { return !isBlank(c); });
    if (character.commentStart >= 0)
        return kept + line.body.sliced(character.commentStart);
    if (!labelled)
        return std::nullopt;
    while (isBlank(kept.back()))
        kept.chop(1);
    return kept;
}

QByteArray bodyInFormOf(const SourceLine &model, const Glyph &glyph, int modelCode, int code)
{
    const CharacterLine &character = *model.character;
    const QByteArrayView from(model.body);
    const auto between = [&from](qsizetype start, qsizetype end) { return from.sliced(start, end - start); };
    // A label's place becomes blanks, so that the new line lines up.
    QByteArray body = between(0, character.directiveStart).toByteArray();
    for (char &c : body) {
        if (!isBlank(c))
            c = ' ';
    }
    body += between(character.directiveStart, character.operands.front().start);
    for (int row = 1; row <= Glyph::kRows; ++row) {
        const OperandPlace &place = character.operands[std::size_t(row - 1)];
        body += formatNumber(glyph.rowCode(row), place.form);
        if (row < Glyph::kRows)
            body += between(place.start + place.length, character.operands[std::size_t(row)].start);
    }
    if (character.commentNumber != modelCode)
        return body;
    // The blanks before and after the ';' as the model has them.
    const OperandPlace &last = character.operands.back();
    qsizetype number = character.commentStart + 1;
    while (number < from.size() && isBlank(from[number]))
        ++number;
    return body + between(last.start + last.length, number) + QByteArray::number(code);
}

} // namespace SourceFile
