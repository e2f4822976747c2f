// SPDX-License-Identifier: MIT
#include "sourcefile/DiskCopy.h"

#include "sourcefile/FileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// One mebibyte is read per pass, so the buffer stays bounded for a large file while every byte is
// still compared.
constexpr qint64 kChunk = 1 << 20;

} // namespace

bool DiskCopy::save(const QString &path, const QByteArray &bytes, QString *error)
{
    // The kept bytes are replaced only after the write succeeded, so a failed save keeps the
    // earlier content as the reference.
    if (!FileAccess::writeFile(path, bytes, error))
        return false;
    *this = DiskCopy(bytes);
    return true;
}

bool DiskCopy::differsFrom(const QString &path) const
{
    if (!m_known)
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != m_bytes.size())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QByteArray chunk(qMin(kChunk, qint64(m_bytes.size())), Qt::Uninitialized);
    for (qint64 offset = 0; offset < m_bytes.size();) {
        const qint64 wanted = qMin(kChunk, qint64(m_bytes.size()) - offset);
        // A short read means the file shrank after it was measured; a mismatch stops at the first
        // differing piece.
        if (file.read(chunk.data(), wanted) != wanted
            || std::memcmp(chunk.constData(), m_bytes.constData() + offset, std::size_t(wanted)) != 0)
            return true;
        offset += wanted;
    }
    // The file may have grown since it was measured.
    char more = 0;
    return file.read(&more, 1) != 0;
}
