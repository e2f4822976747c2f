// SPDX-License-Identifier: MIT
// libFuzzer target for the readers and writers of set files: the program's
// own assembler form (and its quick look at each line agreeing with the
// full scan), tables in C and assembler in a layout the input
// chooses, and BDF fonts. Besides not crashing, every input that reads
// must write back unchanged, read again alike, and changing one character
// must change that character alone (for tables: its own numbers alone).
// Where a table lets characters come and go, inserting and removing one
// and undoing it must give the bytes back. Fonts of bit-packed glyphs too.
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/bdf/BdfSource.h"
#include "sourcefile/tables/LayoutGuess.h"
#include "sourcefile/ownform/SourceLine.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/TableSource.h"
#include "sourcefile/tables/WidthForms.h"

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

// What was read again is what was before, but for the changed character.
void checkOnlyChanged(const CharacterSet &before, const CharacterSet &after, qsizetype changed, const Glyph &other)
{
    check(after.glyphs.size() == before.glyphs.size());
    for (qsizetype i = 0; i < after.glyphs.size(); ++i)
        check(after.glyphs[i] == (i == changed ? other : before.glyphs[i]));
}

// Opening looks at each line quickly (classifyLine); what it sees must be
// what the full scan of the line finds.
void quickLookAgrees(const QByteArray &bytes)
{
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        const LineScan scan = SourceFile::scanLine(line);
        const LineClass quick = SourceFile::classifyLine(line);
        check((quick.kind == LineClass::Kind::Skipped) == scan.skipped);
        check((quick.kind == LineClass::Kind::Character) == scan.character.has_value());
        check(!scan.character || quick.written == scan.character->written);
        start = end + 1;
    }
}

void assemblerSource(const QByteArray &bytes, std::size_t size)
{
    quickLookAgrees(bytes);
    const auto read = AssemblerSource::read(bytes);
    if (!read.source)
        return;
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
    checkOnlyChanged(before, edited.source->characters(), changed, other);
}

// A layout from a byte of the input.
ByteLayout layoutFrom(std::uint8_t choice)
{
    ByteLayout layout;
    const int kind = choice % 7;
    if (kind < 3) {
        layout.firstBit = std::array{0, 6, 7}[std::size_t(kind)];
    } else {
        layout.orientation = ByteLayout::Orientation::Rows;
        layout.firstBit = kind % 2 == 0 ? 4 : 0;
        layout.rowBytes = kind < 5 ? Glyph::kRows : Glyph::kEighthRow;
    }
    layout.activeHigh = (choice & 0x08) != 0;
    layout.skip = (choice >> 4) % 4;
    return layout;
}

std::optional<TableSource> tableSource(const QByteArray &bytes, qsizetype table, const ByteLayout &layout)
{
    return TableSource::read(FoundTables::scan(bytes), table, layout).source;
}

void tables(const QByteArray &bytes, const std::uint8_t *data, std::size_t size)
{
    const FoundTables tables = FoundTables::scan(bytes);
    LayoutGuess::guess(tables);
    if (tables.isEmpty())
        return;
    const qsizetype table = qsizetype(size % std::size_t(tables.count()));
    const ByteLayout layout = layoutFrom(data[0]);
    auto read = TableSource::read(tables, table, layout);
    if (!read.source)
        return;
    TableSource source = *read.source;
    check(source.write() == bytes);
    const CharacterSet before = source.characters();
    const auto reread = tableSource(source.write(), table, layout);
    check(reread && reread->characters() == before);

    // One character's lamps inverted: only its own numbers change.
    const qsizetype changed = qsizetype(size % std::size_t(before.glyphs.size()));
    const Glyph other = before.glyphs[changed].inverted();
    const ByteTable numbers = tables.table(table);
    const QList<NumberPlace> places =
        numbers.places(layout.skip + changed * layout.bytesPerCharacter(), layout.bytesPerCharacter());
    const qsizetype start = places.constFirst().offset;
    const qsizetype end = places.constLast().end();
    source.setCharacter(changed, other);
    const QByteArray written = source.write();
    check(written.first(start) == bytes.first(start));
    check(written.size() - (bytes.size() - end) >= start);
    check(written.last(bytes.size() - end) == bytes.last(bytes.size() - end));
    const auto edited = tableSource(written, table, layout);
    check(edited.has_value());
    checkOnlyChanged(before, edited->characters(), changed, other);
    source.setCharacter(changed, before.glyphs[changed]);
    check(source.write() == bytes);

    if (!source.canInsertOrRemove())
        return;
    source.insertCharacter(changed, other);
    const auto inserted = tableSource(source.write(), table, layout);
    check(inserted && inserted->characterCount() == before.glyphs.size() + 1 && inserted->character(changed) == other);
    source.removeCharacter(changed);
    check(source.write() == bytes);
    if (before.glyphs.size() > 1) {
        const SetSource::Taken taken = source.removeCharacter(changed);
        const auto removed = tableSource(source.write(), table, layout);
        check(removed && removed->characterCount() == before.glyphs.size() - 1);
        source.insertCharacter(changed, before.glyphs[changed], taken);
        check(source.write() == bytes);
    }
}

