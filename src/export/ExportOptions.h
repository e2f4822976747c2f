// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"

#include <QString>

// How a character set is written out for another program: an assembler
// table or a C array, seven row bytes or five column bytes per character.
struct ExportOptions
{
    // Bdf: a BDF 2.1 font for the X11 tools; nothing else here applies to it.
    enum class Language { Assembler, C, Bdf };
    enum class Directive { Defb, Db, Byte };      // DEFB, DB, .byte
    enum class HexStyle { HSuffix, Dollar, ZeroX };  // 0FFH, $FF, 0xFF
    // Rows: bits 4..0 are columns 1..5 as in the code line, bits 7..5 drive
    // no lamp. Columns: bits 6..0 or 0..6 are rows 1..7, as BitOrder says,
    // and bit 7 drives no lamp. Hd44780: the character LCD's own RAM, 8 row
    // bytes, bits 4..0 = columns 1..5, lit = 1 whatever the polarity says,
    // the eighth byte the character's eighth row; const data (static const
    // in a header), copied into RAM for createChar() one character at a time.
    // Records and WidthTable are the forms of proportional fonts, each
    // character as many column bytes as it is wide, lit = 1, row 1 in bit 0
    // (in bit 1 in a width table of height 7: aligned to the bottom), bit 7
    // the eighth row where there is one. Records: a header 'F', 1, first
    // code, last code, height, then per character its width and its
    // columns. WidthTable: a header of size (two bytes, big end first),
    // widest width, height, first code and count, the widths of all
    // characters, then their columns one after another.
    enum class Layout { Rows, Columns, Hd44780, Records, WidthTable };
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
    // An eighth row below the seven where the layout has room for it: an
    // eighth byte in rows, the bit after row 7 in columns with row 1 in bit
    // 0. Columns with row 1 in bit 6 have none (SetExport::eighthRowsLost()).
    bool eighthRow = false;
    bool comments = false;  // each character's code and picture
    // The assembler table's label and the C array's name; the C constants
    // NAME_FIRST and NAME_COUNT and the include guard are named after it.
    QString name = QStringLiteral("font5x7");
    // C only: the text is a header (with an include guard) or a source file.
    bool header = true;
    bool isStatic = false;  // C only: static const
    bool progmem = false;   // C only: in AVR's flash memory (PROGMEM)
    // Rows and columns: a table of each character's width beside the
    // characters (NAME_widths), for a firmware that sets text proportionally.
    bool widths = false;
    // Where widths go out and the set is a fixed-width one (every character
    // 5 wide), each character is as wide as its lit columns; one with none
    // lit (a space) is this wide. A proportional set keeps its own widths.
    int emptyWidth = 3;
    // Which characters go out, for every format: all of them, those of a code
    // range ("65-90"), or the characters typed ("ÄÖÜ", each by its Unicode
    // code as the Probetext takes it), in the order typed. An HD44780 holds
    // eight of its own, so its users want a few of a set, not all.
    enum class Choice { All, Codes, Characters };
    Choice choice = Choice::All;
    QString chosen;  // the range or the characters, as typed

    // Which fields mean something for the chosen language and layout; the
    // export ignores the others. The export dialog greys them out and the
    // command line refuses their options: one answer for both.
    struct Applies
    {
        bool directive = false;
        bool hex = false;
        bool name = false;
        bool layout = false;
        bool bitOrder = false;
        bool polarity = false;
        bool comments = false;
        bool isStatic = false;
        bool progmem = false;
        bool widths = false;
        bool emptyWidth = false;
    };
    Applies applies() const;

    // The hex form that the assemblers using a directive read: .byte is the
    // 6502 family's (ca65 and its kin: $FF), DEFB and DB the Z80's and
    // 8080's (0FFH). The dialog and the command line both start from it.
    static constexpr HexStyle usualHex(Directive directive)
    {
        return directive == Directive::Byte ? HexStyle::Dollar : HexStyle::HSuffix;
    }

    // Which bit of which byte each lamp is written to: rows with column 1
    // in bit 4, columns with row 1 in bit 6 or bit 0, an eighth row where
    // eighthRow asks for one and there is room, or the LCD's eight rows, lit = 1; the header bytes and the first code are
    // the set's business, not the layout's.
    ByteLayout byteLayout() const;
    // The forms that write each character as wide as it is.
    bool isProportional() const { return layout == Layout::Records || layout == Layout::WidthTable; }
    // Whether the output holds the characters' widths.
    bool writesWidths() const;
    // Where a proportional font read from a file kept its widths.
    enum class KeptWidths { None, BeforeColumns, InHeaderTable, Beside };
    // These options written the way a font was read in layout, from a C
    // array (c) or an assembler table: its language, orientation, bit order,
    // polarity and eighth row, where the export has them, and its widths in
    // the form that keeps them as the file did (records, a width table, or
    // a table of widths beside the rows); the rest stays.
    ExportOptions following(const ByteLayout &layout, bool c, KeptWidths widths = KeptWidths::None) const;

    // A C file of this name is a header unless it ends as a source file
    // does (.c, .cc, .cpp, .cxx).
    static bool isHeaderPath(const QString &path);
};
