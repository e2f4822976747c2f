// SPDX-License-Identifier: MIT
// GIO first: its headers use names that Qt defines as macros.
#include <gio/gio.h>

#include "platform/ShellLaunch.h"

#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace ShellLaunch {

namespace {

struct ErrorFree
{
    void operator()(GError *error) const { g_error_free(error); }
};

int reasonCode(const GError &error)
{
    if (error.domain == G_IO_ERROR) {
        switch (error.code) {
        case G_IO_ERROR_NOT_FOUND:
            return kFileNotFound;
        case G_IO_ERROR_PERMISSION_DENIED:
            return kAccessDenied;
        case G_IO_ERROR_NO_SPACE:
            return kOutOfMemory;
        default:
            return kNoAssociation;
        }
    }
    if (error.domain == G_SPAWN_ERROR) {
        switch (error.code) {
        case G_SPAWN_ERROR_NOENT:
            return kFileNotFound;
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM:
            return kAccessDenied;
        case G_SPAWN_ERROR_NOMEM:
            return kOutOfMemory;
        default:
            return kNoAssociation;
        }
    }
    return kNoAssociation;
}

// The stand-ins for the old system-information program, most informative first.
constexpr const char *kSystemInformationTools[] = {"kinfocenter",          "hardinfo2",          "hardinfo",
                                                   "gnome-system-monitor", "mate-system-monitor", "xfce4-taskmanager",
                                                   "lxtask"};

} // namespace

int openUrl(const QString &url)
{
    GError *raw = nullptr;
    const QByteArray uri = url.toUtf8();
    const bool launched = g_app_info_launch_default_for_uri(uri.constData(), nullptr, &raw);
    const std::unique_ptr<GError, ErrorFree> error(raw);
    if (launched)
        return kSuccess;
    return error ? reasonCode(*error) : kNoAssociation;
}

int startSystemInformation()
{
    for (const char *tool : kSystemInformationTools) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return kSuccess;
    }
    return kFileNotFound;
}

} // namespace ShellLaunch
