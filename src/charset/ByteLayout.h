// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"

#include <QtGlobal>

// How a stream of bytes becomes characters, in the ways fonts are kept in
// firmware: five column bytes (column 1 first) or seven or eight row bytes
// (row 1 first) per character, a lit lamp a 1 or a 0 bit, maybe some header
// bytes before the first character.
//
// Every bit survives a round trip. Row layouts keep the bits that drive no
// lamp (7..5) in the glyph's row codes, as the program's own form does, and
// an eighth byte in its eighth row. Column layouts put the bit after row 7
// into the eighth row where there is one; the one bit that is neither (bit
// 7 when row 1 is in bit 6) the caller keeps from the bytes as read.
struct ByteLayout
{
    enum class Orientation { Columns, Rows };

    static constexpr int kColumnBytes = 5;
    static constexpr int kMaxBytes = 8;

    Orientation orientation = Orientation::Columns;
    // Columns: the bit of row 1. 0: rows 1..8 in bits 0..7; 7: rows 1..8 in
    // bits 7..0; 6: rows 1..7 in bits 6..0, bit 7 drives nothing.
    // Rows: the bit of column 1, 4 (columns 1..5 in bits 4..0, as the code
    // line) or 0 (columns 1..5 in bits 0..4).
    int firstBit = 0;
    int rowBytes = Glyph::kRows;  // rows: 7, or 8 with an eighth row
    bool activeHigh = true;       // a lit lamp is a 1 bit
    int skip = 0;                 // header bytes before the first character
    int firstCode = 32;

    bool isRows() const { return orientation == Orientation::Rows; }
    int bytesPerCharacter() const { return isRows() ? rowBytes : kColumnBytes; }
    bool hasEighthRow() const { return isRows() ? rowBytes == Glyph::kEighthRow : firstBit != 6; }
    // The bits of each byte that the caller keeps as read: bit 7 of the
    // columns when row 1 is in bit 6, nothing otherwise.
    quint8 keptBits() const { return !isRows() && firstBit == 6 ? 0x80 : 0x00; }
    // The bits of each byte that light a lamp: lamps() is 0 where each of
    // them is 0 (active high) or 1 (active low).
    quint8 lightingBits() const { return isRows() ? Glyph::kLampBits : firstBit == 6 ? 0x7F : 0xFF; }
    // Whether the fields name a layout this type knows.
    bool isValid() const;

    Glyph decode(const quint8 *bytes) const;
    // The lamps alone, fast: byte r - 1 of the result is the lit mask of
    // row r (1..8), column 1 in bit 4, as Glyph::columnBit() counts.
    quint64 lamps(const quint8 *bytes) const;
    // bytesPerCharacter() bytes of glyph into out. The kept bits come from
    // kept where given (the bytes as read), else they are 0 for active high
    // and 1 for active low, as a lamp that is off.
    void encode(const Glyph &glyph, quint8 *out, const quint8 *kept = nullptr) const;

    friend bool operator==(const ByteLayout &, const ByteLayout &) = default;
};
