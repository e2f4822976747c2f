// SPDX-License-Identifier: MIT
#include "export/SetExport.h"

#include "export/BdfExport.h"
#include "export/CharacterChoice.h"
#include "export/CharacterWidths.h"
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
// The first bytes of a font in records, before first code, last code and
// height: the letter F and the version of the form.
const QList<quint8> kRecordsMark{'F', 1};
// A width table's header: size (2), widest width, height, first code, count.
constexpr qsizetype kWidthTableHeader = 6;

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
        + layoutDescription(options) + widthsNote(options);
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

// The C qualifiers of an array: static, and PROGMEM after its name.
QByteArray cStatic(const Options &options)
{
    // The LCD's characters were once written without const, as createChar()
    // takes them: a header included twice then defined them twice, and a
    // small controller spent its RAM on all of them. In a header they are
    // static: every file that includes it gets its own copy, and the
    // compiler drops the copies nobody reads.
    return options.isStatic || (options.layout == Options::Layout::Hd44780 && options.header) ? "static " : "";
}

QByteArray cArray(const Options &options, const QByteArray &name, const QByteArray &dimensions)
{
    return cStatic(options) + "const uint8_t " + name + dimensions + (options.progmem ? " PROGMEM" : "") + " = {";
}

// size: the bytes of a font in one of the forms of proportional fonts, which
// has no bytes per character to count them by; 0 for the others.
QList<QByteArray> cHead(const CharacterSet &set, bool consecutive, const Options &options, const QByteArray &guard,
                        qsizetype size)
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
    lines << "#define " + macroPrefix + "_COUNT " + QByteArray::number(set.glyphs.size());
    if (options.isProportional())
        lines << "#define " + macroPrefix + "_SIZE " + QByteArray::number(size);
    lines << QByteArray();
    const QByteArray dimensions = options.isProportional()
        ? QByteArray('[' + macroPrefix + "_SIZE]")
        : QByteArray('[' + macroPrefix + "_COUNT][" + QByteArray::number(options.byteLayout().bytesPerCharacter()) + ']');
    lines << cArray(options, name, dimensions);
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

QList<quint8> encodeColumns(const Glyph &glyph, int width, const ExportOptions &options)
{
    QList<quint8> bytes = encode(glyph, options).first(std::clamp(width, 0, Glyph::kColumns));
    const int shift = rowShift(options);
    for (quint8 &byte : bytes)
        byte = quint8(byte << shift);
    return bytes;
}

int rowShift(const ExportOptions &options)
{
    // Seven rows aligned to the bottom of the byte, as a width table's
    // readers draw them.
    return options.layout == Options::Layout::WidthTable && !options.byteLayout().hasEighthRow() ? 1 : 0;
}

QByteArray layoutDescription(const ExportOptions &options)
{
    const bool msbTop = options.bitOrder == Options::BitOrder::TopIsMsb;
    const bool activeLow = options.polarity == Options::Polarity::ActiveLow;
    const bool eighthRow = options.byteLayout().hasEighthRow();
    QByteArray text;
    const QByteArray rowBits = eighthRow ? "Bit 0..7 = Zeile 1..8"
        : options.layout == Options::Layout::WidthTable ? "Bit 1..7 = Zeile 1..7, Bit 0 ungenutzt (0)"
                                                           : "Bit 0..6 = Zeile 1..7, Bit 7 ungenutzt (0)";
    const QByteArray height = eighthRow ? "8" : "7";
    if (options.layout == Options::Layout::Records)
        return "die Breite, dann so viele Spalten von links, " + rowBits
            + ", Lampe an = 1-Bit; vorweg 'F', 1, erster Code, letzter Code, Zeilenzahl (" + height + ')';
    if (options.layout == Options::Layout::WidthTable)
        return "so viele Spalten von links wie seine Breite, " + rowBits
            + ", Lampe an = 1-Bit; vorweg die Bytezahl (2 Bytes, das hohe zuerst, nur ein Richtwert), die breiteste "
              "Breite, die Zeilenzahl ("
            + height + "), erster Code, Anzahl und die Breiten aller Zeichen";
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

QByteArray widthsNote(const ExportOptions &options)
{
    if (!options.writesWidths() || options.isProportional())
        return {};
    return "; die Breite jedes Zeichens in " + options.name.toUtf8() + "_widths";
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
        addLines(BdfExport::headLines(m_set));
        addCharacters();
        addLines({BdfExport::kLastLine});
        m_linesPerCharacter = int(BdfExport::glyphLines(Glyph(), 0).size());
        return;
    }
    if (options.writesWidths())
        m_widths = CharacterWidths::of(m_set, options.emptyWidth);
    const bool c = options.language == Options::Language::C;
    const QByteArray name = options.name.toUtf8();
    QList<QByteArray> head{commentLine(description(m_set, m_codes, options), options)};
    const QByteArray guard = name.toUpper() + "_H";
    if (c)
        head << cHead(m_set, m_codes.isEmpty(), options, guard, proportionalHeader().size() + proportionalSize());
    else
        head << name + ':';
    if (options.isProportional())
        head << dataLine(proportionalHeader());
    addLines(head);
    if (options.layout == Options::Layout::WidthTable)
        addWidths();
    addCharacters();
    QList<QByteArray> tail;
    if (c)
        tail << "};";
    if (m_options.widths && !options.isProportional()) {
        const QByteArray widthsName = name + "_widths";
        if (c)
            tail << QByteArray() << cArray(options, widthsName, '[' + name.toUpper() + "_COUNT]");
        else
            tail << widthsName + ':';
        addLines(tail);
        addWidths();
        tail = c ? QList<QByteArray>{"};"} : QList<QByteArray>();
    }
    if (c && options.header)
        tail << QByteArray() << "#endif /* " + guard + " */";
    addLines(tail);
}

