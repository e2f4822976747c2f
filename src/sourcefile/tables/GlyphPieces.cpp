// SPDX-License-Identifier: MIT
#include "sourcefile/tables/GlyphPieces.h"

#include "sourcefile/tables/CTableScan.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/ScanText.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>

using namespace TableScanText;

namespace {

// A macro called once is no font: a glyph macro is called for each glyph.
constexpr int kFewestCalls = 2;
// Past this an argument list is no glyph's: the scan gives up on it early.
constexpr qsizetype kLongestCall = 2048;

bool isGlyphSize(qsizetype count)
{
    return std::find(std::begin(GlyphPieces::kSizes), std::end(GlyphPieces::kSizes), count)
        != std::end(GlyphPieces::kSizes);
}

// A character literal that names a code: 'A', '\'' or '\\'.
std::optional<int> characterCode(QByteArrayView text)
{
    // Only two spellings give a code: a plain 'A' gives its byte, 65, and the escaped quote or
    // backslash gives the escaped character; any other escape, such as '\n', gives nothing, so
    // that operand counts as Other.
    if (text.size() == 3 && text[0] == '\'' && text[2] == '\'' && text[1] != '\\')
        return uchar(text[1]);
    if (text.size() == 4 && text[0] == '\'' && text[1] == '\\' && text[3] == '\'' && (text[2] == '\'' || text[2] == '\\'))
        return uchar(text[2]);
    return std::nullopt;
}

// One argument of a call or operand of a #define, blanks and comments
// around it left out.
struct Operand
{
    // Offsets into the scanned text, end exclusive; end stops after the last non-blank, so
    // trailing blanks and comments are not part of the operand.
    qsizetype start = 0;
    qsizetype end = 0;
};

// kindOf tests Character before Number, so 'A' is never taken for a number or a name.
enum class OperandKind { Other, Name, Number, Character };

// Reads the file once and collects three things: #defines that hold a glyph's numbers, macro calls
// grouped by macro name, and brace lists of names; run() must come first, then pieces() and
// nameLists() read what it gathered.
class PieceScan
{
public:
    explicit PieceScan(const QByteArray &bytes) : m_text(bytes.constData(), bytes.size()) {}

    void run()
    {
        const Text &t = m_text;
        qsizetype p = 0;
        while (p < t.n) {
            const char c = t.d[p];
            // Comments and quoted text are stepped over whole, so braces, names and numbers inside
            // them are never read.
            if (c == '/' && t.at(p + 1) == '/') {
                p = t.lineCommentEnd(p);
            } else if (c == '/' && t.at(p + 1) == '*') {
                p = t.blockCommentEnd(p);
            } else if (c == '"' || c == '\'') {
                p = t.quotedEnd(p);
            } else if (c == '#' && t.atLineStart(p)) {
                // A directive is read only as a #define and then skipped to its end, so its
                // contents are not also read as calls.
                const qsizetype end = t.directiveEnd(p);
                readDefine(p + 1, end);
                p = end;
            } else if (c == '{') {
                // p moves only past the brace, so calls inside a brace list are still found by the
                // loop.
                readNameList(p + 1);
                ++p;
            } else if (Lexing::isLetter(c) || c == '_') {
                const qsizetype end = t.identifierEnd(p);
                const qsizetype open = skipBlanks(end, t.n);
                // The scan resumes after the name, not after the call, so a call nested in the
                // arguments is still seen.
                if (t.at(open) == '(')
                    readCall(p, end, open + 1);
                p = end;
            } else if (Lexing::isDigit(c)) {
                // A number is skipped whole, so the letters of 0x1F or of a suffix are not read as
                // a name.
                p = t.identifierEnd(p);
            } else {
                ++p;
            }
        }
    }

