// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"
#include "sourcefile/notation/NumberForm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// The lines of an assembler source as AssemblerSource keeps them.

struct OperandPlace
{
    qsizetype start = 0;   // in the line's body
    qsizetype length = 0;
    NumberForm form;
};

// A DEFB or DB line with seven byte values: a character.
struct CharacterLine
{
    Glyph written;  // what the line's bytes say
    Glyph glyph;    // what the editor made of it
    qsizetype directiveStart = 0;
    qsizetype directiveEnd = 0;
    std::array<OperandPlace, Glyph::kRows> operands;
    qsizetype commentStart = -1;       // the ';' in the body, or -1
    std::optional<int> commentNumber;  // ";65 A" gives 65
};

struct SourceLine
{
    QByteArray body;    // without its line ending
    QByteArray ending;  // "\n", "\r\n", or empty for a last line without one
    std::optional<CharacterLine> character;
};

struct LineScan
{
    std::optional<CharacterLine> character;
    // A DEFB or DB line that is no character; skipReason() says why.
    bool skipped = false;
};

// What opening a file needs to know of a line: whether it is a character
// (and which), a DEFB or DB line that is none, or something else; found
// without taking the line apart, as scanLine() would tell it.
struct LineClass
{
    enum class Kind : quint8 { Other, Character, Skipped };
    Kind kind = Kind::Other;
    Glyph written;  // a character's row codes
};

namespace SourceFile {

LineScan scanLine(QByteArrayView body);
// As scanLine(), only the kind and a character's row codes, at a fraction
// of its cost: every line of a file is asked as it is opened.
LineClass classifyLine(QByteArrayView body);

// Why the DEFB or DB line body, which scanLine() found skipped, is no
// character, in German ("8 Werte statt 7"). Made only when it is shown, so
// that a file of many such lines costs no text per line.
QString skipReason(QByteArrayView body);

// The line's body as it is to be written: the bytes as read, or for a
// changed character those bytes with each changed value written anew.
QByteArray currentBody(const SourceLine &line);

// What stays of a character line when its character is removed: its label
// and its comment, on a line of their own ("FONT:\t; 32 space"); nothing
// when it has neither.
std::optional<QByteArray> labelAndCommentOf(const SourceLine &line);

// A body for glyph shaped like the character line model (indentation,
// directive, spacing, number forms), without label. Where the model's
// comment counts its code (";65" on the character of code 65, modelCode),
// the body counts its own code in the same way (";66"); other comments stay
// with their line.
QByteArray bodyInFormOf(const SourceLine &model, const Glyph &glyph, int modelCode, int code);

} // namespace SourceFile
