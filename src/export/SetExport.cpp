// SPDX-License-Identifier: MIT
#include "export/SetExport.h"

#include "export/BdfExport.h"
#include "export/CharacterChoice.h"
#include "sourcefile/notation/NumberForm.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace SetExport {

namespace {

using Options = ExportOptions;

const char kLitPixel = '#';
const char kDarkPixel = '.';

// Rows shown in a picture: the eighth too where the layout holds it.
int pictureRows(const Options &options)
{
    return options.byteLayout().hasEighthRow() ? Glyph::kEighthRow : Glyph::kRows;
}

// Two hex digits in every style; with an H, the leading 0 keeps the
// assembler from reading a name, as in the code line.
NumberForm hexForm(Options::HexStyle style)
{
    constexpr int kDigits = 2;
    switch (style) {
    case Options::HexStyle::HSuffix:
        return kCodeLineForm;
    case Options::HexStyle::Dollar:
        return {NumberForm::Radix::HexDollar, true, true, kDigits};
    case Options::HexStyle::ZeroX:
        return {NumberForm::Radix::HexZeroX, true, false, kDigits};
    }
    Q_UNREACHABLE();
}

QByteArray directiveText(Options::Directive directive)
{
    switch (directive) {
    case Options::Directive::Defb:
        return "DEFB";
    case Options::Directive::Db:
        return "DB";
    case Options::Directive::Byte:
        return ".byte";
    }
    Q_UNREACHABLE();
}

void appendBytes(QByteArray &text, const QList<quint8> &bytes, Options::HexStyle style, const char *separator)
{
    const NumberForm form = hexForm(style);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += separator;
        text += SourceFile::formatNumber(bytes[i], form);
    }
}

// What the numbers mean, for the reader of the exported file. codes: those
// of characters chosen out of order, else empty.
QByteArray description(const CharacterSet &set, const QList<int> &codes, const Options &options)
{
    const QByteArray lcd = options.layout == Options::Layout::Hd44780 ? "HD44780-CGRAM, " : "";
    QByteArray which = " Zeichen ab Code " + QByteArray::number(set.firstCode);
    if (!codes.isEmpty()) {
        which = " Zeichen mit den Codes ";
        for (const int code : codes)
            which += QByteArray::number(code) + (code == codes.constLast() ? "" : ", ");
    }
    return lcd + "5x7-Zeichensatz, " + QByteArray::number(set.glyphs.size()) + which + ": je Zeichen "
        + layoutDescription(options);
}

// "65 'A'", or the code alone where it is no printable character.
QByteArray characterTitle(int code)
{
    QByteArray title = QByteArray::number(code);
    if (code >= CharacterSet::kAsciiFirst && code <= CharacterSet::kAsciiLastPrintable)
        title += " '" + QByteArray(1, char(code)) + '\'';
    return title;
}

// How a comment is framed: each character's code and picture, and the one
// line that describes the table.
struct CommentStyle
{
    const char *title;  // before a character's code
    const char *row;    // before each row of its picture
    const char *end;    // the line that closes the picture, or nothing
    const char *line;   // before the description
    const char *lineEnd;
};

const CommentStyle kSemicolonComment{"; ", ";   ", nullptr, "; ", ""};
// GNU as reads /* */ on every target, where ';' may separate statements.
const CommentStyle kBlockComment{"/* ", " *   ", " */", "/* ", " */"};
const CommentStyle kCComment{"    /* ", "     * ", "     */", "/* ", " */"};

const CommentStyle &commentStyle(const Options &options)
{
    if (options.language == Options::Language::C)
        return kCComment;
    // .byte with 0xFF is GNU as; the assemblers that write $FF (the 6502
    // family's) or 0FFH after .byte read ';' and know no /* */.
    if (options.directive == Options::Directive::Byte && options.hex == Options::HexStyle::ZeroX)
        return kBlockComment;
    return kSemicolonComment;
}

int pictureLines(const Options &options)
{
    if (!options.comments)
        return 0;
    return 1 + pictureRows(options) + (commentStyle(options).end ? 1 : 0);
}

