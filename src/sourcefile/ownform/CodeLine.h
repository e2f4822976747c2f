// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The program's code line, "DEFB 0FFH,0F7H,0FFH,0FFH,0FFH,0FFH,0FFH;0": one
// character as a line of the firmware's source. The main window shows it and
// copies it, both windows paste it, and a new set file is written in its form.
namespace CodeLine {

using Codes = std::array<int, Glyph::kRows>;

// A row code as the code line writes it: upper-case hexadecimal, three
// digits, "H" ("0F7H"). A value wider than that is written as the 32-bit
// value hexTextValue() reads back, never with a minus sign.
QString rowCodeText(int code);

// "DEFB 0FFH,...,0FFH;0"
QString text(const Glyph &glyph);
// The line as a set file holds the character of that code, the code as its
// comment: "DEFB 0FFH,...,0FFH;65".
QByteArray lineOfCode(const Glyph &glyph, int code);
// The line without its comment, as a source file holds it: "DEFB 0FFH,...,0FFH".
QByteArray body(const Glyph &glyph);

// The seven row codes of a code line in this program's form (its comment
// the 0 the main window shows or a character's code), or of a row of a
// C table ("{0xFF, ...},") as exports and C sources write it; nothing for
// any other text, and for codes that are no row of lamps (below 0E0H).
std::optional<Codes> parse(const QString &text);
// The codes as a character; each is taken as the 8-bit row code it stands for.
Glyph glyphOf(const Codes &codes);

// The value of a hexadecimal text, digit by digit; lower-case digits count
// like upper-case ones, the empty text is 0, and any character that is no
// hexadecimal digit counts as the digit 0. Wraps like a 32-bit value.
int hexTextValue(const QString &text);

} // namespace CodeLine
