// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "export/ExportOptions.h"

#include <QByteArray>
#include <QList>

namespace SetExport {

// The bytes of one character: seven for rows, five for columns, eight for
// the HD44780. Bits 7..5 of the glyph's row codes are not exported; each
// layout sets its unused bits by the polarity alone (the HD44780's are 0).
QList<quint8> encode(const Glyph &glyph, const ExportOptions &options);

// The whole set as a text file (UTF-8, LF line endings).
QByteArray exportSet(const CharacterSet &set, const ExportOptions &options);

} // namespace SetExport
