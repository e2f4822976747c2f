// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The name the desktop shows for the running program: the program file's
// name up to its first dot, every letter after the first in lower case.
QString applicationTitle(const QString &programFilePath);
