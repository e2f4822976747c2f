// SPDX-License-Identifier: MIT
#include "fileio/LargePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace LargePages {

void prefer(void *data, std::size_t size)
{
    constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t start = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (begin + size) & ~(kLargePage - 1);
    // Advice the system may decline: small pages then, as without it.
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

} // namespace LargePages
