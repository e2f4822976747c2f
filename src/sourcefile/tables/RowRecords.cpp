// SPDX-License-Identifier: MIT
#include "sourcefile/tables/RowRecords.h"

#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/NamedCodes.h"
#include "sourcefile/tables/NumberRewrite.h"
#include "sourcefile/tables/WidthForms.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr quint8 kAllBits = 0xFF;
// The code a table's first character gets where no pair of comments names one.
constexpr int kAsciiSpace = 32;
// Column 1 of Bits::Seven is 3 bits above column 1 of a glyph's lit mask.
constexpr int kSevenShift = 3;

// The bits of a row byte that a character width columns wide may light.
quint8 allowedBits(int width, RowRecords::Bits bits)
{
    if (bits == RowRecords::Bits::Four)
        return Glyph::columnsMask(std::min(width, Glyph::kColumns));
    // Bit 7 reading: the width's columns from the top bit down, e.g. width 3 gives 0xFF << 5, cut
    // to 0xE0; width 0 shifts all bits out and allows none; widths past kWidest count as kWidest.
    return quint8(kAllBits << (RowRecords::kWidest - std::min(width, RowRecords::kWidest)));
}

// Columns 1..5 of a row byte as a glyph's lit mask (column 1 in bit 4).
quint8 litMaskOf(quint8 row, RowRecords::Bits bits)
{
    // For bit 7, bits 7..3 move down to 4..0, e.g. row 0xA8 becomes 0x15 before the mask; bits
    // 2..0 are dropped.
    return bits == RowRecords::Bits::Four ? quint8(row & Glyph::kLampBits) : quint8((row >> kSevenShift) & Glyph::kLampBits);
}

quint8 rowOf(quint8 litMask, RowRecords::Bits bits)
{
    // The inverse of litMaskOf: for bit 7 the mask moves back up, leaving bits 2..0 dark.
    return bits == RowRecords::Bits::Four ? litMask : quint8(litMask << kSevenShift);
}

// The end of the line text's offset p stands on.
qsizetype lineEndFrom(QByteArrayView text, qsizetype p)
{
    // Only LF ends the line here; a lone CR stays inside it.
    const qsizetype end = text.indexOf('\n', p);
    return end < 0 ? text.size() : end;
}

// What the first comment in text[from, to) that names a code says.
NamedCodes::Said saidIn(QByteArrayView text, ByteTable::Kind kind, qsizetype from, qsizetype to)
{
    qsizetype p = from;
    while (p < to) {
        qsizetype bodyStart = -1;
        qsizetype bodyEnd = -1;
        if (kind == ByteTable::Kind::Assembler && text[p] == ';') {
            bodyStart = p + 1;
            bodyEnd = std::min(lineEndFrom(text, p), to);
        } else if (kind == ByteTable::Kind::CArray && text[p] == '/' && p + 1 < to && text[p + 1] == '/') {
            bodyStart = p + 2;
            bodyEnd = std::min(lineEndFrom(text, p), to);
        } else if (kind == ByteTable::Kind::CArray && text[p] == '/' && p + 1 < to && text[p + 1] == '*') {
            bodyStart = p + 2;
            const qsizetype close = text.indexOf("*/", bodyStart);
            bodyEnd = close < 0 || close > to ? to : close;
        }
        if (bodyStart < 0) {
            ++p;
            continue;
        }
        const NamedCodes::Said said = NamedCodes::codeInComment(text.sliced(bodyStart, bodyEnd - bodyStart));
        if (said.number || said.character)
            return said;
        p = bodyEnd;
    }
    return {};
}

// The code two comments name for two records in a row, where they follow on
// each other: a stray remark names none.
std::optional<int> firstOfTwo(const NamedCodes::Said &first, const NamedCodes::Said &second)
{
    // A number is tried before a character: comments 65 and 66 give 65, as do 'A' and 'B'; 65 and
    // 67 give none.
    if (first.number && second.number && *second.number == *first.number + 1)
        return first.number;
    if (first.character && second.character && *second.character == *first.character + 1)
        return first.character;
    return std::nullopt;
}

} // namespace