    QList<GlyphPiece> pieces()
    {
        // The defines are kept only while there are at most kMostGlyphs of them; readDefine keeps
        // one more than that, which is what empties the list here.
        QList<GlyphPiece> pieces = std::move(m_defines);
        if (pieces.size() > GlyphPieces::kMostGlyphs)
            pieces.clear();
        for (auto &calls : m_calls) {
            // A macro's calls count only with at least two of them and no more than kMostGlyphs;
            // one call is no font.
            if (calls.size() >= kFewestCalls && calls.size() <= GlyphPieces::kMostGlyphs)
                addCalls(calls, pieces);
        }
        return pieces;
    }

    const QList<QList<QString>> &nameLists() const { return m_nameLists; }

private:
    struct Call
    {
        QString name;
        QList<Operand> numbers;  // the code first, where one stands there
        bool characterFirst = false;
    };

    // Blanks, newlines, line continuations and comments, up to end.
    qsizetype skipBlanks(qsizetype p, qsizetype end) const
    {
        while (p < end) {
            const char c = m_text.d[p];
            if (Lexing::isCBlank(c) || c == '\n' || (c == '\\' && m_text.at(p + 1) == '\n'))
                ++p;
            else if (c == '/' && m_text.at(p + 1) == '*')
                p = m_text.blockCommentEnd(p);
            else if (c == '/' && m_text.at(p + 1) == '/')
                p = m_text.lineCommentEnd(p);
            else
                break;
        }
        // The cap keeps the result at end even where a comment runs past it.
        return std::min(p, end);
    }

    // The operands from p up to the closing stop (or end), split at commas;
    // nothing where another bracket or a statement's end stands between.
    std::optional<QList<Operand>> operands(qsizetype p, qsizetype end, char stop, qsizetype *past = nullptr) const
    {
        QList<Operand> found;
        // An argument list longer than kLongestCall bytes yields nothing: the closing stop is
        // never met within the limit.
        const qsizetype limit = std::min(end, p + kLongestCall);
        for (;;) {
            p = skipBlanks(p, limit);
            Operand operand{p, p};
            // An operand ends at a comma, any bracket or brace, a semicolon, a string, a newline,
            // a backslash or a comment; a character literal is stepped over whole, so its quote
            // does not end the operand.
            while (p < limit && !QByteArrayView(",(){};\"\n\\").contains(m_text.d[p])) {
                if (m_text.d[p] == '/' && (m_text.at(p + 1) == '*' || m_text.at(p + 1) == '/'))
                    break;
                if (m_text.d[p] == '\'') {
                    p = m_text.quotedEnd(p);
                    operand.end = p;
                    continue;
                }
                if (!Lexing::isCBlank(m_text.d[p]))
                    operand.end = p + 1;
                ++p;
            }
            p = skipBlanks(p, limit);
            if (operand.end > operand.start)
                found.append(operand);
            const char c = m_text.at(p);
            // A stop of '\0' reads up to end, as an unbraced #define does; the operands are then
            // everything found up to the limit.
            if (p >= limit && stop == '\0') {
                if (past)
                    *past = p;
                return found;
            }
            // An empty operand before a comma, as in "1,,2", fails the whole list, but a trailing
            // comma before the stop ("1, 2, }") is accepted.
            if (c == ',' && operand.end > operand.start) {
                ++p;
                continue;
            }
            if (c == stop && stop != '\0') {
                if (past)
                    *past = p + 1;
                return found;
            }
            // Anything else, such as a nested bracket, a semicolon or a comma after an empty
            // operand, makes the list unreadable.
            return std::nullopt;
        }
    }

    OperandKind kindOf(const Operand &operand) const
    {
        const QByteArrayView text = m_text.view(operand.start, operand.end);
        if (characterCode(text))
            return OperandKind::Character;
        // A number counts only when one literal spans the whole operand and its value is at most
        // kMaxByte; "0x1FF" or "3+4" are Other.
        if (Lexing::isDigit(text.front())) {
            const CLiteral literal = cLiteralAt(m_text, operand.start);
            return literal.end == operand.end && literal.number && literal.number->value <= kMaxByte
                ? OperandKind::Number
                : OperandKind::Other;
        }
        return std::all_of(text.begin(), text.end(), Lexing::isIdentifierChar) ? OperandKind::Name : OperandKind::Other;
    }

