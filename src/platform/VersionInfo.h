// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

// The program file's version block. The build embeds it in the ELF file as a
// note of its own (owner "Rasterling"): the fixed file-information record,
// thirteen little-endian 32-bit words, as below. The same values, with the
// string table, stand readable in the file's package note.
namespace VersionInfo {

struct FixedFileInfo
{
    std::uint32_t signature = 0;   // kSignature
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

inline constexpr char kNoteOwner[] = "Rasterling";
inline constexpr std::uint32_t kNoteType = 0x56455253;   // "VERS"
inline constexpr std::uint32_t kSignature = 0xFEEF04BD;
inline constexpr std::size_t kFixedFileInfoSize = 13 * 4;

// The size of the file's version block; 0 when it has none or cannot be read.
std::uint32_t GetFileVersionInfoSize(const QString &path);

// Reads the block into buffer, which must be as large as the size query
// said; false when the file or its block cannot be read.
bool GetFileVersionInfo(const QString &path, std::span<std::byte> buffer);

// Looks up a value of the block; only the root "\" (the fixed record) is
// known. False when the block holds no valid record.
bool VerQueryValue(std::span<const std::byte> block, QStringView subBlock, FixedFileInfo &info);

} // namespace VersionInfo
