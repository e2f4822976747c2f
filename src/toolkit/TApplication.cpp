// SPDX-License-Identifier: MIT
#include "toolkit/TApplication.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <dlfcn.h>

QString applicationTitle(const QString &programFilePath)
{
    const QString name = QFileInfo(programFilePath).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

namespace {

// Qt's German catalogue, read when Qt first asks for one of its texts: the
// main window shows none of them, and the catalogue's pages would otherwise
// count in the memory of every start. Qt may ask from any thread.
class CatalogueOnDemand final : public QTranslator
{
public:
    CatalogueOnDemand(QString directory, QObject *parent)
        : QTranslator(parent)
        , m_directory(std::move(directory))
    {
    }

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        // qtbase alone: the program uses no other Qt module with texts of its
        // own. A catalogue that cannot be read leaves Qt's English texts.
        std::call_once(m_read, [this] {
            std::ignore = m_catalogue.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                                           QStringLiteral("_"), m_directory);
        });
        return m_catalogue.translate(context, sourceText, disambiguation, n);
    }

private:
    const QString m_directory;
    mutable QTranslator m_catalogue;
    mutable std::once_flag m_read;
};

} // namespace

bool installQtTranslations(QCoreApplication &application)
{
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The catalogue Qt's search for German ends at.
    if (!QFileInfo::exists(directory + QStringLiteral("/qtbase_de.qm")))
        return false;
    // A new catalogue makes Qt ask it at once which way the language reads.
    // German reads left to right, as Qt assumes without a catalogue: keeping
    // the direction Qt has now spares that question its answer from the file.
    QGuiApplication::setLayoutDirection(QGuiApplication::layoutDirection());
    auto *translator = new CatalogueOnDemand(directory, &application);
    if (!QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

namespace {

// The value of an option Qt takes from the command line ("-platform xcb",
// also with two dashes), or null.
const char *optionValue(int argc, char *argv[], std::string_view option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == option)
            return argv[i + 1];
    }
    return nullptr;
}

bool isSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

// Asks the X server of the display through libxcb, as Qt's xcb plugin will,
// so the answer is the one Qt would get: the same parsing of the display
// name, the same sockets and authorisation. The library is loaded only for
// this question; without it we cannot tell, and leave the answer to Qt.
bool xServerAnswers(const char *display)
{
    void *xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return true;
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect && hasError && disconnect) {
        // Even a failed connection is an object to give back.
        void *connection = connect(display, nullptr);
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}

} // namespace

bool reportMissingDisplay(int argc, char *argv[])
{
    if (optionValue(argc, argv, "-platform") || isSet("QT_QPA_PLATFORM") || isSet("WAYLAND_DISPLAY"))
        return false;
    // Qt's xcb plugin takes "-display" before DISPLAY.
    const char *display = optionValue(argc, argv, "-display");
    if (!display)
        display = std::getenv("DISPLAY");
    std::string reason;
    if (!display || !*display)
        reason = "DISPLAY ist nicht gesetzt";
    else if (!xServerAnswers(display))
        reason = std::string("keine Verbindung zur Anzeige ") + display;
    else
        return false;
    std::fprintf(stderr, "rasterling: Keine grafische Anzeige gefunden (%s).\n", reason.c_str());
    return true;
}