    bool allNumbers(const QList<Operand> &operands, qsizetype from) const
    {
        // An empty range, from equal to the size, counts as all numbers.
        return std::all_of(operands.cbegin() + from, operands.cend(),
                           [this](const Operand &operand) { return kindOf(operand) == OperandKind::Number; });
    }

    // NAME(glyph, code, numbers…), NAME(glyph, numbers…) or NAME(numbers…).
    void readCall(qsizetype nameStart, qsizetype nameEnd, qsizetype p)
    {
        const auto found = operands(p, m_text.n, ')');
        // Fewer operands than the smallest glyph size, or an unreadable list, rule the call out.
        if (!found || found->size() < GlyphPieces::kSizes[0])
            return;
        Call call;
        qsizetype first = 0;
        if (kindOf(found->constFirst()) == OperandKind::Name) {
            // A leading name becomes the piece's name: DEFCHAR(A, …) names it "A".
            call.name = QString::fromUtf8(m_text.view(found->constFirst().start, found->constFirst().end));
            first = 1;
        }
        if (first < found->size() && kindOf(found->at(first)) == OperandKind::Character)
            call.characterFirst = true;
        if (!allNumbers(*found, first + (call.characterFirst ? 1 : 0)))
            return;
        // numbers keeps a character literal in first place, where one stands; addCalls later reads
        // it as the code.
        call.numbers = found->sliced(first);
        QList<Call> &calls = m_calls[QString::fromUtf8(m_text.view(nameStart, nameEnd))];
        // One past the most tells pieces() that there are too many.
        if (calls.size() <= GlyphPieces::kMostGlyphs)
            calls.append(call);
    }

    // #define NAME n1, n2, … (in braces or not).
    void readDefine(qsizetype p, qsizetype end)
    {
        p = skipBlanks(p, end);
        const qsizetype keywordEnd = m_text.identifierEnd(p);
        if (m_text.view(p, keywordEnd) != "define")
            return;
        const qsizetype nameStart = skipBlanks(keywordEnd, end);
        const qsizetype nameEnd = m_text.identifierEnd(nameStart);
        if (nameEnd == nameStart || m_text.at(nameEnd) == '(')
            return;
        p = skipBlanks(nameEnd, end);
        const bool braced = m_text.at(p) == '{';
        qsizetype past = end;
        const auto found = operands(braced ? p + 1 : p, end, braced ? '}' : '\0', &past);
        // The count must be exactly a glyph size, every operand a byte number, and nothing may
        // follow the list on the directive; "{1,2,3,4,5} x" is refused.
        if (!found || !isGlyphSize(found->size()) || !allNumbers(*found, 0) || skipBlanks(past, end) != end)
            return;
        GlyphPiece piece;
        piece.name = QString::fromUtf8(m_text.view(nameStart, nameEnd));
        setNumbers(piece, *found);
        if (m_defines.size() <= GlyphPieces::kMostGlyphs)
            m_defines.append(piece);
    }

    // {heart, smile}: a table of pointers to glyphs, naming their order.
    void readNameList(qsizetype p)
    {
        const auto found = operands(p, m_text.n, '}');
        // At least two entries, and lists are no longer read once more than kMostGlyphs have been
        // kept.
        if (!found || found->size() < kFewestCalls || m_nameLists.size() > GlyphPieces::kMostGlyphs)
            return;
        QList<QString> names;
        for (const Operand &operand : *found) {
            QByteArrayView text = m_text.view(operand.start, operand.end);
            if (text.startsWith('&'))
                text = text.sliced(1);
            // Every entry must be a name, optionally taken by address; one number or expression
            // refuses the whole list.
            if (text.isEmpty() || !std::all_of(text.begin(), text.end(), Lexing::isIdentifierChar)
                || Lexing::isDigit(text.front()))
                return;
            names.append(QString::fromUtf8(text));
        }
        m_nameLists.append(names);
    }

