// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "export/ExportOptions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// A text as the display shows it, column by column, for a firmware that
// sends a fixed message or scrolls it: each character in its own width,
// then a gap of dark columns, as the display libraries set text. The
// Probetext shows the same, the command line's --render and the set
// window's column export write it out.
namespace TextColumns {

// What no code stands for: a character above Latin-1 (€).
inline constexpr int kNoCode = -1;
// Dark columns after each character: none (the characters touch) up to
// three; one is what a fixed-width display always had.
inline constexpr int kLeastGap = 0;
inline constexpr int kMostGap = 3;
inline constexpr int kUsualGap = 1;
// The C array's name and the assembler label when none is given.
inline const QString kUsualName = QStringLiteral("text_columns");

// One character of a typed text: its code and how it was written ("A",
// "\x80", "€").
struct TypedCharacter
{
    int code = kNoCode;
    QString written;
};

// The characters a typed text stands for: each by Latin-1 (° is 176), and
// "\xNN" with two hexadecimal digits any code (\x80), so that a set's own
// symbols can be written; a backslash without them is a backslash.
QList<TypedCharacter> typedCharacters(const QString &text);
// Only their codes, kNoCode for a character no byte stands for.
QList<int> codesOf(const QString &text);

// One column of glyph (1..5) as a byte: row 1 in bit 0, the seventh in bit
// 6, the eighth row in bit 7, a lit lamp a 1 bit.
quint8 columnByte(const Glyph &glyph, int column);

// The columns of text in set's characters, each character's width() of
// them and then gap dark ones (the last character's too, so that a text
// shown again and again keeps its gap); or why not, in German: a character
// the set does not have is named, never left out.
std::variant<QList<quint8>, QString> columns(const CharacterSet &set, const QString &text, int gap);

// The columns as a C array of bytes with a NAME_LENGTH constant (language
// C: name, header and isStatic apply) or an assembler table with its label
// and a NAME_LENGTH constant (directive and hex apply); or why not, in
// German: a missing character, no column at all, a name that cannot be.
std::variant<QByteArray, QString> exportText(const CharacterSet &set, const QString &text, int gap,
                                             const ExportOptions &options);

} // namespace TextColumns
