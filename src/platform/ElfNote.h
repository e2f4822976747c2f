// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Finds a note in an ELF file's note sections and returns its descriptor.
// Plain C++ on purpose: it reads untrusted files, so every offset and size
// is checked against the file before it is used, and it is fuzzed on its own.
namespace ElfNote {

// Reads exactly into.size() bytes at offset; false when that is not possible.
using ReadAt = std::function<bool(std::uint64_t offset, std::span<std::byte> into)>;

// The largest descriptor accepted: far more than any version block needs,
// small enough that a hostile size cannot make us allocate much.
inline constexpr std::uint32_t kMaxDescriptorSize = 64 * 1024;

// The descriptor of the first note with this owner and type, or nothing when
// the file is no little-endian ELF file, has no such note, or is damaged.
// However many note sections the headers name, over whatever bytes, the notes
// walked span no more bytes than the file has.
std::optional<std::vector<std::byte>> find(std::uint64_t fileSize, const ReadAt &readAt, std::string_view owner,
                                           std::uint32_t type);

// The same on a file on disk.
std::optional<std::vector<std::byte>> findInFile(const char *path, std::string_view owner, std::uint32_t type);

} // namespace ElfNote
