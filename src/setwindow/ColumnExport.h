// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"

#include <QString>

class FileQuestions;
class QWidget;

// The Probetext written out as the display shows it, column by column
// (TextColumns): a C array in a .h or .c file, an assembler table in an
// assembler source, chosen by the file's suffix.
namespace ColumnExport {

inline const QString kTitle = QStringLiteral("Als Spalten exportieren");

// Asks for the file (Qt's file dialog) and writes the columns of text in
// set, gap dark columns after each character; false when cancelled or
// refused, the reason told through questions.
bool chooseAndWrite(QWidget *parent, FileQuestions *questions, const CharacterSet &set, const QString &setPath,
                    const QString &text, int gap);

// Writes them to path atomically: never to the set's own file, asking
// before another file is replaced; false when refused or cancelled.
bool writeTo(const QString &path, QWidget *parent, FileQuestions *questions, const CharacterSet &set,
             const QString &setPath, const QString &text, int gap);

} // namespace ColumnExport
