// SPDX-License-Identifier: MIT
#include "platform/MemoryStatus.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include <sys/sysinfo.h>

namespace {

constexpr std::uint64_t kMostBytes = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kBytesPerKilobyte = 1024;

// A meminfo figure in kB as bytes, or nothing when it is no figure. One too
// large for 64 bits stays at the largest count: wrapped, it would show as a
// small machine.
std::optional<std::uint64_t> bytesOfFigure(const QString &figure)
{
    if (figure.isEmpty() || !std::all_of(figure.begin(), figure.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool fits = false;
    const qulonglong kilobytes = figure.toULongLong(&fits);
    if (!fits || kilobytes > kMostBytes / kBytesPerKilobyte)
        return kMostBytes;
    return kilobytes * kBytesPerKilobyte;
}

} // namespace

std::optional<MemoryStatus> memoryStatusFromMeminfo(const QString &meminfo)
{
    MemoryStatus status;
    bool hasTotal = false;
    for (const QString &line : meminfo.split(u'\n')) {
        const QString key = line.section(u':', 0, 0);
        const std::optional<std::uint64_t> bytes = bytesOfFigure(line.section(u':', 1).trimmed().section(u' ', 0, 0));
        if (!bytes)
            continue;
        if (key == u"MemTotal") {
            status.totalPhys = *bytes;
            hasTotal = true;
        } else if (key == u"MemAvailable") {
            status.availPhys = *bytes;
        } else if (key == u"SwapTotal") {
            status.totalPageFile = *bytes;
        } else if (key == u"SwapFree") {
            status.availPageFile = *bytes;
        }
    }
    if (!hasTotal)
        return std::nullopt;
    return status;
}

MemoryStatus memoryStatusFrom(const QString &meminfoPath)
{
    QFile meminfo(meminfoPath);
    if (meminfo.open(QIODevice::ReadOnly)) {
        if (const auto status = memoryStatusFromMeminfo(QString::fromLatin1(meminfo.readAll())))
            return *status;
    }
    // Without a readable meminfo: the kernel's own figures, with free RAM for available.
    struct sysinfo info{};
    if (sysinfo(&info) != 0)
        return {};
    const std::uint64_t unit = info.mem_unit;
    return {info.totalram * unit, info.freeram * unit, info.totalswap * unit, info.freeswap * unit};
}

MemoryStatus GlobalMemoryStatus() { return memoryStatusFrom(QStringLiteral("/proc/meminfo")); }
