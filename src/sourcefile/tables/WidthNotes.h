// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class SetSource;

// What the forms that keep a width beside each glyph's bytes say alike, in
// German: a glyph too large for the display, kept as read, and why their
// number of characters is fixed.
namespace WidthNotes {

// Why a glyph width columns wide and height rows high is kept as read;
// empty where it fits the display (at most 5 columns, 7 or 8 rows).
QString tooLarge(int width, int height);
// One note for each character source keeps as read, with its code.
QStringList notEditableNotes(const SetSource &source, int firstCode);
QString fixedCount();
QString skippedSummary(qsizetype count);

} // namespace WidthNotes
