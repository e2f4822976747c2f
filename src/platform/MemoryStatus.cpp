// SPDX-License-Identifier: MIT
#include "platform/MemoryStatus.h"

#include <QFile>

#include <sys/sysinfo.h>

MemoryStatus memoryStatusFromMeminfo(const QString &meminfo)
{
    MemoryStatus status;
    for (const QString &line : meminfo.split(u'\n')) {
        const QString key = line.section(u':', 0, 0);
        const std::uint64_t bytes = line.section(u':', 1).trimmed().section(u' ', 0, 0).toULongLong() * 1024;
        if (key == u"MemTotal")
            status.totalPhys = bytes;
        else if (key == u"MemAvailable")
            status.availPhys = bytes;
        else if (key == u"SwapTotal")
            status.totalPageFile = bytes;
        else if (key == u"SwapFree")
            status.availPageFile = bytes;
    }
    return status;
}

MemoryStatus GlobalMemoryStatus()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly))
        return memoryStatusFromMeminfo(QString::fromLatin1(meminfo.readAll()));
    // Without /proc: the kernel's own figures, with free RAM for available.
    struct sysinfo info{};
    if (sysinfo(&info) != 0)
        return {};
    const std::uint64_t unit = info.mem_unit;
    return {info.totalram * unit, info.freeram * unit, info.totalswap * unit, info.freeswap * unit};
}
