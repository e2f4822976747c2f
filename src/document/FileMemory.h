// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

class QSettings;

// What the user chose for one file that the file itself does not say (the
// code of its first character, how to read it), kept in the program's
// settings beside the files opened last, never in the file: its bytes stay
// exactly as they are. A file is known by its canonical path, so that the
// same file reached through a link or another spelling finds what was kept
// for it; a file that does not exist yet is known by its absolute path.
namespace FileMemory {

// The value kept for the file at path under name; an invalid QVariant when
// nothing is kept.
QVariant value(const QString &path, const QString &name);
// Keeps value for the file at path under name; an invalid QVariant forgets
// what was kept.
void setValue(const QString &path, const QString &name, const QVariant &value);

// The same through settings that the caller keeps. Every new QSettings
// writes what any other one has changed, with a sync to the disk: one that
// asks after each opening must be the one that remembered the last.
QVariant value(const QSettings &settings, const QString &path, const QString &name);
void setValue(QSettings &settings, const QString &path, const QString &name, const QVariant &value);

} // namespace FileMemory
