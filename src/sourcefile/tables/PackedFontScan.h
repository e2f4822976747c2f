// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/ByteTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class FoundTables;

// The form of small graphic-display fonts that packs every glyph's pixels
// bit by bit: a byte array of all glyphs' pixels (row by row, left to
// right, MSB first, running on across byte boundaries: w × h pixels take
// (w * h + 7) / 8 bytes), an array of one record per code
// { bitmapOffset, width, height, xAdvance, xOffset, yOffset } and a struct
// naming both with the first code, the last code and the line height:
//
//     const GFXfont Tiny PROGMEM = {(uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, 0x20, 0x7E, 8};
//
// The records are no byte table (offsets past 255, negative yOffsets), so
// they are read here, number by number with their places.
namespace PackedFontScan {

// One number of a record, where it stands and how it is written: a minus
// before it belongs to it, so that a rewritten offset may gain or lose one.
struct SignedPlace
{
    NumberPlace literal;   // the digits (and suffix) after any minus
    qsizetype start = 0;   // the minus, or the literal where there is none
    int value = 0;
};

enum Field { BitmapOffset, Width, Height, XAdvance, XOffset, YOffset, kFields };

struct GlyphRecord
{
    std::array<SignedPlace, kFields> fields;

    int value(Field field) const { return fields[field].value; }
    // Bytes its pixels take in the bitmap array.
    int byteCount() const { return bytesFor(value(Width), value(Height)); }
    static int bytesFor(int width, int height) { return (width * height + 7) / 8; }
};

struct PackedFont
{
    qsizetype bitmapTable = -1;  // the bitmap array among FoundTables
    QString glyphsName;
    int first = 0;
    int last = 0;
    int lineHeight = 0;
    // One per code first..last, their pixels in this order in the bitmap
    // array, none sharing a byte with another.
    QList<GlyphRecord> glyphs;
};

// Every such font in the file: a struct whose bitmap array is a byte table
// of tables and whose record array holds a record for every code from first
// to last, each record's pixels inside the bitmap array and after the one
// before. Nothing else is taken for one.
QList<PackedFont> find(const QByteArray &bytes, const FoundTables &tables);

} // namespace PackedFontScan
