// SPDX-License-Identifier: MIT
#pragma once

// Character set files for the benchmarks, of any size up to the size limit,
// each made of one kind of line: character lines as people keep them, blank
// lines, or DEFB lines that are no character and are reported as skipped.

#include "sourcefile/ownform/TemplateSet.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <iterator>

namespace LargeSets {

enum class Lines { Characters, Blank, Skipped, Comments };

// Every so many characters a label, and a comment after the character's number.
constexpr int kLabelEvery = 64;
constexpr int kCommentEvery = 5;

inline QByteArray hexRowCode(quint8 code)
{
    return '0' + QByteArray::number(code, 16).toUpper().rightJustified(2, '0') + 'H';
}

// Character line number i of a firmware source: the template's characters
// over and over, some with a label before or a comment after.
inline QByteArray characterLine(const QList<Glyph> &ascii, int i)
{
    QByteArray line;
    if (i % kLabelEvery == 0)
        line += "BLOCK" + QByteArray::number(i / kLabelEvery) + ": ";
    line += "DEFB ";
    const Glyph &glyph = ascii.at(i % ascii.size());
    for (int row = 1; row <= Glyph::kRows; ++row)
        line += (row > 1 ? "," : "") + hexRowCode(glyph.rowCode(row));
    line += ';' + QByteArray::number(i);
    if (i % kCommentEvery == 0)
        line += " Zeichen " + QByteArray::number(i);
    return line + '\n';
}

// DEFB lines that are no character, for each of the reasons in turn: too
// many values, too few, an expression, a value over 255.
inline QByteArray skippedLine(int i)
{
    static const QByteArray kLines[] = {
        "DEFB 0FFH,0F7H,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\n",
        "DEFB 0FFH,0F7H,0FFH,0FFH,0FFH,0FFH\n",
        "DEFB 0FFH,0F7H,0FFH,LOW(ZIEL),0FFH,0FFH,0FFH\n",
        "DEFB 0FFH,0F7H,0FFH,0FFH,0FFH,0FFH,100H\n",
    };
    return kLines[i % std::size(kLines)];
}

// A comment header and then lines of one kind up to size bytes. With
// oneCharacter the last line is a character, so that the file is opened
// rather than refused for having none.
inline QByteArray source(Lines kind, qint64 size, bool oneCharacter = false)
{
    const QList<Glyph> ascii = SourceFile::templateSet().glyphs;
    const QByteArray last = oneCharacter ? characterLine(ascii, 0) : QByteArray();
    const auto lineOf = [&](int i) -> QByteArray {
        switch (kind) {
        case Lines::Characters:
            return characterLine(ascii, i);
        case Lines::Blank:
            return "\n";
        case Lines::Skipped:
            return skippedLine(i);
        case Lines::Comments:
            return "; Zeile " + QByteArray::number(i) + " ist ein Kommentar\n";
        }
        return {};
    };
    QByteArray bytes = "; Zeichensatz für die 5×7-LED-Anzeige\n"
                       "; Je Zeile ein Zeichen: sieben Zeilencodes von oben nach unten\n";
    bytes.reserve(size);
    for (int i = 0;; ++i) {
        const QByteArray line = lineOf(i);
        if (bytes.size() + line.size() + last.size() > size)
            break;
        bytes += line;
    }
    return bytes + last;
}

// One DEFB line whose last value is a number of size digits, far over 255,
// and then one character, so that the file is opened.
inline QByteArray longOperand(qint64 size)
{
    return "\tDEFB 1,2,3,4,5,6," + QByteArray(size, '9') + '\n'
           + characterLine(SourceFile::templateSet().glyphs, 0);
}

// The 4,096-character set of the file benchmarks.
inline QByteArray characters(int count)
{
    const QList<Glyph> ascii = SourceFile::templateSet().glyphs;
    QByteArray bytes = "; Zeichensatz für die 5×7-LED-Anzeige\n"
                       "; Je Zeile ein Zeichen: sieben Zeilencodes von oben nach unten\n";
    for (int i = 0; i < count; ++i)
        bytes += characterLine(ascii, i);
    return bytes;
}

// The template's characters over and over, count of them, from code 0.
inline CharacterSet templateCharacters(int count)
{
    const QList<Glyph> ascii = SourceFile::templateSet().glyphs;
    CharacterSet set;
    set.firstCode = 0;
    set.glyphs.clear();
    for (int i = 0; i < count; ++i)
        set.glyphs.append(ascii.at(i % ascii.size()));
    return set;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(path));
}

} // namespace LargeSets
