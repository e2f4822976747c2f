// SPDX-License-Identifier: MIT
#include "fileio/ByteRuns.h"

ByteRuns::ByteRuns(const QByteArray &bytes) { appendShared(bytes, 0, bytes.size()); }

void ByteRuns::appendShared(const QByteArray &bytes, qsizetype from, qsizetype length)
{
    if (length <= 0)
        return;
    // A writer shares runs of one or two arrays, over and over.
    qsizetype array = m_shared.size() - 1;
    while (array >= 0 && !m_shared.at(array).isSharedWith(bytes))
        --array;
    if (array < 0) {
        m_shared.append(bytes);
        array = m_shared.size() - 1;
    }
    appendRun(array, from, length);
}

void ByteRuns::append(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const qsizetype from = m_copied.size();
    m_copied += bytes;
    appendRun(-1, from, bytes.size());
}

void ByteRuns::appendRun(qsizetype array, qsizetype from, qsizetype length)
{
    // Bytes that follow the last run where they are make it longer: a long
    // run stays one however many pieces it was appended in.
    if (!m_runs.empty() && m_runs.back().array == array && m_runs.back().from + m_runs.back().length == from)
        m_runs.back().length += length;
    else
        m_runs.push_back({array, from, length});
    m_size += length;
}

QByteArrayView ByteRuns::run(qsizetype index) const
{
    const Run &run = m_runs[std::size_t(index)];
    const QByteArray &array = run.array < 0 ? m_copied : m_shared.at(run.array);
    return QByteArrayView(array).sliced(run.from, run.length);
}

QByteArray ByteRuns::toByteArray() const
{
    if (m_runs.size() == 1) {
        const Run &only = m_runs.front();
        const QByteArray &array = only.array < 0 ? m_copied : m_shared.at(only.array);
        if (only.from == 0 && only.length == array.size())
            return array;
    }
    QByteArray bytes;
    bytes.reserve(m_size);
    for (qsizetype index = 0; index < runCount(); ++index)
        bytes += run(index);
    return bytes;
}
