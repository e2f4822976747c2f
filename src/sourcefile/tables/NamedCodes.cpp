// SPDX-License-Identifier: MIT
#include "sourcefile/tables/NamedCodes.h"

#include "sourcefile/notation/Lexing.h"
#include "sourcefile/notation/NumberForm.h"

using namespace Qt::StringLiterals;

namespace {

// The codes are judged by the first characters: enough for every ASCII
// font's, and few enough that finding them costs a font of thousands no
// more than a fraction of reading it.
constexpr qsizetype kJudged = 128;
constexpr int kSpace = 32;
constexpr int kLastAscii = 126;
// Codes beyond Unicode's last are no codes.
constexpr int kMaxCode = 0x10FFFF;

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && Lexing::isCSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && Lexing::isCSpace(text.back()))
        text.chop(1);
    return text;
}

bool printable(char c) { return c >= kSpace + 1 && c <= kLastAscii; }

// 'A' or "A" at the start of text (with \' and \\ escaped): the character.
std::optional<int> quotedCharacter(QByteArrayView text)
{
    if (text.size() < 3 || (text[0] != '\'' && text[0] != '"'))
        return std::nullopt;
    const char quote = text[0];
    if (text[1] == '\\' && text.size() >= 4 && text[3] == quote)
        return text[2] == '\\' || text[2] == '\'' || text[2] == '"' ? std::optional<int>(uchar(text[2])) : std::nullopt;
    if (text[2] == quote && (printable(text[1]) || text[1] == ' '))
        return uchar(text[1]);
    return std::nullopt;
}

// The words that stand for the space where it has no sign to show.
bool isSpaceWord(QByteArrayView word)
{
    for (const QByteArrayView name : {"space", "Leerzeichen", "blank", "SP"}) {
        if (word.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A number written as people write codes in comments: 65, 0x41, $41, 41h.
std::optional<int> codeNumber(QByteArrayView word)
{
    const auto number = SourceFile::parseNumber(word);
    if (!number || number->value < 0 || number->value > kMaxCode)
        return std::nullopt;
    return number->value;
}

// The place and text of each comment in text.
struct Comment
{
    qsizetype offset = 0;
    QByteArrayView body;
};

// Calls take(comment) for each comment in text in turn until it returns
// true: asked for every character, so without a list.
template<typename Take>
void forEachComment(QByteArrayView text, ByteTable::Kind kind, Take take)
{
    const bool c = kind == ByteTable::Kind::CArray;
    const bool python = kind == ByteTable::Kind::Python;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char here = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if ((c && here == '\'') || (python && (here == '\'' || here == '"'))) {
            const qsizetype end = text.indexOf(here, i + (next == '\\' ? 3 : 2));
            i = end < 0 ? text.size() : end;
        } else if (python && here == '#') {
            qsizetype end = text.indexOf('\n', i);
            end = end < 0 ? text.size() : end;
            if (take(Comment{i, text.sliced(i + 1, end - i - 1)}))
                return;
            i = end;
        } else if (python) {
            continue;
        } else if ((c && here == '/' && next == '/') || (!c && here == ';')) {
            qsizetype end = text.indexOf('\n', i);
            end = end < 0 ? text.size() : end;
            const qsizetype start = i + (c ? 2 : 1);
            if (take(Comment{i, text.sliced(start, end - start)}))
                return;
            i = end;
        } else if (here == '/' && next == '*') {  // C's, and GNU as's on every target
            qsizetype end = text.indexOf("*/", i + 2);
            end = end < 0 ? text.size() : end;
            if (take(Comment{i, text.sliced(i + 2, end - i - 2)}))
                return;
            i = end + 1;
        }
    }
}

// The key of a designator ([65] =) in text, outside comments: its
// place and what stands between the brackets.
std::optional<Comment> designatorIn(QByteArrayView text)
{
    qsizetype open = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char here = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (here == '/' && (next == '/' || next == '*')) {
            const qsizetype end = next == '/' ? text.indexOf('\n', i) : text.indexOf("*/", i);
            i = end < 0 ? text.size() : end;
        } else if (here == '\'' && open >= 0) {
            const qsizetype end = text.indexOf('\'', i + (next == '\\' ? 3 : 2));
            i = end < 0 ? text.size() : end;
        } else if (here == '[') {
            open = i;
        } else if (here == ']' && open >= 0) {
            const QByteArrayView after = trimmed(text.sliced(i + 1));
            if (after.startsWith('='))
                return Comment{open, text.sliced(open + 1, i - open - 1)};
            open = -1;
        }
    }
    return std::nullopt;
}

// The key of a Python dict's entry ('A': or 65:) in text, outside
// comments: its place and what stands before the colon.
std::optional<Comment> dictKeyIn(QByteArrayView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char here = text[i];
        if (here == '#') {
            const qsizetype end = text.indexOf('\n', i);
            i = end < 0 ? text.size() : end;
            start = i + 1;
        } else if (here == '\'' || here == '"') {
            const qsizetype end = text.indexOf(here, i + (i + 1 < text.size() && text[i + 1] == '\\' ? 3 : 2));
            i = end < 0 ? text.size() : end;
        } else if (here == ',' || here == '{' || here == '\n') {
            start = i + 1;
        } else if (here == ':') {
            const QByteArrayView key = trimmed(text.sliced(start, i - start));
            return Comment{key.data() - text.data(), key};
        }
    }
    return std::nullopt;
}

