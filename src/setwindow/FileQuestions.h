// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// Choosing a file to write, and the question before an existing one is
// replaced, in German whatever translations are installed: Qt's own question
// in its file dialog would be English without them.

// The file chosen in a save dialog that does not ask itself; empty when
// cancelled. The caller asks with askToReplace() where it replaces a file.
QString chooseFileToWrite(QWidget *parent, const QString &title, const QString &start, const QString &filter);

// Whether the user wants the existing file at path replaced.
bool askToReplace(QWidget *parent, const QString &path);
