// SPDX-License-Identifier: MIT
#include "export/SetExport.h"

namespace SetExport {

namespace {

using Options = ExportOptions;

constexpr int kColumnBits = Glyph::kRows;
constexpr quint8 kRowUnusedBits = quint8(~Glyph::kLampBits);
constexpr quint8 kColumnUnusedBit = 0x80;
constexpr int kHex = 16;

const char kLitPixel = '#';
const char kDarkPixel = '.';

int bytesPerCharacter(const Options &options)
{
    switch (options.layout) {
    case Options::Layout::Rows:
        return Glyph::kRows;
    case Options::Layout::Columns:
        return Glyph::kColumns;
    case Options::Layout::Hd44780:
        break;
    }
    return Glyph::kEighthRow;
}

// Rows shown in a picture: the eighth too where the layout holds it.
int pictureRows(const Options &options)
{
    return options.layout == Options::Layout::Hd44780 ? Glyph::kEighthRow : Glyph::kRows;
}

int rowBit(int row, const Options &options)
{
    return options.bitOrder == Options::BitOrder::TopIsMsb ? kColumnBits - row : row - 1;
}

// Lit lamps as 1 bits, in the layout's places.
quint8 litBits(const Glyph &glyph, int index, const Options &options)
{
    if (options.layout != Options::Layout::Columns)
        return quint8(~glyph.rowCode(index + 1) & Glyph::kLampBits);
    const int column = index + 1;
    quint8 bits = 0;
    for (int row = 1; row <= Glyph::kRows; ++row) {
        if (glyph.lit(row, column))
            bits |= quint8(1u << rowBit(row, options));
    }
    return bits;
}

QByteArray hexByte(quint8 value, Options::HexStyle style)
{
    const QByteArray digits = QByteArray::number(value, kHex).rightJustified(2, '0').toUpper();
    switch (style) {
    case Options::HexStyle::HSuffix:
        // The leading 0 keeps the assembler from reading a name.
        return '0' + digits + 'H';
    case Options::HexStyle::Dollar:
        return '$' + digits;
    case Options::HexStyle::ZeroX:
        return "0x" + digits;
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

QByteArray joinedBytes(const QList<quint8> &bytes, Options::HexStyle style, const QByteArray &separator)
{
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += separator;
        text += hexByte(bytes[i], style);
    }
    return text;
}

// What the numbers mean, for the reader of the exported file.
QByteArray description(const CharacterSet &set, const Options &options)
{
    const bool rows = options.layout == Options::Layout::Rows;
    const bool msbTop = options.bitOrder == Options::BitOrder::TopIsMsb;
    QByteArray text = "5x7-Zeichensatz, " + QByteArray::number(set.glyphs.size()) + " Zeichen ab Code "
        + QByteArray::number(set.firstCode) + ": je Zeichen ";
    if (options.layout == Options::Layout::Hd44780)
        return "HD44780-CGRAM, " + text + "8 Zeilen von oben, Bit 4..0 = Spalte 1..5, Lampe an = 1-Bit";
    if (rows)
        text += "7 Zeilen von oben, Bit 4..0 = Spalte 1..5";
    else
        text += msbTop ? "5 Spalten von links, Bit 6..0 = Zeile 1..7" : "5 Spalten von links, Bit 0..6 = Zeile 1..7";
    text += options.polarity == Options::Polarity::ActiveLow ? ", Lampe an = 0-Bit" : ", Lampe an = 1-Bit";
    return text;
}

// "65 'A'", or the code alone where it is no printable character.
QByteArray characterTitle(const CharacterSet &set, qsizetype index)
{
    QByteArray title = QByteArray::number(set.code(index));
    if (const auto ascii = set.printableAscii(index))
        title += " '" + QByteArray(1, *ascii) + '\'';
    return title;
}

// How each language frames a character's comment.
struct CommentStyle
{
    const char *title;  // before the code
    const char *row;    // before each row of the picture
    const char *end;    // the line that closes the comment, if any
};

const CommentStyle kAssemblerComment{"; ", ";   ", ""};
const CommentStyle kCComment{"    /* ", "     * ", "     */\n"};

// The character's code and its picture, '#' for a lit lamp, row 1 first.
QByteArray pictureComment(const CharacterSet &set, qsizetype index, const CommentStyle &style, int rows)
{
    const Glyph &glyph = set.glyphs[index];
    QByteArray text = style.title + characterTitle(set, index) + '\n';
    for (int row = 1; row <= rows; ++row) {
        text += style.row;
        for (int column = 1; column <= Glyph::kColumns; ++column)
            text += glyph.lit(row, column) ? kLitPixel : kDarkPixel;
        text += '\n';
    }
    return text + style.end;
}

QByteArray assemblerText(const CharacterSet &set, const Options &options)
{
    QByteArray text = "; " + description(set, options) + '\n';
    const QByteArray directive = '\t' + directiveText(options.directive) + ' ';
    for (qsizetype index = 0; index < set.glyphs.size(); ++index) {
        if (options.comments)
            text += pictureComment(set, index, kAssemblerComment, pictureRows(options));
        text += directive + joinedBytes(encode(set.glyphs[index], options), options.hex, ",") + '\n';
    }
    return text;
}

QByteArray cText(const CharacterSet &set, const Options &options)
{
    const bool lcd = options.layout == Options::Layout::Hd44780;
    QByteArray text = "/* " + description(set, options) + " */\n#include <stdint.h>\n\n" + (lcd ? "" : "const ") + "uint8_t "
        + options.name.toUtf8() + '[' + QByteArray::number(set.glyphs.size()) + "]["
        + QByteArray::number(bytesPerCharacter(options)) + "] = {\n";
    for (qsizetype index = 0; index < set.glyphs.size(); ++index) {
        if (options.comments)
            text += pictureComment(set, index, kCComment, pictureRows(options));
        text += "    {" + joinedBytes(encode(set.glyphs[index], options), Options::HexStyle::ZeroX, ", ") + "},\n";
    }
    return text + "};\n";
}

} // namespace

QList<quint8> encode(const Glyph &glyph, const ExportOptions &options)
{
    const bool lcd = options.layout == Options::Layout::Hd44780;
    const bool activeLow = !lcd && options.polarity == Options::Polarity::ActiveLow;
    const quint8 unused = options.layout == Options::Layout::Rows ? kRowUnusedBits : kColumnUnusedBit;
    QList<quint8> bytes;
    for (int index = 0; index < bytesPerCharacter(options); ++index) {
        const quint8 lit = litBits(glyph, index, options);
        bytes.append(activeLow ? quint8(~lit) : lit);
        if (activeLow)
            bytes.back() |= unused;
    }
    return bytes;
}

QByteArray exportSet(const CharacterSet &set, const ExportOptions &options)
{
    return options.language == Options::Language::C ? cText(set, options) : assemblerText(set, options);
}

} // namespace SetExport