QList<QByteArray> cHead(const CharacterSet &set, bool consecutive, const Options &options, const QByteArray &guard)
{
    const QByteArray name = options.name.toUtf8();
    const QByteArray macroPrefix = name.toUpper();
    QList<QByteArray> lines;
    if (options.header)
        lines << "#ifndef " + guard << "#define " + guard << QByteArray();
    lines << "#include <stdint.h>";
    if (options.progmem)
        lines << "#include <avr/pgmspace.h>";
    lines << QByteArray();
    // Characters chosen with gaps have no first code to count from.
    if (consecutive)
        lines << "#define " + macroPrefix + "_FIRST " + QByteArray::number(set.firstCode);
    lines << "#define " + macroPrefix + "_COUNT " + QByteArray::number(set.glyphs.size()) << QByteArray();
    // The LCD's characters were once written without const, as createChar()
    // takes them: a header included twice then defined them twice, and a
    // small controller spent its RAM on all of them. In a header they are
    // static: every file that includes it gets its own copy, and the
    // compiler drops the copies nobody reads.
    const bool isStatic =
        options.isStatic || (options.layout == Options::Layout::Hd44780 && options.header);
    lines << QByteArray(isStatic ? "static " : "") + "const uint8_t " + name + '[' + macroPrefix + "_COUNT]["
            + QByteArray::number(options.byteLayout().bytesPerCharacter()) + ']' + (options.progmem ? " PROGMEM" : "") + " = {";
    return lines;
}

} // namespace

QList<quint8> encode(const Glyph &glyph, const ExportOptions &options)
{
    const ByteLayout layout = options.byteLayout();
    QList<quint8> bytes(layout.bytesPerCharacter());
    layout.encodeLamps(glyph, bytes.data());
    return bytes;
}

QByteArray layoutDescription(const ExportOptions &options)
{
    const bool msbTop = options.bitOrder == Options::BitOrder::TopIsMsb;
    const bool activeLow = options.polarity == Options::Polarity::ActiveLow;
    const bool eighthRow = options.byteLayout().hasEighthRow();
    QByteArray text;
    if (options.layout == Options::Layout::Hd44780)
        return "8 Zeilen von oben, Bit 4..0 = Spalte 1..5, Bit 7..5 ungenutzt (0), Lampe an = 1-Bit";
    if (options.layout == Options::Layout::Rows)
        text = QByteArray(eighthRow ? "8" : "7") + " Zeilen von oben, Bit 4..0 = Spalte 1..5, Bit 7..5 ungenutzt";
    else if (eighthRow)
        // Every bit a lamp: none is left unused.
        return QByteArray("5 Spalten von links, Bit 0..7 = Zeile 1..8, Lampe an = ") + (activeLow ? "0-Bit" : "1-Bit");
    else
        text = msbTop ? "5 Spalten von links, Bit 6..0 = Zeile 1..7, Bit 7 ungenutzt"
                      : "5 Spalten von links, Bit 0..6 = Zeile 1..7, Bit 7 ungenutzt";
    return text + (activeLow ? " (1), Lampe an = 0-Bit" : " (0), Lampe an = 1-Bit");
}

QByteArray dataLine(const QList<quint8> &bytes, const ExportOptions &options)
{
    QByteArray text;
    if (options.language == Options::Language::C) {
        appendBytes(text, bytes, Options::HexStyle::ZeroX, ", ");
        return text;
    }
    text += '\t' + directiveText(options.directive) + ' ';
    appendBytes(text, bytes, options.hex, ",");
    return text;
}

QByteArray commentLine(const QByteArray &text, const ExportOptions &options)
{
    const CommentStyle &style = commentStyle(options);
    return style.line + text + style.lineEnd;
}

qsizetype eighthRowsLost(const CharacterSet &set, const ExportOptions &options)
{
    if (options.language == Options::Language::Bdf || options.byteLayout().hasEighthRow())
        return 0;
    // Counted among the characters that go out, as ExportText chooses them;
    // all of them without a copy.
    if (options.choice == Options::Choice::All)
        return set.eighthRowCount();
    const auto chosen = CharacterChoice::choose(set, options);
    const auto *some = std::get_if<CharacterChoice::Chosen>(&chosen);
    return (some ? some->set : set).eighthRowCount();
}

