// SPDX-License-Identifier: MIT
#include "fileio/FileAccess.h"

#include "fileio/LargePages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace FileAccess {

namespace {

// Permissions with the set-user, set-group and sticky bits.
constexpr mode_t kModeBits = 07777;
// The file is compared piece by piece as it is read, so the check needs no
// second copy of a large file in memory.
constexpr qint64 kComparedPiece = 64 * 1024;
// Runs shorter than this are gathered and written together, so that a file
// of many changed lines costs no system call per line; longer ones are
// written from where they are.
constexpr qsizetype kGathered = 64 * 1024;

QString folderMessage(const QString &path) { return u"„%1“ ist ein Ordner."_s.arg(displayName(path)); }

QString cannotSave(const QString &path, const QString &why)
{
    return u"„%1“ kann nicht gespeichert werden: %2"_s.arg(displayName(path), why);
}

QString cannotRead(const QString &path, const QString &why)
{
    return u"„%1“ kann nicht gelesen werden: %2"_s.arg(displayName(path), why);
}

// The reasons people meet when saving and reading files, and a few more
// that pipes and devices give.
const std::pair<int, QStringView> kReasons[] = {
    {ENOSPC, u"Auf dem Datenträger ist kein Platz mehr frei."},
    {EDQUOT, u"Das Speicherkontingent (Quota) ist ausgeschöpft."},
    {EFBIG, u"Die Datei würde größer, als erlaubt ist."},
    {EACCES, u"Die Berechtigung fehlt."},
    {EPERM, u"Der Vorgang ist nicht erlaubt."},
    {EROFS, u"Das Dateisystem ist nur zum Lesen eingehängt."},
    {ENOENT, u"Die Datei oder ihren Ordner gibt es nicht."},
    {ENOTDIR, u"Ein Teil des Pfades ist kein Ordner."},
    {EISDIR, u"Das ist ein Ordner."},
    {EEXIST, u"Die Datei gibt es schon."},
    {ENAMETOOLONG, u"Der Name ist zu lang."},
    {ELOOP, u"Zu viele symbolische Verknüpfungen hintereinander (vielleicht ein Kreis)."},
    {EIO, u"Ein- oder Ausgabefehler des Datenträgers."},
    {ETXTBSY, u"Die Datei wird gerade als Programm ausgeführt."},
    {EBUSY, u"Die Datei oder das Gerät ist belegt."},
    {EMFILE, u"Zu viele offene Dateien."},
    {ENFILE, u"Zu viele offene Dateien im System."},
    {ENOMEM, u"Nicht genug Arbeitsspeicher."},
    {EPIPE, u"Der Empfänger liest nicht mehr (die Pipe ist geschlossen)."},
    {ENXIO, u"Kein Empfänger: Das Gerät fehlt oder niemand nimmt die Daten an."},
    {ENODEV, u"Das Gerät gibt es nicht."},
    {EINVAL, u"Das Ziel unterstützt diesen Vorgang nicht."},
    {EAGAIN, u"Das Ziel nimmt gerade nichts an."},
    {EXDEV, u"Die Orte liegen auf verschiedenen Dateisystemen."},
    {ESTALE, u"Die Datei auf dem Netzlaufwerk ist nicht mehr gültig."},
};

// A name that came in bytes that are not UTF-8 holds U+FFFD where they
// were: handed to the system it would be another name, a file that is not
// there or, when saving, a new file beside the one meant.
std::optional<QString> nameProblem(const QString &path)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return u"Der Name enthält Bytes, die kein gültiges UTF-8 sind (hier als „\uFFFD“ gezeigt); bitte die "
           "Datei umbenennen."_s;
}

// A pipe, a device or a socket is no file to replace: the bytes go into it,
// as cp writes them, and the node stays what it is.
bool writeInto(const QString &path, const ByteRuns &bytes, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = cannotSave(path, reason(errno));
        return false;
    }
    int failure = writeAll(fd, bytes);
    // After EINTR the descriptor is closed all the same on Linux.
    if (::close(fd) != 0 && failure == 0 && errno != EINTR)
        failure = errno;
    if (failure != 0)
        *error = cannotSave(path, reason(failure));
    return failure == 0;
}

// Replaces a regular file with the given mode, or makes a new one (no mode).
bool replace(const QString &path, const ByteRuns &bytes, std::optional<mode_t> mode, QString *error)
{
    const auto failed = [&](const QString &why) {
        *error = cannotSave(path, why);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(reason(errno));
    // QSaveFile copies the permissions QFileInfo reports, and for root those
    // say "writable by its user", which it turns into the owner's write bit:
    // 0464 would come back as 0664. The mode as the file has it, exactly.
    if (mode && ::fchmod(file.handle(), *mode) != 0) {
        const int failure = errno;
        file.cancelWriting();
        return failed(reason(failure));
    }
    // Through the descriptor, not QSaveFile's buffer: on Qt 6.4 commit() does
    // not see a failed final flush of that buffer and puts the short file in
    // the old one's place.
    int failure = writeAll(file.handle(), bytes);
    // On the disk before the rename: after a crash the name must hold the
    // old bytes or the new ones, not an empty file.
    if (failure == 0 && ::fsync(file.handle()) != 0)
        failure = errno;
    if (failure != 0) {
        // The temporary file goes with the QSaveFile.
        file.cancelWriting();
        return failed(reason(failure));
    }
    // Qt removes the temporary file itself when the rename fails, and with
    // it the errno that said why.
    if (!file.commit())
        return failed(u"Die neue Datei ließ sich nicht an die Stelle der alten setzen."_s);
    return true;
}

} // namespace

