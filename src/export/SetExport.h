// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "export/ExportOptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace SetExport {

// The bytes of one character: seven for rows, five for columns. Bits 7..5
// of the glyph's row codes are not exported; each layout sets its unused
// bits by the polarity alone.
QList<quint8> encode(const Glyph &glyph, const ExportOptions &options);

// The whole set as a text file (UTF-8, LF line endings).
QByteArray exportSet(const CharacterSet &set, const ExportOptions &options);

// Whether text is a whole C identifier: an ASCII letter or underscore, then
// letters, digits and underscores, and nothing else (no newline either).
bool isCIdentifier(QStringView text);

// Why name cannot name the C array, in German, or nothing when it can: the
// one rule for the command line and the export dialog. Besides a whole
// identifier it must be no keyword of C, no name the output's <stdint.h>
// gives (uint8_t, INT8_MAX, …), none GCC gives a meaning (linux, unix, main)
// and none kept for the compiler (two underscores, or one and a capital).
std::optional<QString> cNameProblem(const QString &name);

} // namespace SetExport
