// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"

#include <QString>

#include <optional>
#include <variant>

// What the user has fixed of a layout; a guess chooses the rest.
struct LayoutConstraints
{
    std::optional<ByteLayout::Orientation> orientation;
    std::optional<int> firstBit;
    std::optional<int> rowBytes;
    std::optional<bool> activeHigh;
    std::optional<bool> spacer;
    std::optional<int> skip;
    std::optional<int> firstCode;
    std::optional<QString> table;
    // A font spread over many tables of one glyph each, not one table.
    std::optional<bool> glyphs;
    // A proportional font in the form of that name (widths=records, ...):
    // a width for every character (WidthForms).
    std::optional<QString> widths;

    bool allows(const ByteLayout &layout) const;
};

// A layout in words, as the command line (--read) takes it and the guess's
// report names it: rows|columns, msb-top|msb-top=7|lsb-top (columns: row 1
// in bit 6, bit 7 or bit 0), spacer (columns: a blank sixth byte after the
// five), msb-left|lsb-left (rows: column 1 in bit 4 or bit 0),
// active-high|active-low, bytes=7|8 (rows), skip=N, first=N and table=NAME,
// or glyphs for a font spread over many tables of one glyph each (an array,
// label, macro call or #define a glyph), or widths=FORM for a proportional
// font in one of the forms that keep widths, comma-separated.
namespace ByteLayoutWords {

// "columns,lsb-top,active-high,skip=0,first=32,table=font"
QString words(const ByteLayout &layout, const QString &table);
// "glyphs,rows,msb-left,bytes=8,active-high,skip=0,first=0"
QString glyphWords(const ByteLayout &layout);
// The fields that words fix, or a German message naming the first wrong one.
std::variant<LayoutConstraints, QString> parse(const QString &words);
// "5 Spaltenbytes je Zeichen, Zeile 1 im Bit 0, Lampe an = 1-Bit, ab Code 32"
QString describe(const ByteLayout &layout);

} // namespace ByteLayoutWords
