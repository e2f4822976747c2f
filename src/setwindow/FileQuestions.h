// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/reading/SourceReading.h"

#include <QString>

#include <optional>

class QWidget;

// The question before an existing file is replaced, in German whatever
// translations are installed. The save dialogs (FileChooser::saveFileName)
// do not ask themselves: the set's own file is saved without a question,
// and the export never replaces it.

// Whether the user wants the existing file at path replaced.
bool askToReplace(QWidget *parent, const QString &path);

// Which codes of the BDF font fileName are read as the set, starting from
// proposed; nothing when the user cancels.
std::optional<SourceReading::CodeRange> askBdfCodes(QWidget *parent, const QString &fileName,
                                                    const SourceReading::CodeRange &proposed);
