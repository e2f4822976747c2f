// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// Qt's file dialogs as our windows ask for files: German where Qt's
// translations are installed (installQtTranslations), with columns wide
// enough for German sizes and dates.
namespace FileChooser {

// An existing file to open; empty when cancelled.
QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filters);

// The file to save to, starting from start (a folder or a file's path); empty
// when cancelled. A name typed without a suffix gets the chosen filter's
// first one ("meinfont" in "Assembler-Quellen (*.asm *.inc)" is saved as
// "meinfont.asm"); a name with a suffix is taken as typed. It does not ask
// before an existing file is replaced: the caller knows whether to.
QString saveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filters);

// The first suffix a filter names: "asm" for "Assembler-Quellen (*.asm
// *.inc)"; nothing for "Alle Dateien (*)".
QString firstSuffix(const QString &filter);

} // namespace FileChooser