    // A macro's calls give a code first where it is a character literal,
    // where one number more than a glyph's stands in each call, or where
    // eight numbers stand and the first of them count up from call to call
    // (seven rows after a code, not eight rows).
    void addCalls(const QList<Call> &calls, QList<GlyphPiece> &pieces)
    {
        const qsizetype count = calls.constFirst().numbers.size();
        bool characters = false;
        bool increasing = true;
        for (qsizetype i = 0; i < calls.size(); ++i) {
            // All calls of a macro must have the same number of operands, or none of them becomes
            // a piece.
            if (calls[i].numbers.size() != count)
                return;
            characters = characters || calls[i].characterFirst;
            // Strictly rising first values are needed: calls starting 0x41, 0x42, 0x43 stay
            // increasing, a repeat or a drop clears it.
            if (i > 0 && value(calls[i].numbers.constFirst()) <= value(calls[i - 1].numbers.constFirst()))
                increasing = false;
        }
        // Examples: six numbers per call give a code and five columns; nine give a code and eight
        // rows; eight with rising first values give a code and seven rows.
        const bool hasCode = characters || (!isGlyphSize(count) && isGlyphSize(count - 1))
            || (count == GlyphPieces::kSizes[2] && increasing);
        // With no code, the count itself must be a glyph size; six numbers without a code are
        // dropped.
        if (!isGlyphSize(hasCode ? count - 1 : count))
            return;
        for (const Call &call : calls) {
            GlyphPiece piece;
            piece.name = call.name;
            if (hasCode)
                piece.code = value(call.numbers.constFirst());
            setNumbers(piece, hasCode ? call.numbers.sliced(1) : call.numbers);
            pieces.append(piece);
        }
    }

    int value(const Operand &operand) const
    {
        const QByteArrayView text = m_text.view(operand.start, operand.end);
        if (const auto code = characterCode(text))
            return *code;
        // Only operands already checked as Number or Character reach here, so a number is present.
        return cLiteralAt(m_text, operand.start).number->value;
    }

    // The places of the numbers, a hex number without letters written in the
    // case of the glyph's others of its kind (capitals where none tells).
    void setNumbers(GlyphPiece &piece, const QList<Operand> &numbers)
    {
        std::optional<bool> upper;
        for (const Operand &operand : numbers) {
            const CLiteral literal = cLiteralAt(m_text, operand.start);
            NumberPlace place;
            place.offset = operand.start;
            // Length covers the digits alone; the suffix, such as the U of 0x1FU, is measured
            // apart so a rewrite can keep it.
            place.length = literal.numberEnd - operand.start;
            place.suffixLength = literal.end - literal.numberEnd;
            place.form = literal.number->form;
            // The first literal whose digit case shows decides for the glyph: a later 0xaf makes
            // an earlier 0x10 rewrite in lower case.
            if (literal.number->digitCaseKnown && !upper)
                upper = place.form.upperDigits;
            piece.places.append(place);
            piece.values.append(char(literal.number->value));
        }
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            NumberPlace &place = piece.places[i];
            // Only hex literals with a 0x prefix and no letters take the glyph's case, capitals
            // where none of them shows one.
            if (place.form.radix == NumberForm::Radix::HexZeroX && !cLiteralAt(m_text, place.offset).number->digitCaseKnown)
                place.form.upperDigits = upper.value_or(true);
        }
    }

    Text m_text;
    QList<GlyphPiece> m_defines;
    QHash<QString, QList<Call>> m_calls;
    QList<QList<QString>> m_nameLists;
};

