// SPDX-License-Identifier: MIT
#include "sourcefile/SourceLine.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace SourceFile {

namespace {

constexpr int kMaxByte = 255;
constexpr int kOperands = Glyph::kRows;

// A carriage return counts as blank: a last line may end in one without its
// line feed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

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
    QList<Span> operands;  // without the blanks around them
    qsizetype commentStart = -1;
};

bool isDataDirective(QByteArrayView word)
{
    return word.compare("DEFB", Qt::CaseInsensitive) == 0 || word.compare("DB", Qt::CaseInsensitive) == 0;
}

class LineScanner
{
public:
    explicit LineScanner(QByteArrayView body) : m_body(body) {}

    std::optional<DirectiveScan> scan() const
    {
        const bool atLineStart = !m_body.isEmpty() && !isBlank(m_body.front());
        Span word = nextWord(0);
        if (word.size() == 0)
            return std::nullopt;
        const bool colon = followedByColon(word);
        // "label:" anywhere, or a bare label at the start of the line.
        if (colon || (atLineStart && !isDataDirective(text(word))))
            word = nextWord(colon ? word.end + 1 : word.end);
        if (!isDataDirective(text(word)) || followedByColon(word))
            return std::nullopt;
        DirectiveScan result;
        result.directive = word;
        scanOperands(word.end, result);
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
        while (end < m_body.size() && !isBlank(m_body[end]) && m_body[end] != ':' && m_body[end] != ';')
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
                result.operands.append(trimmed({start, i}));
                start = i + 1;
            } else if (c == ';') {
                result.commentStart = i;
                end = i;
                break;
            }
        }
        const Span last = trimmed({start, end});
        // "DEFB" alone has no operand rather than one empty one.
        if (!result.operands.isEmpty() || last.size() > 0)
            result.operands.append(last);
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
    if (number->value > kMaxByte)
        return u"Wert %1 größer als 255"_s.arg(QString::fromLatin1(operand));
    return std::nullopt;
}

// The number a comment begins with, as in ";65 A".
std::optional<int> leadingNumber(QByteArrayView comment)
{
    qsizetype i = 0;
    while (i < comment.size() && isBlank(comment[i]))
        ++i;
    const qsizetype start = i;
    while (i < comment.size() && comment[i] >= '0' && comment[i] <= '9')
        ++i;
    if (i == start || (i < comment.size() && !isBlank(comment[i])))
        return std::nullopt;
    bool ok = false;
    const int value = comment.sliced(start, i - start).toInt(&ok);
    return ok && value <= kMaxByte ? std::optional<int>(value) : std::nullopt;
}

// The seven operands are known to be byte values.
CharacterLine characterOf(const LineScanner &scanner, const DirectiveScan &scan)
{
    CharacterLine line;
    line.directiveStart = scan.directive.start;
    line.directiveEnd = scan.directive.end;
    Glyph::RowCodes codes{};
    std::optional<bool> lineCase;
    std::array<bool, kOperands> caseKnown{};
    for (int i = 0; i < kOperands; ++i) {
        const Span span = scan.operands[i];
        const ParsedNumber number = *parseNumber(scanner.text(span));
        codes[std::size_t(i)] = quint8(number.value);
        line.operands[std::size_t(i)] = {span.start, span.size(), number.form};
        caseKnown[std::size_t(i)] = number.digitCaseKnown;
        if (number.digitCaseKnown && !lineCase)
            lineCase = number.form.upperDigits;
    }
    // "$07" tells no letter case, not even by a marker as in "07h"; its
    // neighbours on the line may.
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

LineScan scanLine(QByteArrayView body)
{
    const LineScanner scanner(body);
    const auto scan = scanner.scan();
    if (!scan)
        return {};
    if (scan->operands.size() != kOperands)
        return {std::nullopt, countReason(scan->operands.size())};
    for (const Span span : scan->operands) {
        if (auto problem = operandProblem(scanner.text(span)))
            return {std::nullopt, std::move(problem)};
    }
    return {characterOf(scanner, *scan), std::nullopt};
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

QByteArray bodyInFormOf(const SourceLine &model, const Glyph &glyph)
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
    return body;
}

} // namespace SourceFile
