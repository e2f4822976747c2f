// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"

#include <QByteArray>
#include <QString>

// The set as a BDF 2.1 font for the X11 tools and everything that reads
// them, each character in a 5 x 8 cell with the eighth row below the
// baseline.
namespace BdfExport {

// family names the font in its XLFD name, where a hyphen would end the
// field: it becomes a blank.
QByteArray exportSet(const CharacterSet &set, const QString &family = QStringLiteral("Rasterling"));

} // namespace BdfExport
