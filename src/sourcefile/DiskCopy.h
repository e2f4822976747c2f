// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// What a file held when it was read or last saved, to tell later whether
// another program has changed it since. The sources keep the bytes they
// read anyway, so the copy costs nothing at opening, and comparing them
// with the file is exact.
class DiskCopy
{
public:
    DiskCopy() = default;
    explicit DiskCopy(const QByteArray &bytes) : m_bytes(bytes), m_known(true) {}

    // Writes bytes to path atomically (FileAccess::writeFile) and, where
    // that succeeds, keeps them as what the file holds.
    bool save(const QString &path, const QByteArray &bytes, QString *error);

    // False for a copy of nothing (never read from or saved to a file).
    // Otherwise true when the file is gone, unreadable or holds other bytes;
    // a new modification time alone is no change.
    bool differsFrom(const QString &path) const;

private:
    QByteArray m_bytes;
    bool m_known = false;
};