namespace RowRecords {

bool rowsFit(QByteArrayView rows, int width, Bits bits)
{
    // The bits outside the allowed ones: for bit 7 and width 3 that is 0x1F, so a row 0xE0 fits
    // and 0xF0 does not.
    const quint8 others = quint8(~allowedBits(width, bits));
    return std::none_of(rows.begin(), rows.end(), [others](char row) { return (quint8(row) & others) != 0; });
}

bool RecordCut::add(const RowRecord &record)
{
    // The record's width byte; past kWidest no reading fits, and the record is not kept.
    const int width = quint8(m_values[record.start + record.widthAt]);
    if (width > kWidest)
        return false;
    const QByteArrayView rows = m_values.sliced(record.start + record.rowsAt, record.height);
    // Readings only drop out: one a record breaks never comes back for later records.
    m_fitting.removeIf([&](Bits bits) { return !rowsFit(rows, width, bits); });
    m_anyLit = m_anyLit || std::any_of(rows.begin(), rows.end(), [](char row) { return row != 0; });
    // The record is kept even where it leaves no reading, so records() shows where the cut
    // stopped.
    m_records.append(record);
    return !m_fitting.isEmpty();
}

std::optional<Bits> RecordCut::bits() const
{
    if (m_records.size() < kFewest || !m_anyLit || m_fitting.isEmpty())
        return std::nullopt;
    // Four stands first in m_fitting, so where both readings fit, bit 4 is chosen.
    return m_fitting.constFirst();
}

std::optional<int> codeInComments(const ByteTable &table, const QList<RowRecord> &records)
{
    if (records.size() < kFewest)
        return std::nullopt;
    // Number places from the table's start through the second record's end, so a record's value
    // index is also its place index.
    const QList<NumberPlace> places = table.places(0, records[1].start + records[1].length);
    const QByteArrayView text(table.bytes());
    const auto after = [&](const RowRecord &record) {
        // Only a comment after a record's last number, on that number's line, counts.
        const qsizetype from = places[record.start + record.length - 1].literalEnd();
        return saidIn(text, table.kind(), from, lineEndFrom(text, from));
    };
    if (const auto code = firstOfTwo(after(records[0]), after(records[1])))
        return code;
    // A comment on a line of its own above each record: before the first,
    // the line above it; before the second, what follows the first's line.
    const qsizetype firstOffset = places[records[0].start].offset;
    // The newline before the first number; above is the start of the line before it, or 0 where
    // the first number stands on the file's first or second line.
    const qsizetype lineStart = text.first(firstOffset).lastIndexOf('\n');
    const qsizetype above = lineStart <= 0 ? 0 : text.first(lineStart).lastIndexOf('\n') + 1;
    const qsizetype firstEnd = places[records[0].start + records[0].length - 1].literalEnd();
    // The second comment is looked for from the first record's line end up to the second record's
    // first number.
    return firstOfTwo(saidIn(text, table.kind(), above, firstOffset),
                      saidIn(text, table.kind(), lineEndFrom(text, firstEnd), places[records[1].start].offset));
}

QList<WidthReading> readings(const FoundTables &tables, const std::optional<QString> &table, const char *word,
                             Cuts cuts, Reason reason)
{
    QList<WidthReading> found;
    // A named table that is not found gives -1, and the loop reads none.
    const qsizetype named = table ? tables.indexOf(*table) : -1;
    for (qsizetype index = table ? named : 0; index >= 0 && index < tables.count(); ++index) {
        const ByteTable read = tables.table(index);
        // A table with any value that is no plain number is no row font.
        if (!read.oddValue()) {
            if (const std::optional<RecordCut> cut = cuts(read.values())) {
                // This dereference relies on cuts giving a cut only where bits() has a value.
                const Bits bits = *cut->bits();
                const QList<RowRecord> &records = cut->records();
                const int firstCode = codeInComments(read, records).value_or(kAsciiSpace);
                const QString tableName = tables.name(index);
                found.append({QString::fromLatin1(word), u"widths=%1,table=%2"_s.arg(QLatin1StringView(word), tableName),
                              reason(records.constFirst(), bits), index, records.size(), [read, records, bits, firstCode] {
                                  return std::make_unique<RowRecordsSource>(read, records, bits, firstCode);
                              }, {}});
            }
        }
        // With a table named, only its index is read.
        if (table)
            break;
    }
    return found;
}

QString bitsText(Bits bits) { return bits == Bits::Four ? u"Spalte 1 in Bit 4"_s : u"Spalte 1 in Bit 7"_s; }

} // namespace RowRecords