QString eighthRowLossMessage(qsizetype lost)
{
    return (lost == 1 ? u"1 Zeichen nutzt"_s : u"%1 Zeichen nutzen"_s.arg(lost))
        + u" eine achte Zeile, für die diese Anordnung keinen Platz hat: sie fehlt in der Ausgabe."_s;
}

ExportText::ExportText(const CharacterSet &set, const ExportOptions &options)
    : m_set(set)
    , m_options(options)
    , m_linesPerCharacter(pictureLines(options) + 1)
{
    // A choice that chooses nothing (its reason shown where it was made)
    // leaves the whole set.
    if (const auto chosen = CharacterChoice::choose(set, options); std::holds_alternative<CharacterChoice::Chosen>(chosen)) {
        m_set = std::get<CharacterChoice::Chosen>(chosen).set;
        m_codes = std::get<CharacterChoice::Chosen>(chosen).codes;
    }
    if (options.language == Options::Language::Bdf) {
        m_head = BdfExport::headLines(m_set);
        m_tail << BdfExport::kLastLine;
        m_linesPerCharacter = int(BdfExport::glyphLines(Glyph(), 0).size());
        return;
    }
    m_head << commentLine(description(m_set, m_codes, options), options);
    if (options.language == Options::Language::C) {
        const QByteArray guard = options.name.toUtf8().toUpper() + "_H";
        m_head << cHead(m_set, m_codes.isEmpty(), options, guard);
        m_tail << "};";
        if (options.header)
            m_tail << QByteArray() << "#endif /* " + guard + " */";
    } else {
        m_head << options.name.toUtf8() + ':';
    }
}

qsizetype ExportText::lineCount() const
{
    return m_head.size() + m_set.glyphs.size() * m_linesPerCharacter + m_tail.size();
}

QByteArray ExportText::line(qsizetype index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    if (index < m_head.size())
        return m_head[index];
    const qsizetype inTable = index - m_head.size();
    const qsizetype tableLines = m_set.glyphs.size() * m_linesPerCharacter;
    if (inTable >= tableLines)
        return m_tail[inTable - tableLines];
    return characterLine(inTable / m_linesPerCharacter, int(inTable % m_linesPerCharacter));
}

int ExportText::code(qsizetype character) const
{
    return m_codes.isEmpty() ? m_set.code(character) : m_codes[character];
}

QByteArray ExportText::characterLine(qsizetype character, int line) const
{
    const Glyph &glyph = m_set.glyphs[character];
    if (m_options.language == Options::Language::Bdf)
        return BdfExport::glyphLines(glyph, code(character)).at(line);
    const CommentStyle &style = commentStyle(m_options);
    QByteArray text;
    if (line == m_linesPerCharacter - 1) {
        if (m_options.language == Options::Language::C)
            return "    {" + dataLine(encode(glyph, m_options), m_options) + "},";
        return dataLine(encode(glyph, m_options), m_options);
    }
    if (line == 0)
        return style.title + characterTitle(code(character));
    if (line > pictureRows(m_options))
        return style.end;
    text += style.row;
    for (int column = 1; column <= Glyph::kColumns; ++column)
        text += glyph.lit(line, column) ? kLitPixel : kDarkPixel;
    return text;
}

qsizetype ExportText::longestLine() const
{
    qsizetype longest = 0;
    for (const QList<QByteArray> *lines : {&m_head, &m_tail}) {
        for (const QByteArray &text : *lines)
            longest = std::max(longest, text.size());
    }
    // Within the table only a character's title varies in length: the
    // longest has the most digits, and among the printable ones the last.
    // Characters chosen out of order are at most one of each code.
    const qsizetype last = m_set.glyphs.size() - 1;
    QList<qsizetype> widest{0, last};
    const qsizetype lastPrintable = std::min<qsizetype>(last, CharacterSet::kAsciiLastPrintable - m_set.firstCode);
    if (lastPrintable >= 0)
        widest.append(lastPrintable);
    if (!m_codes.isEmpty()) {
        widest.clear();
        for (qsizetype character = 0; character <= last; ++character)
            widest.append(character);
    }
    for (const qsizetype character : widest) {
        if (character < 0 || character > last)
            continue;
        for (int line = 0; line < m_linesPerCharacter; ++line)
            longest = std::max(longest, characterLine(character, line).size());
    }
    return longest;
}

