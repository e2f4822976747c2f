// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// How a character set is written out for another program: an assembler
// table or a C array, seven row bytes or five column bytes per character.
struct ExportOptions
{
    enum class Language { Assembler, C };
    enum class Directive { Defb, Db, Byte };      // DEFB, DB, .byte
    enum class HexStyle { HSuffix, Dollar, ZeroX };  // 0FFH, $FF, 0xFF
    // Rows: bits 4..0 are columns 1..5 as in the code line. Columns: bits
    // 6..0 or 0..6 are rows 1..7, as BitOrder says. Hd44780: the character
    // LCD's own RAM, 8 row bytes, bits 4..0 = columns 1..5, lit = 1 whatever
    // the polarity says, the eighth byte the character's eighth row; in C
    // without const, as createChar() takes it.
    enum class Layout { Rows, Columns, Hd44780 };
    enum class BitOrder { TopIsMsb, TopIsLsb };
    // Active low: a lit lamp is a 0 bit, as in the code line, and the bits
    // that drive no lamp are 1. Active high: lit is 1, unused bits are 0.
    enum class Polarity { ActiveLow, ActiveHigh };

    Language language = Language::Assembler;
    Directive directive = Directive::Defb;
    HexStyle hex = HexStyle::HSuffix;  // assembler only; C always writes 0xFF
    Layout layout = Layout::Rows;
    BitOrder bitOrder = BitOrder::TopIsMsb;  // columns only
    Polarity polarity = Polarity::ActiveLow;
    bool comments = false;  // each character's code and picture
    QString name = QStringLiteral("font5x7");  // the C array's name
};
