// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/ByteTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class FoundTables;

// One glyph written on its own in a source: a C array or an assembler
// label with one character's numbers (LCD custom characters, CHAR_A: DB …),
// a macro call (DEFCHAR(A, 'A', …)) or a #define of its numbers. Firmware
// keeps small fonts this way, one glyph a name.
struct GlyphPiece
{
    QString name;             // the array's, label's or macro argument's; may be empty
    std::optional<int> code;  // where the macro call gives one
    int line = 0;             // of the first number, from 1
    QList<NumberPlace> places;
    QByteArray values;        // one byte per place
};

namespace GlyphPieces {

// Numbers in one glyph: five column bytes, seven or eight row bytes.
inline constexpr int kSizes[] = {5, 7, 8};
// A font of one glyph a name has a code of one byte for each: more pieces of
// a kind are something else (a file of many small tables), and are not kept.
inline constexpr qsizetype kMostGlyphs = 256;

// Every piece of bytes with as many numbers as a glyph has, in the order of
// the file, or in the order a table of pointers to them names them
// ({heart, smile}); tables are the file's scanned tables.
QList<GlyphPiece> find(const QByteArray &bytes, const FoundTables &tables);

// The pieces of the size most of them share, when at least two share one
// (only of size, where given).
QList<GlyphPiece> largestGroup(const QList<GlyphPiece> &pieces, std::optional<int> size = std::nullopt);

} // namespace GlyphPieces