QByteArray ExportText::text() const
{
    QByteArray text;
    for (qsizetype index = 0; index < lineCount(); ++index)
        text += line(index) + '\n';
    return text;
}

QByteArray exportSet(const CharacterSet &set, const ExportOptions &options) { return ExportText(set, options).text(); }

bool isCIdentifier(QStringView text)
{
    const auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return !text.isEmpty() && letter(text.front())
        && std::all_of(text.begin(), text.end(), [&](QChar c) { return letter(c) || digit(c); });
}

std::optional<QString> cNameProblem(const QString &name)
{
    // C23's keywords, with those of the earlier standards, and GNU C's asm;
    // then what GCC gives a meaning of its own: the macros its GNU mode
    // defines on Linux, and main, which it expects to be a function.
    static constexpr std::array<QStringView, 50> kTaken{
        u"alignas", u"alignof", u"asm", u"auto", u"bool", u"break", u"case", u"char", u"const", u"constexpr",
        u"continue", u"default", u"do", u"double", u"else", u"enum", u"extern", u"false", u"float", u"for",
        u"goto", u"if", u"inline", u"int", u"long", u"nullptr", u"register", u"restrict", u"return", u"short",
        u"signed", u"sizeof", u"static", u"static_assert", u"struct", u"switch", u"thread_local", u"true",
        u"typedef", u"typeof", u"typeof_unqual", u"union", u"unsigned", u"void", u"volatile", u"while",
        u"linux", u"unix", u"i386", u"main"};
    // The types and limits <stdint.h> declares.
    static const QRegularExpression kStdint(
        uR"(\A(?:u?int(?:_least|_fast)?(?:8|16|32|64)_t|u?int(?:max|ptr)_t|U?INT(?:_LEAST|_FAST)?(?:8|16|32|64)_(?:MIN|MAX|WIDTH|C)|U?INT(?:MAX|PTR)_(?:MIN|MAX|WIDTH|C)|(?:PTRDIFF|SIG_ATOMIC|SIZE|WCHAR|WINT)_(?:MIN|MAX|WIDTH))\z)"_s);
    if (!isCIdentifier(name))
        return u"„%1“ ist kein Name für ein C-Array."_s.arg(name);
    if (std::find(kTaken.begin(), kTaken.end(), name) != kTaken.end())
        return u"„%1“ hat in C schon eine Bedeutung und ist kein Name für ein C-Array."_s.arg(name);
    if (kStdint.match(name).hasMatch())
        return u"„%1“ ist schon ein Name aus <stdint.h> und kein Name für ein C-Array."_s.arg(name);
    if (name.startsWith(u"__") || (name.size() > 1 && name[0] == u'_' && name[1].isUpper()))
        return u"„%1“ ist dem Compiler vorbehalten und kein Name für ein C-Array."_s.arg(name);
    return std::nullopt;
}

std::optional<QString> assemblerNameProblem(const QString &name)
{
    // The Z80's registers and register pairs, with the alternate AF', and
    // the 6502's.
    static constexpr std::array<QStringView, 23> kRegisters{
        u"a",  u"b",  u"c",  u"d",  u"e",   u"h",   u"l",   u"i",   u"r",   u"af",  u"bc", u"de",
        u"hl", u"ix", u"iy", u"sp", u"ixh", u"ixl", u"iyh", u"iyl", u"af'", u"x",   u"y"};
    const auto isRegister = [&name](QStringView reg) { return name.compare(reg, Qt::CaseInsensitive) == 0; };
    if (std::any_of(kRegisters.begin(), kRegisters.end(), isRegister))
        return u"„%1“ ist ein Register des Z80 oder des 6502 und kein Name für eine Assembler-Tabelle."_s.arg(name);
    return std::nullopt;
}

} // namespace SetExport