qsizetype firstNewline(QByteArrayView text)
{
    const qsizetype at = text.indexOf('\n');
    return at < 0 ? text.size() : at;
}

// Where what stands before the first number begins: after the = of a C
// array's declaration, whose brackets are no designator; the line before
// the first number's in assembler, where a comment line names the
// character below it.
qsizetype tableStart(const ByteTable &table, qsizetype firstNumber)
{
    const QByteArrayView text(table.bytes());
    if (table.kind() != ByteTable::Kind::Assembler) {
        const qsizetype equals = text.first(firstNumber).indexOf('=', table.sizeOffset());
        return equals < 0 ? firstNumber : equals + 1;
    }
    const qsizetype lineStart = text.first(firstNumber).lastIndexOf('\n');
    return lineStart < 0 ? 0 : text.first(lineStart).lastIndexOf('\n') + 1;
}

} // namespace

NamedCodes::Said NamedCodes::codeInComment(QByteArrayView text)
{
    text = trimmed(text);
    Said said;
    if (text.isEmpty())
        return said;
    if (const auto quoted = quotedCharacter(text)) {
        said.character = quoted;
        return said;
    }
    if (text.size() == 1) {
        if (printable(text[0]))
            said.character = uchar(text[0]);
        if (Lexing::isDigit(text[0]))
            said.number = text[0] - '0';
        return said;
    }
    if (isSpaceWord(text)) {
        said.character = kSpace;
        return said;
    }
    // A number first, then anything: "65 A", "0x41: A", "32 space".
    qsizetype end = 0;
    while (end < text.size() && (Lexing::isIdentifierChar(text[end]) || text[end] == '$' || text[end] == '%'))
        ++end;
    said.number = codeNumber(text.first(end));
    return said;
}

std::optional<int> NamedCodes::codeInKey(QByteArrayView key)
{
    key = trimmed(key);
    // ['A' - 32] = …: the index counts from the first code, the character
    // is the code.
    const qsizetype minus = key.indexOf('-', key.startsWith('\'') ? 3 : 0);
    const QByteArrayView code = trimmed(minus > 0 ? key.first(minus) : key);
    if (const auto quoted = quotedCharacter(code))
        return code.size() == (code[1] == '\\' ? 4 : 3) ? quoted : std::nullopt;
    QByteArrayView digits = code;
    while (!digits.isEmpty() && QByteArrayView("uUlL").contains(digits.back()))
        digits.chop(1);
    const auto number = SourceFile::parseCNumber(digits);
    if (!number || number->value > kMaxCode)
        return std::nullopt;
    return number->value;
}

std::optional<int> NamedCodes::codeInName(QByteArrayView name)
{
    const qsizetype underscore = name.lastIndexOf('_');
    if (underscore < 0 || underscore + 1 == name.size())
        return std::nullopt;
    const QByteArrayView last = name.sliced(underscore + 1);
    if (last.size() == 1 && Lexing::isIdentifierChar(last[0]) && !Lexing::isDigit(last[0]))
        return uchar(last[0]);
    if (isSpaceWord(last))
        return kSpace;
    return codeNumber(last);
}

qsizetype NamedCodes::judged(qsizetype characters)
{
    return qMin(characters, kJudged);
}

