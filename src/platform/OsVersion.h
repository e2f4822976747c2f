// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The operating system's version record, as the information dialog reads it.
struct OsVersionInfo
{
    std::uint32_t platformId = 0;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    QString csdVersion;   // the service-pack text; on Linux the distribution's name
};

// Platform ids: the three of the Windows family, and ours for Linux.
inline constexpr std::uint32_t kPlatformWin32s = 0;
inline constexpr std::uint32_t kPlatformWin32Windows = 1;
inline constexpr std::uint32_t kPlatformWin32NT = 2;
inline constexpr std::uint32_t kPlatformLinux = 0x4C58;   // "LX"

// This system's record: the kernel's version from uname (major, minor and
// patch level as the build) and the distribution's short name.
OsVersionInfo GetVersionEx();

// The pieces of it, apart for testing: "6.1.0-18-amd64" gives 6, 1, 0; the
// NAME and VERSION_ID of an os-release text, unquoted ("Debian GNU/Linux 12"),
// its PRETTY_NAME when it has no NAME, or empty.
OsVersionInfo versionFromKernelRelease(const QString &release);
QString distributionNameFromOsRelease(const QString &osRelease);

// The operating system as the information dialog names it, from its version
// record.
QString osDescription(const OsVersionInfo &version);