// A table's own name: "Zeile 12" stands for a run without a label.
QString ownName(const ByteTable &table)
{
    const QString name = table.name();
    // A name with a space is no label, so the piece stays unnamed and cannot be matched by a list
    // of names.
    return name.contains(u' ') ? QString() : name;
}

} // namespace

namespace GlyphPieces {

QList<GlyphPiece> find(const QByteArray &bytes, const FoundTables &tables)
{
    PieceScan scan(bytes);
    scan.run();
    QList<GlyphPiece> pieces = scan.pieces();
    qsizetype glyphTables = 0;
    // Counting stops once past kMostGlyphs; a file with more glyph-sized tables adds none of them,
    // as they are then many small tables.
    for (qsizetype i = 0; i < tables.count() && glyphTables <= kMostGlyphs; ++i)
        glyphTables += isGlyphSize(tables.table(i).size()) ? 1 : 0;
    for (qsizetype i = 0; i < tables.count() && glyphTables <= kMostGlyphs; ++i) {
        const ByteTable table = tables.table(i);
        // A table holding an operand that is no byte value is not taken as a glyph.
        if (!isGlyphSize(table.size()) || table.oddValue())
            continue;
        GlyphPiece piece;
        piece.name = ownName(table);
        piece.line = table.lineNumber();
        piece.places = table.places(0, table.size());
        piece.values = table.values().toByteArray();
        pieces.append(piece);
    }
    // Pieces from defines, calls and tables are merged by the offset of their first number; each
    // piece has at least five places, so constFirst() is valid.
    std::sort(pieces.begin(), pieces.end(), [](const GlyphPiece &a, const GlyphPiece &b) {
        return a.places.constFirst().offset < b.places.constFirst().offset;
    });
    const Text text(bytes.constData(), bytes.size());
    LineCounter lines(text);
    for (GlyphPiece &piece : pieces) {
        // Only table pieces carry a line; the others get it from the offset of their first number.
        if (piece.line == 0)
            piece.line = int(lines.lineAt(piece.places.constFirst().offset));
    }
    // A table of pointers that names glyphs gives them their order: the
    // program hands them to the display in it.
    QHash<QString, qsizetype> byName;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].name.isEmpty())
            byName.insert(pieces[i].name, i);
    }
    for (const QList<QString> &names : scan.nameLists()) {
        QSet<qsizetype> named;
        for (const QString &name : names) {
            const auto at = byName.constFind(name);
            if (at == byName.cend())
                break;
            named.insert(*at);
        }
        // A list is used only when every name in it is found and names a distinct piece; a missing
        // or repeated name skips to the next list.
        if (named.size() != names.size())
            continue;
        QList<GlyphPiece> ordered;
        for (const QString &name : names)
            ordered.append(pieces[byName.value(name)]);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (!named.contains(i))
                ordered.append(pieces[i]);
        }
        // The first list that passes decides: its pieces in its order, then the unnamed rest in
        // file order.
        return ordered;
    }
    return pieces;
}

QList<GlyphPiece> largestGroup(const QList<GlyphPiece> &pieces, std::optional<int> size)
{
    int best = 0;
    qsizetype bestCount = 0;
    for (const int each : kSizes) {
        if (size && *size != each)
            continue;
        const qsizetype count = std::count_if(pieces.cbegin(), pieces.cend(),
                                              [each](const GlyphPiece &piece) { return piece.values.size() == each; });
        // Strict comparison breaks ties toward the earlier size in kSizes: two 5-byte and two
        // 8-byte pieces give the 5-byte group.
        if (count > bestCount) {
            best = each;
            bestCount = count;
        }
    }
    // One piece of a size is no font, so fewer than kFewestCalls gives nothing.
    if (bestCount < kFewestCalls)
        return {};
    QList<GlyphPiece> group;
    for (const GlyphPiece &piece : pieces) {
        if (piece.values.size() == best)
            group.append(piece);
    }
    return group;
}

} // namespace GlyphPieces
