// SPDX-License-Identifier: MIT
#include "platform/VersionInfo.h"

#include "platform/ElfNote.h"

#include <QFile>

#include <algorithm>

namespace VersionInfo {

namespace {

// Opens and searches the file again on every call, so the size query and the read each scan it
// once. QFile::encodeName turns the path into the local 8-bit file name.
std::optional<std::vector<std::byte>> readBlock(const QString &path)
{
    return ElfNote::findInFile(QFile::encodeName(path).constData(), kNoteOwner, kNoteType);
}

// Builds the word from four bytes, lowest first: bytes BD 04 EF FE give 0xFEEF04BD. The caller
// must hold at least index * 4 + 4 bytes.
std::uint32_t wordAt(std::span<const std::byte> bytes, std::size_t index)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(bytes[index * 4 + i]) << (8 * i);
    return value;
}

} // namespace

std::uint32_t GetFileVersionInfoSize(const QString &path)
{
    const auto block = readBlock(path);
    return block ? std::uint32_t(block->size()) : 0;
}

bool GetFileVersionInfo(const QString &path, std::span<std::byte> buffer)
{
    const auto block = readBlock(path);
    // The buffer must match the block exactly; a larger one fails too.
    if (!block || block->size() != buffer.size())
        return false;
    std::copy(block->begin(), block->end(), buffer.begin());
    return true;
}

bool VerQueryValue(std::span<const std::byte> block, QStringView subBlock, FixedFileInfo &info)
{
    // The size test comes before the signature, so word 0 is read only once all thirteen words are
    // known to be there.
    if (subBlock != u"\\" || block.size() < kFixedFileInfoSize || wordAt(block, 0) != kSignature)
        return false;
    info = {wordAt(block, 0),  wordAt(block, 1),  wordAt(block, 2), wordAt(block, 3),  wordAt(block, 4),
            wordAt(block, 5),  wordAt(block, 6),  wordAt(block, 7), wordAt(block, 8),  wordAt(block, 9),
            wordAt(block, 10), wordAt(block, 11), wordAt(block, 12)};
    return true;
}

} // namespace VersionInfo
