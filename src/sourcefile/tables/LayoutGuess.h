// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "charset/ByteLayoutWords.h"
#include "charset/CharacterSet.h"
#include "sourcefile/tables/FoundTables.h"

#include <QList>
#include <QString>

// Which table of a file is the font and how its bytes make characters,
// guessed by scoring every layout on every table: a font is mostly dark,
// its unused bits are all alike, its characters rarely fill the whole
// width or reach into an eighth row, and an ASCII font has a dark space
// followed by a "!" of one column with its dot below, "." and "_" low,
// quotes high and "L", "F", "b" with their stem on the left. The guess is
// named in the words of ByteLayoutWords.
namespace LayoutGuess {

enum class Certainty { Sure, Likely, Unsure };

struct Guess
{
    qsizetype table = -1;  // -1 when no table holds a character
    ByteLayout layout;
    Certainty certainty = Certainty::Unsure;
    // Why it is as sure as it is, in German, one sentence.
    QString reason;
};

Guess guess(const FoundTables &tables, const LayoutConstraints &constraints = {});

// The guess first, then up to alternatives other readings that can win,
// best first, each judged as judge() would: the choices worth offering
// where the guess is unsure. Readings that give each code the same
// character count once.
QList<Guess> ranked(const FoundTables &tables, const LayoutConstraints &constraints, int alternatives);

// How sure the program is of the reading layout gives table, weighed as
// the guess weighs its own against the readings that among allows: what
// the dialog shows is judged, not what the program would have chosen.
Guess judge(const FoundTables &tables, qsizetype table, const ByteLayout &layout,
            const LayoutConstraints &among = {});

// The layout of a font spread over many tables of one glyph each: values
// holds their numbers one glyph after another, bytesPerGlyph each. table is
// 0 where a layout allowed fits, else -1; the first code is left at 0 for
// the caller, who knows where the glyphs' codes come from.
Guess guessGlyphs(QByteArrayView values, int bytesPerGlyph, const LayoutConstraints &constraints = {});

// Whether a set read looks like the negative of a font: more lamps lit
// than dark, and its space (code 32), where it has one, all lit. Fonts are
// mostly dark with a dark space, so such a reading has the polarity wrong;
// a set of a few odd characters, or one that starts with a lit block, is
// not taken for one.
bool looksInverted(const CharacterSet &set);

// "sicher", "wahrscheinlich", "unsicher"
QString certaintyWord(Certainty certainty);

} // namespace LayoutGuess
