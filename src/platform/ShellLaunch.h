// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Handing targets to the desktop. The result follows the old shell's
// convention: above 32 is success, 32 or less a reason code.
namespace ShellLaunch {

inline constexpr int kSuccess = 42;
inline constexpr int kFileNotFound = 2;
inline constexpr int kAccessDenied = 5;
inline constexpr int kOutOfMemory = 8;
inline constexpr int kNoAssociation = 31;

// Opens a web or "mailto:" address with the program the desktop associates
// with it (freedesktop MIME associations), never through a shell.
int openUrl(const QString &url);

// Starts the first system-information tool found on PATH, without a shell.
int startSystemInformation();

} // namespace ShellLaunch
