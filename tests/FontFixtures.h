// SPDX-License-Identifier: MIT
#pragma once

// Fonts made for the tests from the program's own template: its characters
// written in each layout, in the forms firmware sources keep fonts in. No
// published font is copied; tests/fixtures/fonts holds what this renders.

#include "charset/ByteLayout.h"
#include "sourcefile/notation/NumberForm.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include <array>

struct FontStyle
{
    enum class Language { C, Assembler };

    Language language = Language::C;
    QByteArray declaration;  // C: what stands before " = {"; %N is the count of the first dimension
    bool nested = false;     // C: a pair of braces per character
    int perLine = 0;         // numbers per line; 0: a character a line, with its code as a comment
    QByteArray directive;    // assembler
    QByteArray label;        // assembler: a line of its own before the table
    NumberForm form;
    QList<int> header;       // bytes before the first character
};

struct FontFixture
{
    const char *file;
    ByteLayout layout;
    FontStyle style;
    bool descenders = false;  // g, j, p, q, y and the comma reach into an eighth row
    int firstCode = 32;       // codes below 32 are dark characters
};

inline ByteLayout fixtureLayout(ByteLayout::Orientation orientation, int firstBit, int rowBytes, bool activeHigh,
                                int skip = 0, int firstCode = 32, bool spacer = false)
{
    ByteLayout layout;
    layout.spacer = spacer;
    layout.orientation = orientation;
    layout.firstBit = firstBit;
    layout.rowBytes = rowBytes;
    layout.activeHigh = activeHigh;
    layout.skip = skip;
    layout.firstCode = firstCode;
    return layout;
}

inline NumberForm fixtureForm(NumberForm::Radix radix, bool upperDigits, bool upperMarker, int width)
{
    NumberForm form;
    form.radix = radix;
    form.upperDigits = upperDigits;
    form.upperMarker = upperMarker;
    form.width = width;
    return form;
}

inline QList<FontFixture> fontFixtures()
{
    using O = ByteLayout::Orientation;
    using R = NumberForm::Radix;
    using L = FontStyle::Language;
    const NumberForm lowerHex = fixtureForm(R::HexZeroX, false, false, 2);
    const NumberForm upperHex = fixtureForm(R::HexZeroX, true, false, 2);
    return {
        {"columns_flat.c", fixtureLayout(O::Columns, 0, 7, true),
         {L::C, "static const unsigned char font5x7[] PROGMEM", false, 0, {}, {}, lowerHex, {}}},
        {"columns_2d.h", fixtureLayout(O::Columns, 0, 7, true),
         {L::C, "const uint8_t Font5x7[%N][5]", true, 0, {}, {}, upperHex, {}}},
        {"columns_header.c", fixtureLayout(O::Columns, 0, 7, true, 5),
         {L::C, "const uint8_t System5x8[]", false, 16, {}, {}, upperHex, {0, 5, 8, 32, 96}}, true},
        {"columns_msb7.c", fixtureLayout(O::Columns, 7, 7, true),
         {L::C, "uint8_t const glyphs[][5]", true, 0, {}, {}, fixtureForm(R::BinaryZeroB, true, false, 8), {}}, true},
        {"columns_msb6_low.c", fixtureLayout(O::Columns, 6, 7, false),
         {L::C, "const unsigned char matrix_font[480]", false, 10, {}, {}, fixtureForm(R::Decimal, true, true, 0), {}}},
        {"rows8_hd44780.c", fixtureLayout(O::Rows, 4, 8, true),
         {L::C, "const unsigned char cgram[][8]", true, 0, {}, {}, lowerHex, {}}, true},
        {"rows_lsb_low.asm", fixtureLayout(O::Rows, 0, 7, false),
         {L::Assembler, {}, false, 0, "DB", "FONT:", fixtureForm(R::HexDollar, true, true, 2), {}}},
        {"columns_bytes.s", fixtureLayout(O::Columns, 0, 7, true),
         {L::Assembler, {}, false, 16, ".byte", "font:", fixtureForm(R::HexDollar, true, true, 2), {}}},
        {"columns_first0.c", fixtureLayout(O::Columns, 0, 7, true, 0, 0),
         {L::C, "static const uint8_t ascii[128][5]", true, 0, {}, {}, fixtureForm(R::Octal, true, true, 3), {}}, false,
         0},
        {"rows_msb_high.inc", fixtureLayout(O::Rows, 4, 7, true),
         {L::Assembler, {}, false, 8, "defb", {}, fixtureForm(R::HexSuffix, true, true, 2), {}}},
        {"columns_spacer.c", fixtureLayout(O::Columns, 0, 7, true, 0, 32, true),
         {L::C, "const unsigned char font6x8[]", false, 0, {}, {}, lowerHex, {}}, true},
        {"columns_spacer_low.asm", fixtureLayout(O::Columns, 7, 7, false, 0, 32, true),
         {L::Assembler, {}, false, 12, "DB", "font:", fixtureForm(R::HexSuffix, true, true, 2), {}}},
        {"columns_dims_header.c", fixtureLayout(O::Columns, 0, 7, true, 4),
         {L::C, "const uint8_t font_5x7[]", false, 0, {}, {}, upperHex, {5, 7, 32, 96}}, true},
        {"rows8_lsb_descenders.c", fixtureLayout(O::Rows, 0, 8, true),
         {L::C, "const unsigned char glyphs[][8]", true, 0, {}, {}, lowerHex, {}}, true},
    };
}

