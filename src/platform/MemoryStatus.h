// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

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

// The same from a meminfo file; when it cannot be opened or holds no
// MemTotal figure (an empty file), from the kernel's own figures instead.
// Apart for testing, as is the reading of its text (values in kB): nothing
// without a MemTotal figure, and a figure too large for 64 bits of bytes
// counts as the largest.
MemoryStatus memoryStatusFrom(const QString &meminfoPath);
std::optional<MemoryStatus> memoryStatusFromMeminfo(const QString &meminfo);