QList<quint8> ExportText::proportionalHeader() const
{
    if (!m_options.isProportional())
        return {};
    const qsizetype count = m_set.glyphs.size();
    const quint8 height = m_options.byteLayout().hasEighthRow() ? Glyph::kEighthRow : Glyph::kRows;
    const quint8 first = quint8(m_set.firstCode);
    if (m_options.layout == Options::Layout::Records)
        return kRecordsMark + QList<quint8>{first, quint8(m_set.firstCode + count - 1), height};
    // The size its readers take no notice of in a proportional font; here it
    // is the table's whole length, big end first.
    const qsizetype size = kWidthTableHeader + proportionalSize();
    const int widest = m_widths.isEmpty() ? 0 : *std::max_element(m_widths.begin(), m_widths.end());
    return {quint8(size >> 8), quint8(size), quint8(widest), height, first, quint8(count)};
}

qsizetype ExportText::proportionalSize() const
{
    if (!m_options.isProportional())
        return 0;
    // Each character's columns and its width: before them in records, in
    // the width table otherwise.
    qsizetype size = m_widths.size();
    for (const int width : m_widths)
        size += width;
    return size;
}

qsizetype ExportText::partLines(const Part &part) const
{
    switch (part.kind) {
    case Part::Kind::Lines:
        return part.lines.size();
    case Part::Kind::Characters:
        return m_set.glyphs.size() * m_linesPerCharacter;
    case Part::Kind::Widths:
        return m_set.glyphs.size();
    }
    Q_UNREACHABLE();
}

qsizetype ExportText::lineCount() const
{
    qsizetype count = 0;
    for (const Part &part : m_parts)
        count += partLines(part);
    return count;
}

QByteArray ExportText::line(qsizetype index) const
{
    if (index < 0)
        return {};
    for (const Part &part : m_parts) {
        const qsizetype lines = partLines(part);
        if (index >= lines) {
            index -= lines;
            continue;
        }
        switch (part.kind) {
        case Part::Kind::Lines:
            return part.lines[index];
        case Part::Kind::Characters:
            return characterLine(index / m_linesPerCharacter, int(index % m_linesPerCharacter));
        case Part::Kind::Widths:
            return widthLine(index);
        }
    }
    return {};
}

int ExportText::code(qsizetype character) const
{
    return m_codes.isEmpty() ? m_set.code(character) : m_codes[character];
}

QByteArray ExportText::dataLine(const QList<quint8> &bytes) const
{
    // A character no column wide has no bytes in a width table: an empty
    // line, which no assembler reads as a directive without operands.
    if (bytes.isEmpty())
        return {};
    const QByteArray text = SetExport::dataLine(bytes, m_options);
    return m_options.language == Options::Language::C ? "    " + text + ',' : text;
}

QByteArray ExportText::widthLine(qsizetype character) const { return dataLine({quint8(m_widths[character])}); }

QByteArray ExportText::characterLine(qsizetype character, int line) const
{
    const Glyph &glyph = m_set.glyphs[character];
    if (m_options.language == Options::Language::Bdf)
        return BdfExport::glyphLines(glyph, code(character)).at(line);
    const CommentStyle &style = commentStyle(m_options);
    const bool proportional = m_options.isProportional();
    const int width = proportional ? m_widths[character] : Glyph::kColumns;
    if (line == m_linesPerCharacter - 1) {
        if (proportional) {
            const QList<quint8> columns = encodeColumns(glyph, width, m_options);
            return dataLine(m_options.layout == Options::Layout::Records ? QList<quint8>{quint8(width)} + columns
                                                                          : columns);
        }
        // Rows and columns: a brace per character, as the array has two
        // dimensions.
        QByteArray text = dataLine(encode(glyph, m_options));
        if (m_options.language == Options::Language::C)
            text = "    {" + text.sliced(4).chopped(1) + "},";
        return text;
    }
    if (line == 0)
        return style.title + characterTitle(code(character));
    if (line > pictureRows(m_options))
        return style.end;
    QByteArray text = style.row;
    for (int column = 1; column <= width; ++column)
        text += glyph.lit(line, column) ? kLitPixel : kDarkPixel;
    // A character no column wide leaves no blanks at the line's end.
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

qsizetype ExportText::longestLine() const
{
    qsizetype longest = 0;
    for (const Part &part : m_parts) {
        for (const QByteArray &text : part.lines)
            longest = std::max(longest, text.size());
    }
    // Within the table only a character's title varies in length: the
    // longest has the most digits, and among the printable ones the last.
    // Characters chosen out of order are at most one of each code. Where
    // characters are as wide as they are, the widest has the longest line.
    const qsizetype last = m_set.glyphs.size() - 1;
    QList<qsizetype> widest{0, last};
    const qsizetype lastPrintable = std::min<qsizetype>(last, CharacterSet::kAsciiLastPrintable - m_set.firstCode);
    if (lastPrintable >= 0)
        widest.append(lastPrintable);
    if (!m_widths.isEmpty())
        widest.append(std::max_element(m_widths.begin(), m_widths.end()) - m_widths.begin());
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
        if (!m_widths.isEmpty())
            longest = std::max(longest, widthLine(character).size());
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