void bdf(const QByteArray &bytes, std::size_t size)
{
    if (!BdfSource::isBdf(bytes))
        return;
    const auto read = BdfSource::read(bytes);
    if (!read.source)
        return;
    BdfSource source = *read.source;
    check(source.write() == bytes);
    const CharacterSet before = source.characters();
    const qsizetype changed = qsizetype(size % std::size_t(before.glyphs.size()));
    const Glyph other = before.glyphs[changed].inverted();
    source.setCharacter(changed, other);
    const auto edited = BdfSource::read(source.write());
    check(edited.source.has_value());
    const CharacterSet after = edited.source->characters();
    for (qsizetype i = 0; i < after.glyphs.size(); ++i) {
        // Lamps that the font's cell has no room for cannot be kept.
        if (i != changed)
            check(after.glyphs[i] == before.glyphs[i]);
    }
    source.setCharacter(changed, before.glyphs[changed]);
    check(source.write() == bytes);
}

// The glyphs of a font of bit-packed glyphs, read again from bytes.
std::optional<CharacterSet> packedCharacters(const QByteArray &bytes)
{
    const QList<WidthReading> readings = WidthForms::find(bytes, FoundTables::scan(bytes), QStringLiteral("packed"));
    if (readings.isEmpty())
        return std::nullopt;
    return readings.constFirst().source()->characters();
}

// Fonts of bit-packed glyphs: an editable glyph inverted reads back as it
// was written, whatever bytes its box gains or loses, and every other glyph
// alike; giving it back gives the bytes back.
void packedGlyphs(const QByteArray &bytes, std::size_t size)
{
    const FoundTables tables = FoundTables::scan(bytes);
    const QList<WidthReading> readings = WidthForms::find(bytes, tables, QStringLiteral("packed"));
    if (readings.isEmpty())
        return;
    const std::unique_ptr<SetSource> source = readings.constFirst().source();
    check(source->write() == bytes);
    const CharacterSet before = source->characters();
    const qsizetype changed = qsizetype(size % std::size_t(before.glyphs.size()));
    // A glyph's offset is 16 bits: an array near its end may not grow.
    constexpr qsizetype kRoomToGrow = 0xFFFF - 64;
    if (!source->notEditable(changed).isEmpty() || tables.table(readings.constFirst().table).size() > kRoomToGrow)
        return;
    const Glyph other = before.glyphs[changed].inverted();
    source->setCharacter(changed, other);
    const std::optional<CharacterSet> edited = packedCharacters(source->write());
    check(edited.has_value());
    checkOnlyChanged(before, *edited, changed, other);
    source->setCharacter(changed, before.glyphs[changed]);
    check(source->write() == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    assemblerSource(bytes, size);
    tables(bytes, data, size);
    bdf(bytes, size);
    packedGlyphs(bytes, size);
    return 0;
}
