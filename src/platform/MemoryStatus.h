// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// Physical and paging memory in bytes. Full 64-bit counts: a 32-bit count
// would cap today's machines at 4 GiB.
struct MemoryStatus
{
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availPageFile = 0;
};

// This machine's figures: total and available RAM, total and free swap.
MemoryStatus GlobalMemoryStatus();

// The same from the text of /proc/meminfo (values in kB); apart for testing.
MemoryStatus memoryStatusFromMeminfo(const QString &meminfo);
