// SPDX-License-Identifier: MIT
#include "export/TextColumns.h"

#include "export/SetExport.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace TextColumns {

namespace {

constexpr int kHexBase = 16;
constexpr int kEscapeDigits = 2;
const QString kEscape = u"\\x"_s;
constexpr quint8 kEighthRowBit = 0x80;
constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kLastPrintable = u'~';

// The code "\xNN" at from writes, or nothing where from holds no such escape.
std::optional<int> escapedCode(QStringView text, qsizetype from)
{
    // The escape needs the two characters "\x" at from and two more after them, so a "\x" too near
    // the end of the text is not an escape. The size check comes second, so sliced(from) relies on
    // from lying within the text.
    if (!text.sliced(from).startsWith(kEscape) || text.size() < from + kEscape.size() + kEscapeDigits)
        return std::nullopt;
    const QStringView hex = text.sliced(from + kEscape.size(), kEscapeDigits);
    // Both cases of a through f count as hex digits, so "\x7f" and "\x7F" give the same code.
    const bool hexDigits = std::all_of(hex.begin(), hex.end(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    if (!hexDigits)
        return std::nullopt;
    // With base 16, the digits "41" give 65.
    return hex.toInt(nullptr, kHexBase);
}

// The text as a comment shows it in any source: printable ASCII as typed,
// every other code as \xNN, and never a "*/" that would end a C comment.
QByteArray shownInComment(const QList<TypedCharacter> &typed)
{
    QByteArray shown;
    for (const TypedCharacter &character : typed) {
        const bool printable = character.code >= kFirstPrintable && character.code <= kLastPrintable;
        if (printable && !(character.code == u'/' && shown.endsWith('*')))
            shown += char(character.code);
        else
            shown += "\\x" + QByteArray::number(character.code, kHexBase).toUpper().rightJustified(kEscapeDigits, '0');
    }
    return shown;
}

std::optional<QString> nameProblem(const ExportOptions &options)
{
    return options.language == ExportOptions::Language::C ? SetExport::cNameProblem(options.name)
                                                          : SetExport::assemblerNameProblem(options.name);
}

// Why the text has no columns in set, or nothing when every character has some.
std::optional<QString> missing(const CharacterSet &set, const QList<TypedCharacter> &typed)
{
    if (typed.isEmpty())
        return u"Kein Text angegeben."_s;
    for (const TypedCharacter &character : typed) {
        if (character.code == kNoCode)
            return u"„%1“ hat keinen Code: ein Zeichen steht für seinen Latin-1-Code, \\xNN für jeden Code."_s.arg(
                character.written);
        // The set holds codes firstCode up to firstCode + glyphs.size() - 1, and any other code is
        // named as missing. This check lets columns() index glyphs without further checks.
        if (character.code < set.firstCode || character.code - set.firstCode >= set.glyphs.size())
            return u"„%1“ (Code %2) fehlt im Zeichensatz."_s.arg(character.written).arg(character.code);
    }
    return std::nullopt;
}

QList<quint8> columnsOf(const Glyph &glyph, int gap)
{
    QList<quint8> bytes;
    for (int column = 1; column <= glyph.width(); ++column)
        bytes.append(columnByte(glyph, column));
    // The gap is clamped to kLeastGap..kMostGap, so a gap of 5 adds three zero bytes and a
    // negative gap adds none.
    bytes.append(QList<quint8>(std::clamp(gap, kLeastGap, kMostGap), 0));
    return bytes;
}

} // namespace

QList<TypedCharacter> typedCharacters(const QString &text)
{
    QList<TypedCharacter> typed;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // An escape takes priority over reading its backslash as a character of its own.
        if (const std::optional<int> escaped = escapedCode(text, at)) {
            const qsizetype length = kEscape.size() + kEscapeDigits;
            typed.append({*escaped, text.sliced(at, length)});
            // The loop's ++at adds the last step, so "\x80" at position 0 moves at to 3, and
            // reading goes on at 4.
            at += length - 1;
            continue;
        }
        // A character beyond the 16 bits of one QChar is named whole.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        // A surrogate pair is kept whole as written, but it gets kNoCode, because only a single
        // QChar is looked up.
        const std::optional<int> code = length == 1 ? CharacterSet::codeOfCharacter(text[at]) : std::nullopt;
        typed.append({code.value_or(kNoCode), text.sliced(at, length)});
        at += length - 1;
    }
    return typed;
}

QList<int> codesOf(const QString &text)
{
    QList<int> codes;
    for (const TypedCharacter &character : typedCharacters(text))
        codes.append(character.code);
    return codes;
}

quint8 columnByte(const Glyph &glyph, int column)
{
    quint8 byte = 0;
    for (int row = 1; row <= Glyph::kRows; ++row) {
        // Row r goes into bit r - 1, so a column with rows 1 and 7 lit gives 0x41.
        if (glyph.lit(row, column))
            byte |= quint8(1u << (row - 1));
    }
    if (glyph.lit(Glyph::kEighthRow, column))
        byte |= kEighthRowBit;
    return byte;
}

std::variant<QList<quint8>, QString> columns(const CharacterSet &set, const QString &text, int gap)
{
    const QList<TypedCharacter> typed = typedCharacters(text);
    // missing() runs first, so each code used below already has a glyph in the set.
    if (const auto problem = missing(set, typed))
        return *problem;
    QList<quint8> bytes;
    for (const TypedCharacter &character : typed)
        bytes += columnsOf(set.glyphs[character.code - set.firstCode], gap);
    return bytes;
}

std::variant<QByteArray, QString> exportText(const CharacterSet &set, const QString &text, int gap,
                                             const ExportOptions &options)
{
    if (const auto problem = nameProblem(options))
        return *problem;
    const auto all = columns(set, text, gap);
    if (const auto *problem = std::get_if<QString>(&all))
        return *problem;
    const qsizetype count = std::get<QList<quint8>>(all).size();
    // No bytes come out only when every character is 0 columns wide and the clamped gap is 0. An
    // empty text is already rejected by missing().
    if (count == 0)
        return u"Der Text ergibt keine Spalte: seine Zeichen sind 0 Spalten breit, der Abstand ist 0."_s;

    // The text is parsed again here, because the per-character lines and the first comment need
    // each character as it was written.
    const QList<TypedCharacter> typed = typedCharacters(text);
    const bool c = options.language == ExportOptions::Language::C;
    const QByteArray name = options.name.toUtf8();
    // For the name text_columns, these give TEXT_COLUMNS_LENGTH and TEXT_COLUMNS_H.
    const QByteArray length = name.toUpper() + "_LENGTH";
    const QByteArray guard = name.toUpper() + "_H";
    const QByteArray number = QByteArray::number(count);
    QByteArrayList lines;
    lines << SetExport::commentLine("Text \"" + shownInComment(typed) + "\" in " + number
                                        + " Spalten: Bit 0..6 = Zeile 1..7, Bit 7 = achte Zeile, Lampe an = 1-Bit, "
                                        + (gap == 1 ? QByteArray("1 dunkle Spalte") : QByteArray::number(gap) + " dunkle Spalten")
                                        + " nach jedem Zeichen",
                                    options);
    if (c) {
        if (options.header)
            lines << "#ifndef " + guard << "#define " + guard << QByteArray();
        lines << "#include <stdint.h>" << QByteArray() << "#define " + length + ' ' + number << QByteArray()
              << QByteArray(options.isStatic ? "static " : "") + "const uint8_t " + name + '[' + length + "] = {";
    } else {
        lines << name + ':';
    }
    // A line for each character, named beside its columns.
    for (const TypedCharacter &character : typed) {
        // Each character's bytes are computed again, gap included, so the rows together hold
        // exactly count bytes, the same number the LENGTH constant states.
        const QList<quint8> bytes = columnsOf(set.glyphs[character.code - set.firstCode], gap);
        // A character that yields no bytes gets no line, so no empty data row is written.
        if (bytes.isEmpty())
            continue;
        const QByteArray note = ' ' + SetExport::commentLine(shownInComment({character}), options);
        // For C, each row is indented and ends in a comma inside the braces. For assembler, the
        // data line keeps its own directive form. Either way, the character's own comment follows
        // on the same line.
        lines << (c ? "    " + SetExport::dataLine(bytes, options) + ',' : SetExport::dataLine(bytes, options)) + note;
    }
    if (c) {
        lines << "};";
        if (options.header)
            lines << QByteArray() << "#endif /* " + guard + " */";
    } else {
        // The 6502's assemblers set a constant with "=", those of the Z80 with EQU.
        const bool byteDirective = options.directive == ExportOptions::Directive::Byte;
        lines << length + (byteDirective ? " = " : " EQU ") + number;
    }
    // The lines are joined with LF, and one more LF ends the last line.
    return lines.join('\n') + '\n';
}

} // namespace TextColumns
