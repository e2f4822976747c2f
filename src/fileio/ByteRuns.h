// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <vector>

// A file's bytes as runs of other byte arrays, one after the other: a run
// of bytes as read shares them, and only what is new (a changed line, an
// ending) is copied. A save after one change then writes the large file
// from the bytes as read and the one line that changed, and the check for
// changes by another program compares against the same runs; neither makes
// a copy of the whole file, which at the size limit costs a fresh buffer of
// 16 MiB and a page fault for each of its pages on every save.
class ByteRuns
{
public:
    ByteRuns() = default;
    // The whole of bytes as one run, shared.
    explicit ByteRuns(const QByteArray &bytes);

    // Bytes from..from + length of bytes, shared with it.
    void appendShared(const QByteArray &bytes, qsizetype from, qsizetype length);
    // A copy of bytes.
    void append(QByteArrayView bytes);

    // All runs together.
    qsizetype size() const { return m_size; }
    qsizetype runCount() const { return qsizetype(m_runs.size()); }
    QByteArrayView run(qsizetype index) const;
    // The bytes in one array: the shared one itself when a single run is all
    // of it, else a copy.
    QByteArray toByteArray() const;

private:
    struct Run
    {
        // Into m_shared, or into m_copied for -1.
        qsizetype array = -1;
        qsizetype from = 0;
        qsizetype length = 0;
    };
    void appendRun(qsizetype array, qsizetype from, qsizetype length);

    QList<QByteArray> m_shared;
    QByteArray m_copied;
    std::vector<Run> m_runs;
    qsizetype m_size = 0;
};
