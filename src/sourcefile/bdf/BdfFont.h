// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The parts of a BDF font as its file writes them, and where their bytes
// stand: what BdfParser reads and BdfSource edits. Places are offsets into
// the bytes read; nothing here knows the display.

// The four numbers of a box (BBX, FONTBOUNDINGBOX): its size and the place
// of its lower left corner, y up from the baseline.
struct BdfBox
{
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;

    bool operator==(const BdfBox &) const = default;
};

// What a bitmap row lights: its value and how many hex digits it has. All
// that reading a glyph's lamps needs, so the parser keeps only this of each
// row it hands on: half the bytes of a whole BdfRow, for every row of a font.
struct BdfRowBits
{
    quint32 value = 0;
    // An int, not a byte: a byte stored for every row may alias anything,
    // and the parser read its own state back from memory after each one.
    int digits = 0;

    static constexpr int kBitsPerDigit = 4;
    int bits() const { return digits * kBitsPerDigit; }
};

// A bitmap row as it is written: where its hex digits stand and their
// case too, so that a changed row can be written in the same form.
struct BdfRow : BdfRowBits
{
    qsizetype start = 0;  // of its first digit
    bool upper = true;  // the case of its letters, upper where it has none
};

// A glyph from its STARTCHAR line to its ENDCHAR line. A place is -1 where
// the glyph has no such line.
struct BdfGlyph
{
    int code = 0;        // its ENCODING
    int lineNumber = 0;  // of its STARTCHAR line, counted from 1
    qsizetype start = -1;        // of its STARTCHAR line
    qsizetype bbxStart = -1;     // of its BBX line
    qsizetype bbxEnd = -1;       // just after its BBX line
    qsizetype bitmapStart = -1;  // of its first bitmap row
    qsizetype bitmapEnd = -1;    // of its ENDCHAR line
    qsizetype end = -1;          // just after its ENDCHAR line
    BdfBox box;                  // its BBX, all 0 without one
    // How many lines of its bitmap are rows, the fewest digits of a row (a
    // large number without rows), and whether every line is a row.
    int rowCount = 0;
    int fewestDigits = 0;
    bool rowsRead = true;
    // False where the next glyph, ENDFONT or the end of the bytes came
    // before its ENDCHAR: then it ends where they start.
    bool closed = true;

    // Whether it has a box and a bitmap of as many rows as the box is tall,
    // each with digits for the whole width, and its ENDCHAR.
    bool complete() const
    {
        return closed && bbxStart >= 0 && bitmapStart >= 0 && rowsRead && rowCount == box.height
            && qint64(fewestDigits) * BdfRowBits::kBitsPerDigit >= box.width;
    }
};

// What the font says outside its glyphs.
struct BdfHeader
{
    // The font's FONTBOUNDINGBOX with rows, wherever it stands, and its
    // line; a later one that says otherwise is the second box's line, for
    // the font to be refused rather than read in one cell and written in
    // another.
    std::optional<BdfBox> boundingBox;
    int boundingBoxLine = 0;
    int secondBoxLine = 0;  // 0: none
    // The first FONTBOUNDINGBOX that holds no row (its box, if it has four
    // numbers) and its line, 0 for none: why a font without a box has none.
    std::optional<BdfBox> emptyBox;
    int emptyBoxLine = 0;
    qsizetype charsStart = -1;  // the count after CHARS
    qsizetype charsLength = 0;
    qsizetype endFont = -1;  // the ENDFONT line, or the end of the bytes
    QByteArray ending = "\n";  // the first line's
    // The SWIDTH and DWIDTH lines of the first glyph that has them.
    QByteArray widthLines;
};
