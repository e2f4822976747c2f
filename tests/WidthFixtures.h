// SPDX-License-Identifier: MIT
// Small proportional fonts drawn for the tests: width-prefixed records and
// fonts behind a header with a width table, in C and in assembler, each
// character a few column bytes of a pattern of its code; and fonts with
// the width beside each glyph's bytes.
#pragma once

#include "charset/CharacterSet.h"

#include <QByteArray>
#include <QList>

namespace WidthFixtures {

enum class Language { C, Byte, Db };

// A character's column bytes, row 1 in bit 0: a pattern of its code that
// lights some lamp in every column.
inline QList<int> columnsOf(int code, int width)
{
    QList<int> columns;
    for (int column = 0; column < width; ++column)
        columns.append(((code * 37 + column * 11) & 0x7F) | 0x01);
    return columns;
}

// The widths of a font from code 0 on: 0 to 5 columns, and two codes
// wider than the display shows.
inline int widthOf(int code) { return code == 0x89 || code == 0x57 ? 7 : code % 6; }

inline QByteArray number(int value, Language language)
{
    const QByteArray digits = QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
    return (language == Language::Db ? QByteArray("$") : QByteArray("0x")) + digits;
}

// The lines of numbers as a table: a C array "font", a .byte run or DB
// lines after the label "font"; head: written as it stands before the
// first line's numbers ("'F', 1, 32, 126, 7"). widthFirst: each line's
// first number, a width, in decimal.
inline QByteArray table(Language language, const QByteArray &head, const QList<QList<int>> &lines, bool widthFirst)
{
    QByteArray text = language == Language::C ? "const uint8_t font[] = {\n" : "font:\n";
    const QByteArray directive = language == Language::Byte ? "\t.byte " : "\tDB ";
    const auto written = [&](const QByteArray &numbers) {
        return language == Language::C ? QByteArray("    " + numbers + ",\n") : QByteArray(directive + numbers + "\n");
    };
    if (!head.isEmpty())
        text += written(head);
    for (const QList<int> &line : lines) {
        QByteArrayList numbers;
        for (qsizetype i = 0; i < line.size(); ++i)
            numbers.append(widthFirst && i == 0 ? QByteArray::number(line[i]) : number(line[i], language));
        if (!numbers.isEmpty())
            text += written(numbers.join(", "));
    }
    if (language == Language::C)
        text += "};\n";
    return text;
}

// Width-prefixed records of codes first..last behind head.
inline QByteArray records(Language language, const QByteArray &head, int first, int last)
{
    QList<QList<int>> lines;
    for (int code = first; code <= last; ++code)
        lines.append(QList<int>{widthOf(code)} + columnsOf(code, widthOf(code)));
    return table(language, head, lines, true);
}

// A header with a width table, proportional (size bytes 0x01, 0x2C) or
// fixed (0, 0) at fixedWidth columns, of count codes from first, height
// rows: the width table on one line, each character's columns on one.
inline QByteArray widthTable(Language language, int fixedWidth, int height, int first, int count)
{
    const bool fixed = fixedWidth > 0;
    QList<int> header{fixed ? 0 : 0x01, fixed ? 0 : 0x2C, fixed ? fixedWidth : 5, height, first, count};
    QList<QList<int>> lines{header};
    QList<int> widths;
    for (int code = first; code < first + count; ++code)
        widths.append(fixed ? fixedWidth : widthOf(code));
    if (!fixed)
        lines.append(widths);
    // A proportional font lower than 8 rows keeps them at the bottom.
    const int shift = fixed || height > 8 ? 0 : 8 - height;
    const int perColumn = (height + 7) / 8;
    for (int code = first; code < first + count; ++code) {
        QList<int> columns;
        for (const int column : columnsOf(code, widths[code - first])) {
            for (int page = 0; page < perColumn; ++page)
                columns.append(page == 0 ? ((column << shift) & 0xFF) : 0);
        }
        lines.append(columns);
    }
    return table(language, {}, lines, false);
}

// What the display shows of code's columns (row 1 in bit shift): at most
// 5 of them, rows 1 to 8; width the character's own where widths are
// kept, 5 where not.
inline Glyph glyphOf(int code, int width, int shift = 0, int height = 8, bool widths = true)
{
    Glyph glyph;
    glyph = glyph.withWidth(widths ? std::min(width, 5) : 5);
    const QList<int> columns = columnsOf(code, width);
    for (int column = 1; column <= std::min(width, 5); ++column) {
        for (int row = 1; row <= height; ++row) {
            if ((columns[column - 1] << shift) & (1 << (shift + row - 1)) & 0xFF)
                glyph.setLit(row, column, true);
        }
    }
    return glyph;
}

} // namespace WidthFixtures

// Small proportional fonts with the width beside each glyph's bytes, drawn
// for the tests: the advance byte after the rows, width and height before
// them, and a table of pointers to arrays that begin with their width.
inline const QByteArray kAdvanceC =
    QByteArrayLiteral("// Ziffern, 7 Zeilen und die Breite\n"
                      "const uint8_t font[] = {\n"
                      "    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 3,\n"
                      "    0x10, 0x10, 0x10, 0x10, 0x10, 0x00, 0x10, 1,\n"
                      "    0x14, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 3,\n"
                      "    0x0A, 0x1F, 0x0A, 0x0A, 0x1F, 0x0A, 0x00, 5,\n"
                      "};\n");
inline const QByteArray kAdvanceAsm =
    QByteArrayLiteral("; digits and a wide W, eight rows, column 1 in bit 7\n"
                      "digits:\n"
                      "\tdb 0E0h,0A0h,0A0h,0A0h,0A0h,0A0h,0E0h,00h,3 ; 48\n"
                      "\tdb 40h,0C0h,40h,40h,40h,40h,0E0h,00h,3 ; 49\n"
                      "\tdb 82h,82h,92h,92h,0AAh,0C6h,82h,00h,7 ; 50\n");
inline const QByteArray kSizedC = QByteArrayLiteral(
    "static const unsigned char glyphs[] = {\n"
    "    2, 7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // ' '\n"
    "    1, 7, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00, 0x10, // '!'\n"
    "    3, 7, 0x14, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, // '\"'\n"
    "    5, 8, 0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x11, 0x0E, // '#', drawn "
    "as a g\n"
    "};\n");
inline const QByteArray kSizedAsm = QByteArrayLiteral(
    "letters:\n"
    "\t.byte 3, 7, $40, $A0, $A0, $E0, $A0, $A0, $A0 ; A\n"
    "\t.byte 3, 7, $C0, $A0, $C0, $A0, $A0, $A0, $C0 ; B\n"
    "\t.byte 2, 9, $C0, $80, $80, $80, $80, $80, $80, $80, $C0 ; C\n");

inline const QByteArray kPointers = QByteArrayLiteral(
    "// Zeiger auf je ein Feld: die Breite, dann die Spalten\n"
    "static const uint8_t g_C[] = {3, 0x3E, 0x41, 0x22};\n"
    "static const uint8_t g_A[4] = {3, 0x7E, 0x09, 0x7E};\n"
    "static const uint8_t g_B[] = {\n"
    "    4, 0x7F, 0x49, 0x49, 0x36\n"
    "};\n"
    "const uint8_t *const font[] = {g_A, g_B, &g_C, g_A};\n");
