// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "sourcefile/tables/SourceTables.h"

#include <QString>

#include <optional>
#include <variant>

// Which table of a file is the font and how its bytes make characters,
// guessed by scoring every layout on every table: a font is mostly dark,
// its unused bits are all alike, its characters rarely fill the whole
// width or reach into an eighth row, and an ASCII font has a dark space
// followed by a "!" of one column with its dot below, "." and "_" low,
// quotes high and "L", "F", "b" with their stem on the left.
//
// The same words name a layout on the command line (--read) and in the
// guess's report: rows|columns, msb-top|msb-top=7|lsb-top (columns: row 1
// in bit 6, bit 7 or bit 0), msb-left|lsb-left (rows: column 1 in bit 4 or
// bit 0), active-high|active-low, bytes=7|8 (rows), skip=N, first=N and
// table=NAME, comma-separated.
namespace LayoutGuess {

enum class Certainty { Sure, Likely, Unsure };

// What the user has fixed; the guess chooses the rest.
struct Constraints
{
    std::optional<ByteLayout::Orientation> orientation;
    std::optional<int> firstBit;
    std::optional<int> rowBytes;
    std::optional<bool> activeHigh;
    std::optional<int> skip;
    std::optional<int> firstCode;
    std::optional<QString> table;

    bool allows(const ByteLayout &layout) const;
};

struct Guess
{
    qsizetype table = -1;  // -1 when no table holds a character
    ByteLayout layout;
    Certainty certainty = Certainty::Unsure;
    // Why it is as sure as it is, in German, one sentence.
    QString reason;
};

Guess guess(const SourceTables &tables, const Constraints &constraints = {});

// "columns,lsb-top,active-high,skip=0,first=32,table=font"
QString words(const ByteLayout &layout, const QString &table);
// The fields that words fix, or a German message naming the first wrong one.
std::variant<Constraints, QString> parseWords(const QString &words);
// "5 Spaltenbytes je Zeichen, Zeile 1 im Bit 0, Lampe an = 1-Bit, ab Code 32"
QString describe(const ByteLayout &layout);
// "sicher", "wahrscheinlich", "unsicher"
QString certaintyWord(Certainty certainty);

} // namespace LayoutGuess
