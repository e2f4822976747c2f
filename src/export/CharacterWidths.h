// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"

#include <QList>
#include <QString>

#include <optional>

// How wide each character goes out in the forms that keep widths
// (ExportOptions::writesWidths()): the one rule for the export, its dialog
// and the command line.
namespace CharacterWidths {

// A fixed-width set, every character 5 wide: its widths are not its own but
// the display's, so the export takes them from the lit columns.
bool fixedWidth(const CharacterSet &set);
// Each character's width: in a fixed-width set the last lit column
// (Glyph::litWidth()), or emptyWidth for a character with none lit; in a
// proportional set the character's own width.
QList<int> of(const CharacterSet &set, int emptyWidth);

// Why the forms with a header of one-byte codes (records, width table)
// cannot hold these characters, in German, or nothing when they can: their
// codes must run on from the first without a gap (codes: those chosen out of
// order, as CharacterChoice gives them) and all fit in a byte.
std::optional<QString> codesProblem(const CharacterSet &chosen, const QList<int> &codes);

} // namespace CharacterWidths
