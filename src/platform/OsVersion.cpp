// SPDX-License-Identifier: MIT
#include "platform/OsVersion.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

#include <sys/utsname.h>

using namespace Qt::StringLiterals;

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

namespace {

// The value of one key of an os-release text, unquoted; nothing when the key is missing.
std::optional<QString> osReleaseValue(const QString &osRelease, QStringView key)
{
    for (const QString &line : osRelease.split(u'\n')) {
        if (!line.startsWith(key) || line.size() == key.size() || line.at(key.size()) != u'=')
            continue;
        QString value = line.mid(key.size() + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

} // namespace

QString distributionNameFromOsRelease(const QString &osRelease)
{
    // NAME and VERSION_ID rather than PRETTY_NAME: the pretty name carries the
    // code name too ("Debian GNU/Linux 12 (bookworm)"), and with it the OS line
    // runs past the dialog's panel.
    const std::optional<QString> name = osReleaseValue(osRelease, u"NAME");
    if (!name || name->isEmpty())
        return osReleaseValue(osRelease, u"PRETTY_NAME").value_or(QString());
    const QString version = osReleaseValue(osRelease, u"VERSION_ID").value_or(QString());
    return version.isEmpty() ? *name : *name + u' ' + version;
}

OsVersionInfo GetVersionEx()
{
    utsname names{};
    OsVersionInfo info = versionFromKernelRelease(uname(&names) == 0 ? QString::fromLocal8Bit(names.release)
                                                                      : QString());
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            info.csdVersion = distributionNameFromOsRelease(QString::fromUtf8(file.readAll()));
            break;
        }
    }
    return info;
}

QString osDescription(const OsVersionInfo &version)
{
    const QString major = QString::number(version.majorVersion);
    const QString minor = QString::number(version.minorVersion);
    // The NT rows and ours: minor version, two blanks, the build, the service-pack text.
    const QString build = minor + u"  Build: "_s + QString::number(version.buildNumber);
    const QString buildTail = build + u" ("_s + version.csdVersion + u')';
    QString name, tail;
    switch (version.platformId) {
    case kPlatformWin32s:
        name = u"Win32s unter Windows 3.x"_s;
        break;
    case kPlatformWin32Windows:
        if (version.minorVersion == 0) {
            name = u"Windows 95 "_s + version.csdVersion + u' ';
            tail = u"00"_s;
        } else if (version.minorVersion == 10) {
            name = u"Windows 98 "_s;
            tail = u"10"_s;
        } else if (version.minorVersion == 90) {
            name = u"Windows ME "_s;
            tail = u"90"_s;
        }
        break;
    case kPlatformWin32NT:
        if (version.majorVersion == 4 || version.majorVersion == 5) {
            name = version.majorVersion == 4 ? u"Windows NT"_s : u"Windows 2000"_s;
            tail = buildTail;
        }
        break;
    case kPlatformLinux:
        name = u"Linux"_s;
        // Without a distribution's name (no os-release), empty brackets would only puzzle.
        tail = version.csdVersion.isEmpty() ? build : buildTail;
        break;
    default:
        break;
    }
    return name + u' ' + major + u'.' + tail;
}