// The fixture written to file.
inline FontFixture fixtureNamed(const char *file)
{
    for (const FontFixture &fixture : fontFixtures()) {
        if (qstrcmp(fixture.file, file) == 0)
            return fixture;
    }
    qFatal("no font fixture %s", file);
}

// A row of a data-driven test for each fixture, its index in "fixture".
inline void addFixtureRows()
{
    QTest::addColumn<int>("fixture");
    const QList<FontFixture> fixtures = fontFixtures();
    for (qsizetype i = 0; i < fixtures.size(); ++i)
        QTest::newRow(fixtures[i].file) << int(i);
}

// The template with made-up descenders: the lamps of row 7 once more in an
// eighth row below some lower-case letters and the comma.
inline CharacterSet fixtureCharacters(const FontFixture &fixture)
{
    CharacterSet set = SourceFile::templateSet();
    if (fixture.descenders) {
        for (const char c : {',', 'g', 'j', 'p', 'q', 'y'}) {
            Glyph &glyph = set.glyphs[c - set.firstCode];
            for (int column = 1; column <= Glyph::kColumns; ++column)
                glyph.setLit(Glyph::kEighthRow, column, glyph.lit(Glyph::kRows, column));
        }
    }
    if (fixture.firstCode < set.firstCode) {
        set.glyphs = QList<Glyph>(set.firstCode - fixture.firstCode, Glyph()) + set.glyphs;
        set.firstCode = fixture.firstCode;
    }
    return set;
}

inline QByteArray renderFont(const FontFixture &fixture)
{
    const CharacterSet set = fixtureCharacters(fixture);
    const FontStyle &style = fixture.style;
    const ByteLayout &layout = fixture.layout;
    const bool c = style.language == FontStyle::Language::C;
    QList<int> numbers = style.header;
    for (const Glyph &glyph : set.glyphs) {
        std::array<quint8, ByteLayout::kMaxBytes> bytes{};
        layout.encode(glyph, bytes.data());
        for (int i = 0; i < layout.bytesPerCharacter(); ++i)
            numbers.append(bytes[std::size_t(i)]);
    }
    const auto number = [&](qsizetype i) { return SourceFile::formatNumber(numbers[i], style.form); };
    const auto comment = [&](qsizetype character) -> QByteArray {
        const int code = set.code(character);
        QByteArray text = QByteArray::number(code);
        // A backslash at the end of a C comment would carry it on over the
        // next character's line, as the compiler reads it.
        if (code > 32 && code < 127 && !(c && code == '\\'))
            text += ' ' + QByteArray(1, char(code));
        return QByteArray(c ? " // " : " ; ") + text;
    };
    const QByteArray indent = c ? QByteArray("    ") : QByteArray("\t" + style.directive + ' ');
    const QByteArray separator = c ? ", " : ",";
    QByteArray text = c ? "/* Zeichensatz aus der Vorlage von Rasterling */\n#include <stdint.h>\n\n"
                        : "; Zeichensatz aus der Vorlage von Rasterling\n";
    if (c) {
        QByteArray declaration = style.declaration;
        text += declaration.replace("%N", QByteArray::number(set.glyphs.size())) + " = {\n";
    } else if (!style.label.isEmpty()) {
        text += style.label + '\n';
    }
    qsizetype next = 0;
    const auto line = [&](qsizetype count, bool braces, const QByteArray &end) {
        text += indent + (braces ? "{" : "");
        for (qsizetype i = 0; i < count; ++i)
            text += (i > 0 ? separator : QByteArray()) + number(next++);
        text += braces ? "}" : "";
        text += c && next < numbers.size() ? "," : "";
        text += end + '\n';
    };
    if (!style.header.isEmpty() && style.perLine == 0)
        line(style.header.size(), false, c ? " // Kopf" : " ; Kopf");
    if (style.perLine > 0) {
        while (next < numbers.size())
            line(qMin(qsizetype(style.perLine), numbers.size() - next), false, {});
    } else {
        for (qsizetype character = 0; character < set.glyphs.size(); ++character)
            line(layout.bytesPerCharacter(), style.nested, comment(character));
    }
    if (c)
        text += "};\n";
    return text;
}

