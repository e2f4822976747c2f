// SPDX-License-Identifier: MIT
// GIO first: its headers use names that Qt defines as macros. Only its types
// and constants are used at build time; the library itself is loaded when the
// first link is opened, since most runs of the program never open one and
// GIO brings seven more libraries into the process.
#include <gio/gio.h>

#include "platform/ShellLaunch.h"

#include <QProcess>
#include <QStandardPaths>

#include <dlfcn.h>

#include <memory>

namespace ShellLaunch {

namespace {

// The few GIO and GLib functions a launch needs, from the loaded library.
struct Gio
{
    decltype(&g_app_info_launch_default_for_uri) launchDefaultForUri = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&g_io_error_quark) ioErrorQuark = nullptr;
    decltype(&g_spawn_error_quark) spawnErrorQuark = nullptr;
};

template<typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once and kept: GIO registers types and threads that must not go
// away again. Null where the library or one of its functions is missing.
const Gio *gio()
{
    static const std::unique_ptr<const Gio> loaded = []() -> std::unique_ptr<const Gio> {
        void *library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!library)
            return nullptr;
        auto functions = std::make_unique<Gio>();
        if (!resolve(library, "g_app_info_launch_default_for_uri", functions->launchDefaultForUri)
            || !resolve(library, "g_error_free", functions->errorFree)
            || !resolve(library, "g_io_error_quark", functions->ioErrorQuark)
            || !resolve(library, "g_spawn_error_quark", functions->spawnErrorQuark))
            return nullptr;
        return functions;
    }();
    return loaded.get();
}

struct ErrorFree
{
    void operator()(GError *error) const { gio()->errorFree(error); }
};

int reasonCode(const GError &error)
{
    if (error.domain == gio()->ioErrorQuark()) {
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
    if (error.domain == gio()->spawnErrorQuark()) {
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
    // Without GIO the desktop cannot be asked which program takes the address.
    if (!gio())
        return kNoAssociation;
    GError *raw = nullptr;
    const QByteArray uri = url.toUtf8();
    const bool launched = gio()->launchDefaultForUri(uri.constData(), nullptr, &raw);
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
