// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"

#include <QChar>
#include <QList>

#include <optional>

// The characters of one display font, in code order from firstCode on.
struct CharacterSet
{
    static constexpr int kAsciiFirst = 32;
    static constexpr int kAsciiCount = 96;
    static constexpr int kAsciiLastPrintable = 126;
    // A code is one byte.
    static constexpr int kLastCode = 255;

    QList<Glyph> glyphs;
    int firstCode = kAsciiFirst;

    // The 96 printable ASCII characters and DEL, the usual font of a display.
    bool isAscii96() const { return firstCode == kAsciiFirst && glyphs.size() == kAsciiCount; }
    int code(qsizetype index) const { return firstCode + int(index); }
    // The character the glyph at index stands for when its code is printable
    // ASCII (32..126); nothing for DEL and for codes outside ASCII.
    std::optional<char> printableAscii(qsizetype index) const;
    // The sign a code stands for, by Latin-1 (ASCII below 128), where it
    // prints as one: 33..126 and 161..255. The space and the no-break space
    // print as nothing, and the codes between are control codes.
    static std::optional<QChar> signOfCode(int code);
    // A typed character's code, by Latin-1; nothing above 255 (€).
    static std::optional<int> codeOfCharacter(QChar character);
    // How many characters light a lamp of an eighth row.
    qsizetype eighthRowCount() const;

    friend bool operator==(const CharacterSet &, const CharacterSet &) = default;
};