// The template with descenders as a BDF font the way BDF fonts are kept:
// each glyph in the tight box of its lamps, the space with none at all,
// small letters written in lower-case hex, "#" with a bit set beyond its
// width, "}" missing, "~" six columns wide (too wide for the display), and
// a glyph without a code.
inline QByteArray renderBdf()
{
    FontFixture descenders{};
    descenders.descenders = true;
    const CharacterSet set = fixtureCharacters(descenders);
    QList<QByteArray> glyphs;
    const auto glyph = [](int code, const QByteArray &bbx, const QList<QByteArray> &rows) -> QByteArray {
        QByteArray text = "STARTCHAR char" + QByteArray::number(code) + "\nENCODING " + QByteArray::number(code)
            + "\nSWIDTH 720 0\nDWIDTH 6 0\nBBX " + bbx + "\nBITMAP\n";
        for (const QByteArray &row : rows)
            text += row + '\n';
        return text + "ENDCHAR\n";
    };
    for (qsizetype index = 0; index < set.glyphs.size(); ++index) {
        const int code = set.code(index);
        if (code == '}')
            continue;
        const Glyph &character = set.glyphs[index];
        int top = 9, bottom = 0, left = 6, right = 0;
        for (int row = 1; row <= Glyph::kEighthRow; ++row) {
            for (int column = 1; column <= Glyph::kColumns; ++column) {
                if (character.lit(row, column)) {
                    top = qMin(top, row);
                    bottom = qMax(bottom, row);
                    left = qMin(left, column);
                    right = qMax(right, column);
                }
            }
        }
        if (code == '~') {
            glyphs.append(glyph(code, "6 2 0 3", {"64", "98"}));
            continue;
        }
        if (bottom == 0) {
            glyphs.append(glyph(code, "0 0 0 0", {}));
            continue;
        }
        const int width = right - left + 1;
        const int height = bottom - top + 1;
        QList<QByteArray> rows;
        for (int row = top; row <= bottom; ++row) {
            int bits = 0;
            for (int column = left; column <= right; ++column) {
                if (character.lit(row, column))
                    bits |= 0x80 >> (column - left);
            }
            if (code == '#' && row == top)
                bits |= 0x01;
            QByteArray hex = QByteArray::number(bits, 16).rightJustified(2, '0');
            rows.append(code >= 'a' && code <= 'z' ? hex : hex.toUpper());
        }
        const QByteArray bbx = QByteArray::number(width) + ' ' + QByteArray::number(height) + ' '
            + QByteArray::number(left - 1) + ' ' + QByteArray::number(Glyph::kEighthRow - 1 - bottom);
        glyphs.append(glyph(code, bbx, rows));
    }
    glyphs.append(glyph(-1, "1 1 0 0", {"80"}).replace("ENCODING -1", "ENCODING -1 57344"));
    QByteArray text = "STARTFONT 2.1\n"
                      "COMMENT Testschrift aus der Vorlage von Rasterling\n"
                      "FONT -Rasterling-Vorlage-Medium-R-Normal--8-80-75-75-C-60-ISO10646-1\n"
                      "SIZE 8 75 75\n"
                      "FONTBOUNDINGBOX 6 8 0 -1\n"
                      "STARTPROPERTIES 4\n"
                      "FONT_ASCENT 7\n"
                      "FONT_DESCENT 1\n"
                      "COPYRIGHT \"Testschrift\"\n"
                      "DEFAULT_CHAR 32\n"
                      "ENDPROPERTIES\n"
                      "CHARS "
        + QByteArray::number(glyphs.size()) + '\n';
    for (const QByteArray &block : glyphs)
        text += block;
    return text + "ENDFONT\n";
}
