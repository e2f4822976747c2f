// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"

#include <QtGlobal>

#include <optional>

// How a stream of bytes becomes characters, in the ways fonts are kept in
// firmware: five column bytes (column 1 first, maybe a blank sixth one that
// the display shows as the gap between characters) or seven or eight row
// bytes (row 1 first) per character, a lit lamp a 1 or a 0 bit, maybe some
// header bytes before the first character.
//
// Every bit survives a round trip. Row layouts keep the bits that drive no
// lamp (7..5) in the glyph's row codes, as the program's own form does, and
// an eighth byte in its eighth row. Column layouts put the bit after row 7
// into the eighth row where there is one; the one bit that is neither (bit
// 7 when row 1 is in bit 6, the bit after row 7 in a layout without an
// eighth row) the caller keeps from the bytes as read.
//
// The exports write through the same type: which bit is which lamp is said
// here once, for reading a font and for writing one.
struct ByteLayout
{
    enum class Orientation { Columns, Rows };

    // Where a lamp is in a character's bytes.
    struct BitPlace
    {
        int byte = 0;  // from 0
        int bit = 0;
        friend bool operator==(const BitPlace &, const BitPlace &) = default;
    };

    static constexpr int kColumnBytes = 5;
    static constexpr int kMaxBytes = 8;

    Orientation orientation = Orientation::Columns;
    // Columns: the bit of row 1. 0: rows 1..8 in bits 0..7; 7: rows 1..8 in
    // bits 7..0; 6: rows 1..7 in bits 6..0, bit 7 drives nothing.
    // Rows: the bit of column 1, 4 (columns 1..5 in bits 4..0, as the code
    // line) or 0 (columns 1..5 in bits 0..4).
    int firstBit = 0;
    int rowBytes = Glyph::kRows;  // rows: 7, or 8 with an eighth row
    // Columns with row 1 in bit 0 or 7: whether the bit after row 7 is an
    // eighth row. Without one it drives nothing, as in a 5 x 7 font that
    // leaves bit 7 (or bit 0) alone; row 1 in bit 6 never has one.
    bool columnEighthRow = true;
    bool activeHigh = true;       // a lit lamp is a 1 bit
    // Columns: a sixth byte after the five, the blank column a display
    // shows between characters. It lights nothing here and is kept as read.
    bool spacer = false;
    int skip = 0;                 // header bytes before the first character
    int firstCode = 32;

    constexpr bool isRows() const { return orientation == Orientation::Rows; }
    constexpr int bytesPerCharacter() const { return isRows() ? rowBytes : kColumnBytes + (spacer ? 1 : 0); }
    constexpr bool hasEighthRow() const { return isRows() ? rowBytes == Glyph::kEighthRow : firstBit != 6 && columnEighthRow; }
    // The bits of each byte that the caller keeps as read: in columns the
    // bit beside the rows (bit 7 when row 1 is in bit 6 or bit 0, bit 0 when
    // it is in bit 7) where there is no eighth row; nothing otherwise.
    constexpr quint8 keptBits() const
    {
        if (isRows() || hasEighthRow())
            return 0x00;
        return firstBit == 7 ? 0x01 : 0x80;
    }
    // The bits of each byte that light a lamp: lamps() is 0 where each of
    // them is 0 (active high) or 1 (active low). Rows: bits 4..0; their
    // bits 7..5 drive nothing either, but the glyph keeps them.
    constexpr quint8 lightingBits() const { return isRows() ? Glyph::kLampBits : quint8(~keptBits()); }
    // Whether the fields name a layout this type knows.
    bool isValid() const;

    // Where the lamp of row (1..7, 8 for the eighth row) and column (1..5)
    // is; nothing for an eighth row the layout does not have.
    std::optional<BitPlace> placeOf(int row, int column) const;

    // Whole characters among count values: those after the header bytes; a
    // part of one at the end is none.
    qsizetype characterCount(qsizetype count) const;
    // Where character index (from 0) begins among the values.
    qsizetype characterStart(qsizetype index) const { return skip + index * bytesPerCharacter(); }

    Glyph decode(const quint8 *bytes) const;
    // The lamps alone, fast: byte r - 1 of the result is the lit mask of
    // row r (1..8), column 1 in bit 4, as Glyph::columnBit() counts.
    quint64 lamps(const quint8 *bytes) const;
    // bytesPerCharacter() bytes of glyph into out. The kept bits and the
    // spacer byte come from kept where given (the bytes as read), else they
    // are 0 for active high and 1 for active low, as a lamp that is off.
    void encode(const Glyph &glyph, quint8 *out, const quint8 *kept = nullptr) const;
    // The lamps alone, as an export writes them for a firmware that knows
    // nothing of what the glyph keeps beside them: every bit that drives no
    // lamp (bits 7..5 of rows too) as a lamp that is off, 0 for active high
    // and 1 for active low.
    void encodeLamps(const Glyph &glyph, quint8 *out) const;

    friend bool operator==(const ByteLayout &, const ByteLayout &) = default;
};
