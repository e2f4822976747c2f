// SPDX-License-Identifier: MIT
#include "sourcefile/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
// As deep as QSaveFile follows symbolic links.
constexpr int kMostLinks = 128;
// A new file's mode before the umask, as for any file a program makes.
constexpr mode_t kNewFileMode = 0666;
// Names for the new file beside the old one: six letters or digits, tried
// until one is free.
constexpr quint32 kNameRange = 36U * 36 * 36 * 36 * 36 * 36;
constexpr int kNameBase = 36;
constexpr int kNameAttempts = 100;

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

// The file a save replaces: where the path's symbolic links lead, so that a
// link stays a link and the file behind it gets the new bytes (a link that
// leads nowhere yet makes the file it names).
QString linkTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < kMostLinks && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// Calls make(name), which gives -1 and errno when it fails, with new names
// beside target ("zeichen.asm.k3x9q2") until one is not taken: 0, or the
// errno it failed with.
template<typename Make>
int besideTarget(const QByteArray &target, QByteArray *name, Make make)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *name = target + '.' + QByteArray::number(QRandomGenerator::global()->bounded(kNameRange), kNameBase);
        if (make(*name) >= 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Replaces a regular file with the given mode, or makes a new one (no mode):
// the new bytes go into a file of their own in the same folder, are on the
// disk, and only then take the old file's name in one rename. Done here
// rather than with QSaveFile, which syncs the file once more and ignores how
// that went: a second sync costs a second flush of the disk's cache, and a
// sync that can fail unseen is no sync to rely on.
bool replace(const QString &path, const ByteRuns &bytes, std::optional<mode_t> mode, QString *error)
{
    const QString replaced = linkTarget(path);
    const QByteArray target = QFile::encodeName(replaced);
    const QByteArray folder = QFile::encodeName(QFileInfo(replaced).absolutePath());
    // Unnamed until it is whole, where the file system can: a crash while
    // writing leaves nothing behind. Both ways, a new file's mode is what
    // the umask leaves of 0666, as for any new file.
    QByteArray name;
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    const bool unnamed = fd >= 0;
    int failure = unnamed ? 0 : errno;
    if (!unnamed && (failure == EOPNOTSUPP || failure == EISDIR || failure == EINVAL)) {
        failure = besideTarget(target, &name, [&fd](const QByteArray &candidate) {
            fd = ::open(candidate.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kNewFileMode);
            return fd;
        });
    }
    if (fd < 0) {
        *error = cannotSave(path, reason(failure));
        return false;
    }
    // Whether name is a file on the disk now, to be removed if the save fails.
    bool named = !unnamed;
    // Exactly the old file's mode: 0464 stays 0464, for root too.
    if (mode && ::fchmod(fd, *mode) != 0)
        failure = errno;
    if (failure == 0)
        failure = writeAll(fd, bytes);
    // On the disk before the rename: after a crash the name must hold the
    // old bytes or the new ones, not an empty file.
    if (failure == 0 && ::fdatasync(fd) != 0)
        failure = errno;
    bool notPlaced = false;
    if (failure == 0 && unnamed) {
        // An unnamed file gets a name by a link through /proc, as QSaveFile
        // does it; a link cannot take the old file's place, a rename can.
        const QByteArray handle = "/proc/self/fd/" + QByteArray::number(fd);
        notPlaced = besideTarget(target, &name, [&handle](const QByteArray &candidate) {
            return ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW);
        }) != 0;
        named = !notPlaced;
    }
    // After EINTR the descriptor is closed all the same on Linux.
    if (::close(fd) != 0 && failure == 0 && errno != EINTR)
        failure = errno;
    if (failure == 0 && !notPlaced && ::rename(name.constData(), target.constData()) != 0)
        notPlaced = true;
    if ((failure != 0 || notPlaced) && named)
        ::unlink(name.constData());
    if (failure != 0) {
        *error = cannotSave(path, reason(failure));
        return false;
    }
    if (notPlaced) {
        *error = cannotSave(path, u"Die neue Datei ließ sich nicht an die Stelle der alten setzen."_s);
        return false;
    }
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
    QByteArray bytes = file.read(info.size() + 1);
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
