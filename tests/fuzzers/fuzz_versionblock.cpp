// SPDX-License-Identifier: MIT
// libFuzzer target for the ELF note reader behind the version block. The
// reader must check every offset before it reads: a read outside the input
// is a fault here, not a failed read.
#include "platform/ElfNote.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ElfNote::ReadAt readAt = [data, size](std::uint64_t offset, std::span<std::byte> into) {
        if (offset > size || into.size() > size - offset)
            __builtin_trap();
        std::memcpy(into.data(), data + offset, into.size());
        return true;
    };
    const auto descriptor = ElfNote::find(size, readAt, "Rasterling", 0x56455253);
    if (descriptor && descriptor->size() > ElfNote::kMaxDescriptorSize)
        __builtin_trap();
    return 0;
}
