// SPDX-License-Identifier: MIT
#include "platform/OsVersion.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/utsname.h>

OsVersionInfo versionFromKernelRelease(const QString &release)
{
    // Up to three dotted numbers at the start; what follows them is the vendor's.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = numbers.match(release);
    OsVersionInfo info;
    info.platformId = kPlatformLinux;
    info.majorVersion = match.captured(1).toUInt();
    info.minorVersion = match.captured(2).toUInt();
    info.buildNumber = match.captured(3).toUInt();
    return info;
}

QString prettyNameFromOsRelease(const QString &osRelease)
{
    for (const QString &line : osRelease.split(u'\n')) {
        if (!line.startsWith(u"PRETTY_NAME="))
            continue;
        QString value = line.mid(12).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

OsVersionInfo GetVersionEx()
{
    utsname names{};
    OsVersionInfo info = versionFromKernelRelease(uname(&names) == 0 ? QString::fromLocal8Bit(names.release)
                                                                      : QString());
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            info.csdVersion = prettyNameFromOsRelease(QString::fromUtf8(file.readAll()));
            break;
        }
    }
    return info;
}
