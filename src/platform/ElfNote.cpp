// SPDX-License-Identifier: MIT
#include "platform/ElfNote.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ElfNote {

namespace {

constexpr std::uint32_t kSectionTypeNote = 7;
constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;

// The parts of an ELF header and a section header we look at, for both widths.
struct Layout
{
    std::uint64_t headerSize;
    std::uint64_t shoffAt, shentsizeAt, shnumAt;   // fields of the file header
    std::uint64_t sectionHeaderSize;
    std::uint64_t typeAt, offsetAt, sizeAt;        // fields of a section header
    std::uint64_t wordSize;                         // of offsets and sizes
};

constexpr Layout kElf32{52, 32, 46, 48, 40, 4, 16, 20, 4};
constexpr Layout kElf64{64, 40, 58, 60, 64, 4, 24, 32, 8};

std::uint64_t readLittle(std::span<const std::byte> bytes, std::uint64_t at, std::uint64_t width)
{
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < width; ++i)
        value |= std::uint64_t(bytes[at + i]) << (8 * i);
    return value;
}

// true when [offset, offset + size) lies inside a file of fileSize bytes.
bool inside(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize)
{
    return offset <= fileSize && size <= fileSize - offset;
}

std::uint64_t alignedTo4(std::uint64_t n) { return (n + 3) & ~std::uint64_t(3); }

constexpr std::uint64_t kNoteHeaderSize = 12;

// Walks the notes of one note section, taking each note's bytes off the
// budget; stops when the budget is spent.
std::optional<std::vector<std::byte>> findInSection(std::uint64_t offset, std::uint64_t size, const ReadAt &readAt,
                                                    std::string_view owner, std::uint32_t type,
                                                    std::uint64_t &budget)
{
    std::uint64_t at = 0;
    while (size - at >= kNoteHeaderSize) {
        if (budget < kNoteHeaderSize)
            return std::nullopt;
        budget -= kNoteHeaderSize;
        std::array<std::byte, kNoteHeaderSize> header{};
        if (!readAt(offset + at, header))
            return std::nullopt;
        const std::uint64_t nameSize = readLittle(header, 0, 4);
        const std::uint64_t descSize = readLittle(header, 4, 4);
        const auto noteType = std::uint32_t(readLittle(header, 8, 4));
        at += kNoteHeaderSize;
        const std::uint64_t nameSpan = alignedTo4(nameSize);
        const std::uint64_t descSpan = alignedTo4(descSize);
        if (nameSpan > size - at || descSpan > size - at - nameSpan)
            return std::nullopt;

        // The owner is stored with its terminating NUL.
        if (noteType == type && nameSize == owner.size() + 1 && descSize <= kMaxDescriptorSize) {
            std::vector<std::byte> name(nameSize);
            if (!readAt(offset + at, name))
                return std::nullopt;
            if (std::memcmp(name.data(), owner.data(), owner.size()) == 0 && name.back() == std::byte{0}) {
                std::vector<std::byte> descriptor(descSize);
                if (!readAt(offset + at + nameSpan, descriptor))
                    return std::nullopt;
                return descriptor;
            }
        }
        at += nameSpan + descSpan;
        budget -= std::min(budget, nameSpan + descSpan);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::byte>> find(std::uint64_t fileSize, const ReadAt &readAt, std::string_view owner,
                                           std::uint32_t type)
{
    std::array<std::byte, 64> ident{};
    if (!inside(0, 16, fileSize) || !readAt(0, std::span(ident).first(16)))
        return std::nullopt;
    if (std::memcmp(ident.data(), "\x7f" "ELF", 4) != 0 || std::uint8_t(ident[5]) != kLittleEndian)
        return std::nullopt;
    const std::uint8_t elfClass = std::uint8_t(ident[4]);
    if (elfClass != kClass32 && elfClass != kClass64)
        return std::nullopt;
    const Layout &layout = elfClass == kClass64 ? kElf64 : kElf32;

    std::span<std::byte> header = std::span(ident).first(layout.headerSize);
    if (!inside(0, layout.headerSize, fileSize) || !readAt(0, header))
        return std::nullopt;
    const std::uint64_t tableOffset = readLittle(header, layout.shoffAt, layout.wordSize);
    const std::uint64_t entrySize = readLittle(header, layout.shentsizeAt, 2);
    const std::uint64_t count = readLittle(header, layout.shnumAt, 2);
    if (entrySize < layout.sectionHeaderSize || !inside(tableOffset, entrySize * count, fileSize))
        return std::nullopt;

    // A sound file's note sections do not overlap, so together they span no
    // more than the file. A damaged or hostile one may point any number of
    // section headers at the same bytes: walking each in full made the work
    // grow with their number times their size. So the walk covers at most as
    // many bytes as the file has, whatever the headers say.
    std::uint64_t budget = fileSize;
    std::vector<std::byte> section(layout.sectionHeaderSize);
    for (std::uint64_t i = 0; i < count && budget >= kNoteHeaderSize; ++i) {
        if (!readAt(tableOffset + i * entrySize, section))
            return std::nullopt;
        if (readLittle(section, layout.typeAt, 4) != kSectionTypeNote)
            continue;
        const std::uint64_t offset = readLittle(section, layout.offsetAt, layout.wordSize);
        const std::uint64_t size = readLittle(section, layout.sizeAt, layout.wordSize);
        if (!inside(offset, size, fileSize))
            continue;
        if (auto descriptor = findInSection(offset, size, readAt, owner, type, budget))
            return descriptor;
    }
    return std::nullopt;
}

std::optional<std::vector<std::byte>> findInFile(const char *path, std::string_view owner, std::uint32_t type)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return std::nullopt;
    const long size = std::ftell(file.get());
    if (size < 0)
        return std::nullopt;
    const ReadAt readAt = [&file](std::uint64_t offset, std::span<std::byte> into) {
        return offset <= std::uint64_t(LONG_MAX) && std::fseek(file.get(), long(offset), SEEK_SET) == 0
               && std::fread(into.data(), 1, into.size(), file.get()) == into.size();
    };
    return find(std::uint64_t(size), readAt, owner, type);
}

} // namespace ElfNote
