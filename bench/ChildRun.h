// SPDX-License-Identifier: MIT
#pragma once

// Benchmarks that measure in a fresh process (a peak of memory is the
// process's own), or whose case may take far too long or too much memory,
// start their own program again with the case as its arguments. The child
// is held to a memory and a time limit, so that a case that goes wrong shows
// as such in the table instead of taking the machine down.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

namespace ChildRun {

constexpr rlim_t kMemoryLimit = rlim_t(4) << 30;
constexpr int kTimeLimitSeconds = 180;
// The exit status of a child that ran out of its memory.
constexpr int kOutOfMemory = 3;

struct Outcome
{
    std::optional<QByteArray> output;   // standard output when the child succeeded
    QString failure;                     // otherwise why not, for the table
};

// In the child: runs work under the memory limit and exits with its status;
// running out of memory ends it with kOutOfMemory.
template<typename Work>
int limited(Work work)
{
    const rlimit limit{kMemoryLimit, kMemoryLimit};
    setrlimit(RLIMIT_DATA, &limit);
    try {
        return work();
    } catch (const std::bad_alloc &) {
        std::fflush(stdout);
        std::_Exit(kOutOfMemory);
    }
}

// In the child: the peak resident memory of this program since it started,
// in KiB. Not the getrusage() figure: that keeps the peak of the process
// the child was forked from, a parent that may hold large files itself.
inline long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.sliced(6).trimmed().split(' ').constFirst().toLong();
    }
    qFatal("no VmHWM");
}

// In the parent: this program started again with arguments.
inline Outcome run(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted())
        qFatal("the benchmark's child process did not start");
    if (!child.waitForFinished(kTimeLimitSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        return {std::nullopt, QStringLiteral("over %1 s").arg(kTimeLimitSeconds)};
    }
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == kOutOfMemory)
        return {std::nullopt, QStringLiteral("over %1 GiB").arg(kMemoryLimit >> 30)};
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {std::nullopt, QStringLiteral("failed")};
    return {child.readAllStandardOutput(), {}};
}

} // namespace ChildRun