namespace {

Glyph decode(const ByteTable &table, const RowRecord &record, RowRecords::Bits bits)
{
    Glyph::RowCodes rows;
    rows.fill(Glyph::kDarkRow);
    quint8 eighth = Glyph::kDarkRow;
    // Rows start dark; each lit bit clears its bit in the row code, row kEighthRow goes to the
    // eighth row and rows past it are not shown.
    for (int row = 1; row <= std::min<int>(record.height, Glyph::kEighthRow); ++row) {
        const quint8 code = quint8(Glyph::kDarkRow ^ litMaskOf(table.value(record.start + record.rowsAt + row - 1), bits));
        (row == Glyph::kEighthRow ? eighth : rows[std::size_t(row - 1)]) = code;
    }
    // A width past Glyph::kColumns is shown as kColumns.
    return Glyph(rows, eighth, std::min<int>(table.value(record.start + record.widthAt), Glyph::kColumns));
}

QList<Glyph> decodeAll(const ByteTable &table, const QList<RowRecord> &records, RowRecords::Bits bits)
{
    QList<Glyph> glyphs;
    glyphs.reserve(records.size());
    for (const RowRecord &record : records)
        glyphs.append(decode(table, record, bits));
    return glyphs;
}

} // namespace

RowRecordsSource::RowRecordsSource(const ByteTable &table, const QList<RowRecord> &records, RowRecords::Bits bits,
                                   int firstCode)
    : WidthSource(table.bytes(), decodeAll(table, records, bits), firstCode), m_table(table), m_records(records),
      m_bits(bits)
{
}

int RowRecordsSource::widthRead(qsizetype index) const
{
    const RowRecord &record = m_records[index];
    return m_table.value(record.start + record.widthAt);
}

// The record's numbers with glyph's width and lamps; the rest as read.
QByteArray RowRecordsSource::encode(qsizetype index, const Glyph &glyph) const
{
    const RowRecord &record = m_records[index];
    // Starting from the values as read keeps every number of the record that is not the width or a
    // row.
    QByteArray values = m_table.values().sliced(record.start, record.length).toByteArray();
    values[record.widthAt] = char(glyph.width());
    for (int row = 1; row <= record.height; ++row) {
        // Only columns inside the new width can be lit, which clears a narrower glyph's bits past
        // its width.
        const quint8 lit = quint8(~glyph.rowCode(row) & Glyph::columnsMask(glyph.width()));
        values[record.rowsAt + row - 1] = char(rowOf(lit, m_bits));
    }
    return values;
}

QString RowRecordsSource::notEditable(qsizetype index) const
{
    return tooLarge(widthRead(index), m_records[index].height);
}

std::optional<SetSource::TableLayout> RowRecordsSource::tableLayout() const
{
    ByteLayout rows;
    rows.orientation = ByteLayout::Orientation::Rows;
    rows.firstBit = 4;
    rows.activeHigh = true;
    // Eight row bytes where any record is that tall, else kRows.
    rows.rowBytes = std::any_of(m_records.cbegin(), m_records.cend(),
                                [](const RowRecord &record) { return record.height >= Glyph::kEighthRow; })
        ? Glyph::kEighthRow
        : Glyph::kRows;
    return TableLayout{rows, m_table.kind() == ByteTable::Kind::CArray, TableLayout::Widths::Beside};
}

QByteArray RowRecordsSource::write() const
{
    QByteArray out;
    qsizetype cursor = 0;
    const QByteArrayView bytes(m_table.bytes());
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        // Unedited records are copied with the text between edits, or by the tail.
        if (!edited(i))
            continue;
        const RowRecord &record = m_records[i];
        const QByteArray now = encode(i, glyph(i));
        const QByteArrayView was = m_table.values().sliced(record.start, record.length);
        // Reserved once, on the first edit, with a sixteenth more room for numbers written longer.
        if (out.isEmpty())
            out.reserve(bytes.size() + bytes.size() / 16);
        // Copies from the cursor up to this record and rewrites its numbers whose value changed.
        cursor = appendRewritten(out, bytes, cursor, m_table.places(record.start, record.length), record.length,
                                 reinterpret_cast<const quint8 *>(now.constData()),
                                 reinterpret_cast<const quint8 *>(was.data()));
    }
    // Where no record was edited the cursor is still 0 and the bytes as read come back unchanged.
    if (cursor == 0)
        return m_table.bytes();
    // The text after the last rewritten record, as read.
    out += bytes.sliced(cursor);
    return out;
}