QString displayName(const QString &path) { return QDir::toNativeSeparators(path); }

QString reason(int errnum)
{
    for (const auto &[number, text] : kReasons) {
        if (number == errnum)
            return text.toString();
    }
    return u"Unbekannter Systemfehler (Nummer %1)."_s.arg(errnum);
}

std::optional<QByteArray> readBytes(const QString &path, QString *error)
{
    const auto failed = [&](const QString &message) {
        *error = message;
        return std::nullopt;
    };
    const QString name = displayName(path);
    if (const auto problem = nameProblem(path))
        return failed(cannotRead(path, *problem));
    const QFileInfo info(path);
    if (!info.exists())
        return failed(cannotRead(path, u"Die Datei gibt es nicht."_s));
    if (info.isDir())
        return failed(folderMessage(path));
    // A device or a pipe could go on for ever.
    if (!info.isFile())
        return failed(u"„%1“ ist keine gewöhnliche Datei."_s.arg(name));
    const QString tooLarge = u"„%1“ ist größer als 16 MiB."_s.arg(name);
    if (info.size() > kMaxFileSize)
        return failed(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(cannotRead(path, reason(errno)));
    // A buffer of the size measured, not of the limit: what the check for
    // changes by another program keeps is no larger than the file. The file
    // may have grown since it was measured: the rest is read too, up to one
    // byte over the limit, which tells.
    QByteArray bytes(info.size() + 1, Qt::Uninitialized);
    // Written to its end: the large pages take no more than the file.
    LargePages::prefer(bytes.data(), std::size_t(bytes.size()));
    const qint64 got = file.read(bytes.data(), bytes.size());
    bytes.resize(std::max<qint64>(got, 0));
    if (bytes.size() > info.size() && file.error() == QFileDevice::NoError)
        bytes += file.read(kMaxFileSize + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError)
        return failed(cannotRead(path, reason(errno)));
    if (bytes.size() > kMaxFileSize)
        return failed(tooLarge);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeFile(path, ByteRuns(bytes), error);
}

bool writeFile(const QString &path, const ByteRuns &bytes, QString *error)
{
    if (const auto problem = nameProblem(path)) {
        *error = cannotSave(path, *problem);
        return false;
    }
    // What the name leads to, through any symbolic links.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno != ENOENT) {
            *error = cannotSave(path, reason(errno));
            return false;
        }
        return replace(path, bytes, std::nullopt, error);
    }
    if (S_ISDIR(status.st_mode)) {
        *error = folderMessage(path);
        return false;
    }
    if (!S_ISREG(status.st_mode))
        return writeInto(path, bytes, error);
    // A file nobody may write is kept as it is, by root too, who could
    // replace it; and one this user may not write is not replaced either.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        *error = cannotSave(path, u"Die Datei ist schreibgeschützt."_s);
        return false;
    }
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0) {
        *error = cannotSave(path, reason(errno));
        return false;
    }
    return replace(path, bytes, status.st_mode & kModeBits, error);
}

bool sameFile(const QString &one, const QString &other)
{
    struct stat first = {};
    struct stat second = {};
    return ::stat(QFile::encodeName(one).constData(), &first) == 0
        && ::stat(QFile::encodeName(other).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

int writeAll(int fd, QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, size_t(bytes.size() - written));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A regular file or a device that takes nothing and says nothing.
        if (count == 0)
            return EIO;
        written += count;
    }
    return 0;
}

int writeAll(int fd, const ByteRuns &bytes)
{
    std::vector<char> gathered;
    gathered.reserve(std::size_t(std::min(kGathered, bytes.size())));
    const auto writeGathered = [&] {
        const int failure = writeAll(fd, QByteArrayView(gathered.data(), qsizetype(gathered.size())));
        gathered.clear();
        return failure;
    };
    for (qsizetype index = 0; index < bytes.runCount(); ++index) {
        const QByteArrayView run = bytes.run(index);
        if (qsizetype(gathered.size()) + run.size() > kGathered) {
            if (const int failure = writeGathered())
                return failure;
        }
        if (run.size() >= kGathered) {
            if (const int failure = writeAll(fd, run))
                return failure;
        } else {
            gathered.insert(gathered.end(), run.begin(), run.end());
        }
    }
    return writeGathered();
}

DiskStamp::DiskStamp(const ByteRuns &bytes)
    : m_bytes(bytes)
{
}

bool DiskStamp::differsFrom(const QString &path) const
{
    if (!m_bytes)
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != m_bytes->size())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return true;
    QByteArray piece(kComparedPiece, Qt::Uninitialized);
    // Where the comparison stands in the runs.
    qsizetype run = 0;
    qsizetype inRun = 0;
    qsizetype compared = 0;
    while (compared < m_bytes->size()) {
        const qint64 got = file.read(piece.data(), std::min(kComparedPiece, m_bytes->size() - compared));
        if (got <= 0)
            return true;
        QByteArrayView read(piece.constData(), got);
        while (!read.isEmpty()) {
            const QByteArrayView held = m_bytes->run(run).sliced(inRun);
            const qsizetype length = std::min(read.size(), held.size());
            if (read.first(length) != held.first(length))
                return true;
            read = read.sliced(length);
            inRun += length;
            if (length == held.size()) {
                ++run;
                inRun = 0;
            }
        }
        compared += got;
    }
    // The file may have grown since it was measured.
    char beyond = 0;
    return file.read(&beyond, 1) != 0;
}

} // namespace FileAccess
