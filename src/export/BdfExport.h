// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The set as a BDF 2.1 font for the X11 tools and everything that reads
// them, each character in a 5 x 8 cell with the eighth row below the
// baseline.
namespace BdfExport {

// family names the font in its XLFD name, where a hyphen would end the
// field: it becomes a blank.
QByteArray exportSet(const CharacterSet &set, const QString &family = QStringLiteral("Rasterling"));

// The same text line by line, without line ends: what comes before the
// first glyph, each glyph's lines (as many for every glyph), the last line.
QList<QByteArray> headLines(const CharacterSet &set, const QString &family = QStringLiteral("Rasterling"));
QList<QByteArray> glyphLines(const Glyph &glyph, int code);
inline constexpr char kLastLine[] = "ENDFONT";

} // namespace BdfExport
