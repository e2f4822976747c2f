// SPDX-License-Identifier: MIT
#include "sourcefile/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace FileAccess {

namespace {

// The file is compared piece by piece as it is read, so the check needs no
// second copy of a large file in memory.
constexpr qint64 kComparedPiece = 64 * 1024;

QString folderMessage(const QString &path) { return u"„%1“ ist ein Ordner."_s.arg(displayName(path)); }

} // namespace

QString displayName(const QString &path) { return QDir::toNativeSeparators(path); }

std::optional<QByteArray> readBytes(const QString &path, QString *error)
{
    const auto failed = [&](const QString &message) {
        *error = message;
        return std::nullopt;
    };
    const QString name = displayName(path);
    const QFileInfo info(path);
    if (!info.exists())
        return failed(u"„%1“ kann nicht gelesen werden: Die Datei gibt es nicht."_s.arg(name));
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
        return failed(u"„%1“ kann nicht gelesen werden: %2"_s.arg(name, file.errorString()));
    // A buffer of the size measured, not of the limit: what the check for
    // changes by another program keeps is no larger than the file. The file
    // may have grown since it was measured: the rest is read too, up to one
    // byte over the limit, which tells.
    QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size() && file.error() == QFileDevice::NoError)
        bytes += file.read(kMaxFileSize + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError)
        return failed(u"„%1“ kann nicht gelesen werden: %2"_s.arg(name, file.errorString()));
    if (bytes.size() > kMaxFileSize)
        return failed(tooLarge);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString name = displayName(path);
    if (QFileInfo(path).isDir()) {
        *error = folderMessage(path);
        return false;
    }
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        *error = u"„%1“ kann nicht gespeichert werden: %2"_s.arg(name, file.errorString());
        file.cancelWriting();
    }
    return written;
}

DiskStamp::DiskStamp(const QByteArray &bytes)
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
    qsizetype compared = 0;
    while (compared < m_bytes->size()) {
        const qint64 got = file.read(piece.data(), std::min(kComparedPiece, m_bytes->size() - compared));
        if (got <= 0 || QByteArrayView(piece.constData(), got) != QByteArrayView(*m_bytes).sliced(compared, got))
            return true;
        compared += got;
    }
    // The file may have grown since it was measured.
    char beyond = 0;
    return file.read(&beyond, 1) != 0;
}

} // namespace FileAccess
