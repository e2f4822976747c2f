// SPDX-License-Identifier: MIT
#pragma once

#include "fileio/ByteRuns.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Reading and saving a character set file on disk, with the German messages
// the user sees when that fails.
namespace FileAccess {

// Far above any font source; a larger file is surely something else and
// would only make the editor slow.
inline constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The path as the messages name it.
QString displayName(const QString &path);

// Why a system call failed, in German, for the errno it left: the one place
// that turns the system's reasons into words, for reading and writing alike
// (the C library's and Qt's own texts are English).
QString reason(int errnum);

// The whole file, or nothing and a message when it is a folder, missing,
// not a regular file, larger than kMaxFileSize (checked before it is read)
// or unreadable. A name that was not UTF-8 (U+FFFD in the path) is refused
// for reading and writing: the system would be handed another name.
std::optional<QByteArray> readBytes(const QString &path, QString *error);

// Replaces a regular file atomically: readers see the old file or the new
// one, never a part, and a failed save leaves the old file as it was, with
// no temporary file beside it. Every write is checked and the new bytes are
// on the disk before they take the old file's place. The mode of an existing
// file is kept as it is; a file without write permission is refused, not
// replaced. A named pipe, a device or a socket is written into as it is,
// never replaced. The message names the file and the reason.
bool writeFile(const QString &path, const ByteRuns &bytes, QString *error);
bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

// Whether the two paths lead to one file, through symbolic links, hard
// links and any spelling: the same device and inode. False when either is
// missing.
bool sameFile(const QString &one, const QString &other);

// Every byte of bytes into the open descriptor fd, each write checked and
// continued after a signal: 0, or the errno of the failure.
int writeAll(int fd, QByteArrayView bytes);
int writeAll(int fd, const ByteRuns &bytes);

// What a file held when it was read or saved, to tell later whether someone
// else has changed it since. It keeps those bytes themselves, shared with
// whoever else holds them (they were in memory anyway, as read or as the
// runs a save wrote), so that taking it costs nothing and the later check
// is an exact comparison.
class DiskStamp
{
public:
    DiskStamp() = default;
    explicit DiskStamp(const ByteRuns &bytes);

    // False for a stamp of nothing (a set never read or saved). Otherwise
    // true when the file is gone, unreadable, or holds other bytes; a new
    // modification time alone is no change.
    bool differsFrom(const QString &path) const;

private:
    std::optional<ByteRuns> m_bytes;
};

} // namespace FileAccess
