// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QCoreApplication;

// The name the desktop shows for the running program: the program file's
// name up to its first dot, every letter after the first in lower case.
QString applicationTitle(const QString &programFilePath);

// Call before the application object exists. When Qt would pick its default
// window system and that has no display to show on (DISPLAY unset, or no X
// server answers there), Qt aborts; this says so instead in one German line on
// standard error and returns true, and the program ends with status 1. A
// window system named with -platform or QT_QPA_PLATFORM, and a Wayland session
// (WAYLAND_DISPLAY), are left to Qt.
bool reportMissingDisplay(int argc, char *argv[]);

// Loads Qt's own German texts (Debian's qt6-translations-l10n) into the
// application, whatever language the desktop speaks: the file dialogs, the
// standard buttons, the line edit's menu and the names of keys in menus
// ("Strg+Umschalt+H", "Entf"). False where they are not installed; Qt then
// speaks English. The catalogue is read when Qt first asks for a text.
bool installQtTranslations(QCoreApplication &application);
