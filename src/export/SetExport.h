// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "export/ExportOptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace SetExport {

// The bytes of one character in options.byteLayout(): seven for rows, five
// for columns, eight for the HD44780. Bits 7..5 of the glyph's row codes are
// not exported; each layout sets its unused bits by the polarity alone (the
// HD44780's are 0).
QList<quint8> encode(const Glyph &glyph, const ExportOptions &options);
// The first width column bytes of a character in the forms of proportional
// fonts (ExportOptions::isProportional()), as they go out: a width table of
// height 7 has its rows in bits 1..7.
QList<quint8> encodeColumns(const Glyph &glyph, int width, const ExportOptions &options);
// How many bits up from options.byteLayout() the rows go: 1 for a width
// table of height 7 (rows in bits 1..7), else 0.
int rowShift(const ExportOptions &options);
// Where the lamps are in the bytes, in a line of German: "7 Zeilen von oben,
// Bit 4..0 = Spalte 1..5, Bit 7..5 ungenutzt (1), Lampe an = 0-Bit".
QByteArray layoutDescription(const ExportOptions &options);
// Where a table of widths goes beside the characters, says so after the
// layout: "; die Breite jedes Zeichens in font5x7_widths"; else nothing.
QByteArray widthsNote(const ExportOptions &options);

// Bytes as a table line in the options' language: "\tDEFB 07FH,008H" with
// the directive and hex form for assembler, "0x7F, 0x08" for C (the caller
// frames it).
QByteArray dataLine(const QList<quint8> &bytes, const ExportOptions &options);
// A line of comment as the options' assembler or C reads it: "; text",
// "/* text */".
QByteArray commentLine(const QByteArray &text, const ExportOptions &options);

// How many of the characters the options choose use an eighth row that the
// chosen layout has no room for: the export leaves it out. 0 where it has
// room (eighthRow set), for BDF and the LCD's RAM.
qsizetype eighthRowsLost(const CharacterSet &set, const ExportOptions &options);
// Says so in German, for the export dialog and the command line:
// "57 Zeichen nutzen eine achte Zeile, …".
QString eighthRowLossMessage(qsizetype lost);

// The export as lines (ASCII, no line ends) of the characters the options
// choose (CharacterChoice; a choice that chooses none leaves them all): a few lines before and after
// the table and the same number for every character. A view shows a part of
// a large set by asking for the lines it shows; only writing the file or the
// clipboard makes the whole text.
class ExportText
{
public:
    ExportText(const CharacterSet &set, const ExportOptions &options);

    qsizetype lineCount() const;
    QByteArray line(qsizetype index) const;
    // The length of the longest line, without making every line.
    qsizetype longestLine() const;
    // Every line with an LF after it.
    QByteArray text() const;

private:
    // The text is made of parts: fixed lines, and the same number of lines
    // for every character, its bytes or its width.
    struct Part
    {
        enum class Kind { Lines, Characters, Widths };
        Kind kind = Kind::Lines;
        QList<QByteArray> lines;
    };
    qsizetype partLines(const Part &part) const;
    // The header of a proportional form, and the bytes after it.
    QList<quint8> proportionalHeader() const;
    qsizetype proportionalSize() const;
    QByteArray characterLine(qsizetype character, int line) const;
    QByteArray widthLine(qsizetype character) const;
    QByteArray dataLine(const QList<quint8> &bytes) const;
    int code(qsizetype character) const;
    void addLines(const QList<QByteArray> &lines) { m_parts.append({Part::Kind::Lines, lines}); }
    void addCharacters() { m_parts.append({Part::Kind::Characters, {}}); }
    void addWidths() { m_parts.append({Part::Kind::Widths, {}}); }

    // The characters the options choose, and their codes where they are
    // not consecutive.
    CharacterSet m_set;
    QList<int> m_codes;
    ExportOptions m_options;
    QList<Part> m_parts;
    int m_linesPerCharacter = 1;
    // Each character's width where the output holds them, else empty.
    QList<int> m_widths;
};

// The whole set as a text file (UTF-8, LF line endings).
QByteArray exportSet(const CharacterSet &set, const ExportOptions &options);

// Whether text is a whole C identifier: an ASCII letter or underscore, then
// letters, digits and underscores, and nothing else (no newline either).
bool isCIdentifier(QStringView text);

// Why name cannot name the C array, in German, or nothing when it can: the
// one rule for the command line and the export dialog. Besides a whole
// identifier it must be no keyword of C, no name the output's <stdint.h>
// gives (uint8_t, INT8_MAX, …), none GCC gives a meaning (linux, unix, main)
// and none kept for the compiler (two underscores, or one and a capital).
std::optional<QString> cNameProblem(const QString &name);

// Why name cannot label the assembler table, in German, or nothing when it
// can: a register of the Z80 or the 6502 (a, hl, ix, x, …, in any case) is
// read as the register, not as a label, by pasmo and ca65 alike. For the
// command line and the export dialog.
std::optional<QString> assemblerNameProblem(const QString &name);

} // namespace SetExport
