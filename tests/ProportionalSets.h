// SPDX-License-Identifier: MIT
#pragma once

// Small sets for the exports of proportional fonts, drawn here, and the
// bytes of those exports read back the way a firmware reads them, written
// apart from the exporter from the forms as documented.

#include "GlyphArt.h"
#include "charset/CharacterSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>

namespace ProportionalSets {

// From the blank: a space two columns wide, a one-column '!', an empty '"'
// no column wide, a full-width '#', and a '$' three wide whose third column
// is dark, which it keeps.
inline CharacterSet narrowSet()
{
    CharacterSet set;
    set.firstCode = ' ';
    set.glyphs = {Glyph().withWidth(2),
                  glyphFromArt({"#", "#", "#", "#", "#", ".", "#"}).withWidth(1),
                  Glyph().withWidth(0),
                  glyphFromArt({".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".....", "....#"}),
                  glyphFromArt({".#", "###", "#", ".#", "..#", "###", ".#"}).withWidth(3)};
    return set;
}

// Every character 5 wide, as a set of the fixed-width forms is: its widths
// come from the lit columns, the dark 'C' takes the width chosen for empty
// characters, and 'D' keeps its dark first column.
inline CharacterSet fixedSet()
{
    CharacterSet set;
    set.firstCode = 'A';
    set.glyphs = {glyphFromArt({".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}),
                  glyphFromArt({"##", "#.#", "##", "#.#", "#.#", "#.#", "##"}),
                  glyphFromArt({}),
                  glyphFromArt({".#", ".#", ".#", ".#", ".#", ".#", ".#"})};
    return set;
}

// A proportional set whose characters reach into the eighth row.
inline CharacterSet eighthRowSet()
{
    CharacterSet set = narrowSet();
    set.glyphs[1] = set.glyphs[1].withRowCode(Glyph::kEighthRow, quint8(~Glyph::columnBit(1)));
    set.glyphs[4] = set.glyphs[4].withRowCode(Glyph::kEighthRow, quint8(~Glyph::columnBit(2)));
    return set;
}

// Each lamp of a character as '#' or '.', the eighth row included, within
// width columns.
inline QByteArray lampsOf(const Glyph &glyph, int width)
{
    QByteArray art;
    for (int row = 1; row <= Glyph::kEighthRow; ++row) {
        for (int column = 1; column <= width; ++column)
            art += glyph.lit(row, column) ? '#' : '.';
        art += '\n';
    }
    return art;
}

// lampsOf() each character of set, as wide as widths says (proportional),
// else 5 wide.
inline QList<QByteArray> lampsOf(const CharacterSet &set, const QList<int> &widths, bool proportional)
{
    QList<QByteArray> lamps;
    for (qsizetype i = 0; i < set.glyphs.size(); ++i)
        lamps.append(lampsOf(set.glyphs[i], proportional ? widths[i] : Glyph::kColumns));
    return lamps;
}

struct ReadFont
{
    int firstCode = 0;
    QList<QByteArray> lamps;  // lampsOf() each character
    QList<int> widths;
    QString fault;  // what did not fit the form, or empty
};

// One column byte: row 1 in bit shift, lit = 1; bit shift + 7 the eighth
// row where there is one (rows: 8).
inline void readColumn(quint8 byte, int column, int shift, int rows, QList<QByteArray> &art)
{
    for (int row = 1; row <= rows; ++row)
        art[row - 1][column - 1] = (byte >> (shift + row - 1)) & 1 ? '#' : '.';
}

inline QByteArray artText(const QList<QByteArray> &art)
{
    QByteArray text;
    for (const QByteArray &row : art)
        text += row + '\n';
    return text;
}

// 'F', 1, first, last, height; then each character's width and columns.
inline ReadFont readRecords(const QByteArray &bytes)
{
    ReadFont font;
    const auto at = [&bytes](qsizetype index) { return index < bytes.size() ? int(quint8(bytes[index])) : -1; };
    if (bytes.size() < 5 || at(0) != 'F' || at(1) != 1 || (at(4) != 7 && at(4) != 8)) {
        font.fault = QStringLiteral("no header");
        return font;
    }
    font.firstCode = at(2);
    const int rows = at(4);
    qsizetype place = 5;
    for (int code = at(2); code <= at(3); ++code) {
        const int width = at(place++);
        if (width < 0 || width > 5 || place + width > bytes.size()) {
            font.fault = QStringLiteral("character %1 cut short").arg(code);
            return font;
        }
        QList<QByteArray> art(Glyph::kEighthRow, QByteArray(width, '.'));
        for (int column = 1; column <= width; ++column)
            readColumn(quint8(bytes[place++]), column, 0, rows, art);
        font.lamps.append(artText(art));
        font.widths.append(width);
    }
    if (place != bytes.size())
        font.fault = QStringLiteral("%1 bytes after the last character").arg(bytes.size() - place);
    return font;
}

// size (2, big end first), widest, height, first, count; count widths; then
// the columns; height 7 has its rows in bits 1..7.
inline ReadFont readWidthTable(const QByteArray &bytes)
{
    ReadFont font;
    const auto at = [&bytes](qsizetype index) { return index < bytes.size() ? int(quint8(bytes[index])) : -1; };
    const int rows = at(3);
    const int count = at(5);
    if (bytes.size() < 6 + count || (rows != 7 && rows != 8)) {
        font.fault = QStringLiteral("no header");
        return font;
    }
    if (at(0) * 256 + at(1) != bytes.size())
        font.fault = QStringLiteral("size %1 for %2 bytes").arg(at(0) * 256 + at(1)).arg(bytes.size());
    font.firstCode = at(4);
    qsizetype place = 6 + count;
    int widest = 0;
    for (int index = 0; index < count; ++index) {
        const int width = at(6 + index);
        widest = std::max(widest, width);
        if (width > 5 || place + width > bytes.size()) {
            font.fault = QStringLiteral("character %1 cut short").arg(index);
            return font;
        }
        QList<QByteArray> art(Glyph::kEighthRow, QByteArray(width, '.'));
        for (int column = 1; column <= width; ++column)
            readColumn(quint8(bytes[place++]), column, rows == 7 ? 1 : 0, rows, art);
        font.lamps.append(artText(art));
        font.widths.append(width);
    }
    if (widest != at(2))
        font.fault = QStringLiteral("widest %1, not %2").arg(at(2)).arg(widest);
    if (place != bytes.size())
        font.fault = QStringLiteral("%1 bytes after the last character").arg(bytes.size() - place);
    return font;
}

} // namespace ProportionalSets
