// SPDX-License-Identifier: MIT
// libFuzzer target for the assembler source reader and writer. Besides not
// crashing, every input that reads must write back unchanged, and changing
// one character must change that character alone.
#include "sourcefile/AssemblerSource.h"

#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A glyph surely unlike the given one: every bit of every row flipped.
Glyph otherThan(const Glyph &glyph)
{
    Glyph::RowCodes codes = glyph.rowCodes();
    for (quint8 &code : codes)
        code = quint8(~code);
    return Glyph(codes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto read = AssemblerSource::read(bytes);
    if (!read.source)
        return 0;
    AssemblerSource source = *read.source;
    check(source.write() == bytes);
    const CharacterSet before = source.characters();

    const auto reread = AssemblerSource::read(source.write());
    check(reread.source && reread.source->characters() == before);

    // Which character to change comes from the input too.
    const qsizetype changed = qsizetype(size % std::size_t(before.glyphs.size()));
    const Glyph other = otherThan(before.glyphs[changed]);
    source.setCharacter(changed, other);
    const auto edited = AssemblerSource::read(source.write());
    check(edited.source.has_value());
    const CharacterSet after = edited.source->characters();
    check(after.glyphs.size() == before.glyphs.size());
    for (qsizetype i = 0; i < after.glyphs.size(); ++i)
        check(after.glyphs[i] == (i == changed ? other : before.glyphs[i]));
    return 0;
}
