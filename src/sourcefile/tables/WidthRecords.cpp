// SPDX-License-Identifier: MIT
#include "sourcefile/tables/WidthRecords.h"

#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/WidthForms.h"

using namespace Qt::StringLiterals;

namespace {

// The byte a versioned header starts with; it is also handed to candidates() and valuesOf() when
// tables are chosen and read.
constexpr char kMark = 'F';
constexpr int kByteCodes = 256;
// Without a header the table is read as 256 records from code 0, each 8 rows high.
constexpr int kRowsWithoutHeader = 8;
// Wider records than this make no character of a small display: a table
// that needs them is no such font.
constexpr int kMostColumns = 32;
// A header naming a height above this is refused.
constexpr int kMostRows = 32;

// What a header says: the codes of the records and their height.
struct Header
{
    // Version 0 with length 0 means the records start at the table's first byte.
    int version = 0;  // 0: none
    qsizetype length = 0;
    int first = 0;
    int last = kByteCodes - 1;
    int height = kRowsWithoutHeader;
};

// Only the version asked for is tried: 1 and 2 need the mark and that version byte, and version 0
// keeps the defaults without looking at any byte. In version 2, bytes 0x01, 0x00 for first give
// code 256.
std::optional<Header> headerOf(QByteArrayView values, int version)
{
    const auto at = [&values](qsizetype i) { return int(quint8(values[i])); };
    Header header;
    header.version = version;
    if (version == 1 && values.size() >= 5 && at(0) == quint8(kMark) && at(1) == 1) {
        header = {1, 5, at(2), at(3), at(4)};
    } else if (version == 2 && values.size() >= 7 && at(0) == quint8(kMark) && at(1) == 2) {
        header = {2, 7, at(2) << 8 | at(3), at(4) << 8 | at(5), at(6)};
    } else if (version != 0) {
        return std::nullopt;
    }
    // This also checks the defaults, so a headerless reading always passes here.
    if (header.first > header.last || header.height < 1 || header.height > kMostRows)
        return std::nullopt;
    return header;
}

// The records after the header, where they fill the table exactly; only
// the first shown are listed.
std::optional<QList<ColumnRecords::Record>> recordsOf(QByteArrayView values, const Header &header, qsizetype shown)
{
    const qsizetype count = qsizetype(header.last) - header.first + 1;
    // Rows go 8 to a byte: heights 1 to 8 take one byte per column, 9 to 16 take two.
    const int bytesPerColumn = (header.height + 7) / 8;
    // Each record has at least its width byte: a large fixed-width font is
    // turned away here, before a walk through it.
    if (values.size() - header.length < count)
        return std::nullopt;
    QList<ColumnRecords::Record> records;
    records.reserve(shown);
    qsizetype at = header.length;
    bool anyColumn = false;
    for (qsizetype i = 0; i < count; ++i) {
        // A count that runs past the table's end before every width byte is read refuses the
        // table.
        if (at >= values.size())
            return std::nullopt;
        const int width = quint8(values[at]);
        if (width > kMostColumns)
            return std::nullopt;
        anyColumn = anyColumn || width > 0;
        // Each record stores its first column byte, its width and the place of its width byte.
        // Only the first shown records are listed, but the walk goes on through all count records.
        if (i < shown)
            records.append({qint32(at + 1), width, qint32(at)});
        // With width 5 and one byte per column, the next width byte is 6 places on.
        at += 1 + qsizetype(width) * bytesPerColumn;
    }
    // The records must end exactly at the table's end, and a table whose widths are all 0 is
    // refused.
    if (at != values.size() || !anyColumn)
        return std::nullopt;
    return records;
}

QString reasonFor(const Header &header)
{
    if (header.version == 0)
        return u"Breite vor jedem Zeichen, ohne Kopf: 256 Zeichen ab Code 0."_s;
    return u"Breite vor jedem Zeichen, Kopf 'F', %1: Codes %2 bis %3."_s.arg(header.version).arg(header.first).arg(
        header.last);
}

} // namespace

// For each candidate table, versions 1, 2 and then 0 are tried, and the first that reads is taken.
// Version 0 comes last because it needs no header bytes at all, so each table gives at most one
// reading.
QList<WidthReading> WidthRecords::find(const QByteArray &, const FoundTables &tables, const std::optional<QString> &table)
{
    QList<WidthReading> readings;
    for (const qsizetype index : candidates(tables, table, kMark)) {
        const ByteTable numbers = tables.table(index);
        const QByteArray values = valuesOf(numbers, kMark);
        for (const int version : {1, 2, 0}) {
            const auto header = headerOf(values, version);
            if (!header)
                continue;
            // Only codes up to 255 are shown. A version 2 header with first 250 and last 300 gives
            // shown 6 and hidden 45. A first code above 255 gives 0, and then no reading.
            const qsizetype shown = std::max(0, std::min(header->last, kByteCodes - 1) - header->first + 1);
            const auto records = shown > 0 ? recordsOf(values, *header, shown) : std::nullopt;
            if (!records)
                continue;
            Shape shape;
            shape.height = header->height;
            shape.bytesPerColumn = (header->height + 7) / 8;
            shape.firstCode = header->first;
            const qsizetype hidden = qsizetype(header->last) - header->first + 1 - shown;
            const qsizetype length = header->length;
            // The table, records and shape are captured by value, so the document is made only
            // when this reading is taken.
            readings.append(reading(kWord, tables, index, reasonFor(*header), shown, [=] {
                return std::make_unique<WidthRecords>(numbers, *records, shape, length, hidden);
            }));
            break;
        }
    }
    return readings;
}

WidthRecords::WidthRecords(const ByteTable &table, const QList<Record> &records, const Shape &shape, qsizetype header,
                           qsizetype hidden)
    : ColumnRecords(table, records, shape)
{
    // The header bytes are listed as skipped at the table's own line.
    if (header > 0)
        addSkipped({table.lineNumber(), u"%1 Kopfbytes vor dem ersten Zeichen bleiben, wie sie sind"_s.arg(header)});
    if (hidden > 0) {
        const Record &last = records.constLast();
        // This is the offset of the first hidden record's width byte, just past the last shown
        // record's columns; the skipped entry is placed on that byte's line.
        const qsizetype next = last.first + qsizetype(last.width) * shape.bytesPerColumn;
        addSkipped({table.lineAt(table.place(next).offset),
                    u"%1 Zeichen mit Codes über 255 bleiben, wie sie sind"_s.arg(hidden)});
        addNote(hidden == 1 ? u"1 Zeichen mit einem Code über 255 bleibt in der Datei, wie es ist, und wird nicht gezeigt."_s
                            : u"%1 Zeichen mit Codes über 255 bleiben in der Datei, wie sie sind, und werden nicht gezeigt."_s
                                  .arg(hidden));
    }
}
