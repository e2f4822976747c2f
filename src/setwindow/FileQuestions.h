// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The question before an existing file is replaced, in German whatever
// translations are installed. The save dialogs (FileChooser::saveFileName)
// do not ask themselves: the set's own file is saved without a question,
// and the export never replaces it.

// Whether the user wants the existing file at path replaced.
bool askToReplace(QWidget *parent, const QString &path);
