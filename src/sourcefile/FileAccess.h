// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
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

// The whole file, or nothing and a message when it is a folder, missing,
// not a regular file, larger than kMaxFileSize (checked before it is read)
// or unreadable.
std::optional<QByteArray> readBytes(const QString &path, QString *error);

// Replaces the file atomically: readers see the old file or the new one,
// never a part, and a failed save leaves the old file as it was. The
// permissions of an existing file are kept.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

// What a file held when it was read or saved, to tell later whether someone
// else has changed it since. It keeps those bytes themselves, shared with
// whoever else holds them (they were in memory anyway), so that taking it
// costs nothing and the later check is an exact comparison.
class DiskStamp
{
public:
    DiskStamp() = default;
    explicit DiskStamp(const QByteArray &bytes);

    // False for a stamp of nothing (a set never read or saved). Otherwise
    // true when the file is gone, unreadable, or holds other bytes; a new
    // modification time alone is no change.
    bool differsFrom(const QString &path) const;

private:
    std::optional<QByteArray> m_bytes;
};

} // namespace FileAccess