NamedCodes NamedCodes::find(const ByteTable &table, const ByteLayout &layout, qsizetype characters)
{
    NamedCodes result;
    const qsizetype judged = NamedCodes::judged(characters);
    if (judged < 1)
        return result;
    const int bytes = layout.bytesPerCharacter();
    // One walk over the numbers: those of the judged characters, the last
    // header byte before them and the first number after them.
    const qsizetype from = qMax(0, layout.skip - 1);
    const qsizetype to = qMin(table.size(), layout.characterStart(judged) + 1);
    const QList<NumberPlace> places = table.places(from, to - from);
    const auto place = [&](qsizetype number) { return places[number - from]; };
    const QByteArrayView text(table.bytes());
    const ByteTable::Kind kind = table.kind();

    QList<Named> keys;
    QList<std::pair<qsizetype, Said>> after;
    QList<std::pair<qsizetype, Said>> before;
    QList<qsizetype> afterPlaces, beforePlaces;
    for (auto *list : {&after, &before})
        list->reserve(judged);
    for (auto *list : {&afterPlaces, &beforePlaces})
        list->reserve(judged);
    for (qsizetype i = 0; i < judged; ++i) {
        const qsizetype first = layout.characterStart(i);
        const qsizetype last = first + bytes - 1;
        const qsizetype gapStart = first > 0 ? place(first - 1).literalEnd() : tableStart(table, place(first).offset);
        const QByteArrayView gapBefore = text.sliced(gapStart, place(first).offset - gapStart);
        if (kind != ByteTable::Kind::Assembler) {
            if (const auto key = kind == ByteTable::Kind::Python ? dictKeyIn(gapBefore) : designatorIn(gapBefore)) {
                if (const auto code = codeInKey(key->body))
                    keys.append({i, *code, gapStart + key->offset});
            }
        }
        // Between two characters a comment on the line of the one before
        // is that one's; before the first, every comment counts.
        const qsizetype ownLine = first > 0 ? firstNewline(gapBefore) : -1;
        forEachComment(gapBefore, kind, [&](const Comment &comment) {
            if (comment.offset <= ownLine)
                return false;
            const Said said = codeInComment(comment.body);
            if (!said.number && !said.character)
                return false;
            before.append({i, said});
            beforePlaces.append(gapStart + comment.offset);
            return true;
        });
        const qsizetype afterStart = place(last).literalEnd();
        const qsizetype afterEnd =
            last + 1 < to ? place(last + 1).offset : afterStart + firstNewline(text.sliced(afterStart));
        const QByteArrayView gapAfter = text.sliced(afterStart, afterEnd - afterStart);
        forEachComment(gapAfter, kind, [&](const Comment &comment) {
            const Said said = comment.offset < firstNewline(gapAfter) ? codeInComment(comment.body) : Said{};
            if (said.number || said.character) {
                after.append({i, said});
                afterPlaces.append(afterStart + comment.offset);
            }
            return true;
        });
    }
    if (!keys.isEmpty()) {
        result.m_source = kind == ByteTable::Kind::Python ? Source::DictKeys : Source::Keys;
        result.m_named = keys;
        return result;
    }
    const bool useAfter = after.size() >= before.size();
    const auto &said = useAfter ? after : before;
    const auto &offsets = useAfter ? afterPlaces : beforePlaces;
    // Comments name the codes where most characters have one: a stray one
    // ("// 7", a ';' drawn in a comment's picture of the character) would
    // otherwise move every character to another code.
    const qsizetype needed = judged == 1 ? 1 : qMax<qsizetype>(2, (judged + 1) / 2);
    if (said.size() < needed)
        return result;
    // Lone digits as the characters they show ("// 7" in a font of digits);
    // where that is no run, as the codes they count ("// 7" among "// 10").
    for (const bool digitsAsCharacters : {true, false}) {
        NamedCodes reading;
        reading.m_source = Source::Comments;
        for (qsizetype i = 0; i < said.size(); ++i) {
            const Said &one = said[i].second;
            const bool character = digitsAsCharacters ? one.character.has_value() : !one.number;
            reading.m_named.append({said[i].first, character ? *one.character : *one.number, offsets[i]});
        }
        result = reading;
        if (reading.firstCode())
            break;
    }
    return result;
}

qsizetype NamedCodes::breakIn() const
{
    for (qsizetype i = 1; i < m_named.size(); ++i) {
        if (m_named[i].code - m_named[0].code != m_named[i].character - m_named[0].character)
            return i;
    }
    return m_named.size();
}

std::optional<int> NamedCodes::firstCode() const
{
    if (m_named.isEmpty() || breakIn() != m_named.size())
        return std::nullopt;
    const qsizetype first = m_named[0].code - m_named[0].character;
    return first >= 0 ? std::optional<int>(int(first)) : std::nullopt;
}

QString NamedCodes::sourceText() const
{
    switch (m_source) {
    case Source::Keys:
        return u"Codes aus den Schlüsseln der Tabelle ([65] = …)"_s;
    case Source::DictKeys:
        return u"Codes aus den Schlüsseln des Wörterbuchs ('A': …)"_s;
    case Source::Comments:
        return u"Codes aus den Kommentaren"_s;
    case Source::None:
        break;
    }
    return {};
}

QStringList NamedCodes::disagreements(const ByteTable &table, const ByteLayout &layout) const
{
    if (m_named.isEmpty())
        return {};
    const QString where = m_source == Source::Comments ? u"Der Kommentar"_s : u"Der Schlüssel"_s;
    const qsizetype at = breakIn();
    if (at < m_named.size()) {
        const Named &named = m_named[at];
        return {u"Zeile %1: %2 nennt Code %3; in der Reihenfolge der Tabelle hätte das Zeichen Code %4. Die Codes der Datei "
                "sind keine lückenlose Folge: die Zeichen stehen in der Reihenfolge der Tabelle ab Code %5."_s
                    .arg(table.lineAt(named.offset))
                    .arg(where)
                    .arg(named.code)
                    .arg(m_named[0].code + (named.character - m_named[0].character))
                    .arg(layout.firstCode)};
    }
    const auto first = firstCode();
    if (first && *first != layout.firstCode) {
        return {u"Zeile %1: %2 nennt Code %3 für das %4. Zeichen; gelesen wird ab Code %5, nicht ab Code %6."_s
                    .arg(table.lineAt(m_named[0].offset))
                    .arg(where)
                    .arg(m_named[0].code)
                    .arg(m_named[0].character + 1)
                    .arg(layout.firstCode)
                    .arg(*first)};
    }
    return {};
}
