// SPDX-License-Identifier: MIT
#include "sourcefile/tables/WidthTable.h"

#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/WidthForms.h"

using namespace Qt::StringLiterals;

namespace {

// Six bytes in order: two size bytes, width, height, first code and count.
constexpr qsizetype kHeaderLength = 6;
constexpr int kByteRows = 8;

// The header's fields, in the order they stand.
struct Header
{
    int sizeHigh = 0;
    int sizeLow = 0;
    int width = 0;
    int height = 0;
    int first = 0;
    int count = 0;

    // 0, 0 and 0, 1 mark a fixed-width font; any other size a proportional one.
    bool fixed() const { return sizeHigh == 0 && sizeLow <= 1; }
    // Height 7 gives one byte per column; height 9 gives two.
    int bytesPerColumn() const { return (height + kByteRows - 1) / kByteRows; }
};

// The records the header and the width table make, where they end exactly
// with the table.
std::optional<QList<ColumnRecords::Record>> recordsOf(QByteArrayView values, const Header &header)
{
    const qsizetype perColumn = header.bytesPerColumn();
    QList<ColumnRecords::Record> records;
    // A fixed font has no width bytes, which the -1 in each record marks. The table must hold
    // exactly 6 + count × width × perColumn bytes: count 96, width 5 and height 8 give 486.
    if (header.fixed()) {
        if (header.width < 1 || values.size() != kHeaderLength + qsizetype(header.count) * header.width * perColumn)
            return std::nullopt;
        for (int i = 0; i < header.count; ++i)
            records.append({qint32(kHeaderLength + qsizetype(i) * header.width * perColumn), header.width, -1});
        return records;
    }
    // A proportional font has count width bytes after the header, and its column bytes start right
    // behind them.
    const qsizetype dataStart = kHeaderLength + header.count;
    if (values.size() < dataStart)
        return std::nullopt;
    qsizetype at = dataStart;
    bool anyColumn = false;
    for (int i = 0; i < header.count; ++i) {
        const int width = quint8(values[kHeaderLength + i]);
        anyColumn = anyColumn || width > 0;
        records.append({qint32(at), width, qint32(kHeaderLength + i)});
        // With count 2 and widths 3 and 5 at one byte per column, the records start at 8 and 11,
        // and at ends at 16.
        at += width * perColumn;
    }
    // The columns must end exactly with the table, and all-zero widths are refused.
    if (at != values.size() || !anyColumn)
        return std::nullopt;
    return records;
}

} // namespace

QList<WidthReading> WidthTable::find(const QByteArray &, const FoundTables &tables, const std::optional<QString> &table)
{
    QList<WidthReading> readings;
    for (const qsizetype index : candidates(tables, table)) {
        const ByteTable numbers = tables.table(index);
        const QByteArrayView values = numbers.values();
        // A table of 6 bytes or fewer has no room for even one character after the header.
        if (values.size() <= kHeaderLength)
            continue;
        const auto at = [&values](qsizetype i) { return int(quint8(values[i])); };
        const Header header{at(0), at(1), at(2), at(3), at(4), at(5)};
        // first + count up to 256 keeps every code within a byte; for example first 32 allows at
        // most 224 characters.
        if (header.height < 1 || header.count < 1 || header.first + header.count > 256)
            continue;
        const auto records = recordsOf(values, header);
        if (!records)
            continue;
        const QString rows = u"%1 Zeichen ab Code %2, %3 Zeilen hoch"_s.arg(header.count).arg(header.first).arg(header.height);
        const QString reason = header.fixed()
            ? u"Kopf einer Schrift mit fester Breite %1: %2."_s.arg(header.width).arg(rows)
            : u"Kopf mit Breitentabelle: %1."_s.arg(rows);
        WidthReading found = reading(kWord, tables, index, reason, header.count, {});
        // A font taller than 8 rows is still found, and it counts its characters, so that if it is
        // taken the refusal explains why; it has no source.
        if (header.height > kByteRows) {
            found.refusal = u"Die Schrift in der Tabelle „%1“ ist %2 Zeilen hoch; gelesen werden Schriften bis 8 Zeilen."_s
                                .arg(tables.name(index))
                                .arg(header.height);
            readings.append(found);
            continue;
        }
        Shape shape;
        shape.height = header.height;
        shape.firstCode = header.first;
        shape.storesWidths = !header.fixed();
        // A proportional font lower than 8 rows sits at the bottom of its column bytes: height 7
        // gives a shift of 1.
        shape.rowShift = header.fixed() ? 0 : kByteRows - header.height;
        const QString fixed = header.fixed()
            ? u"Die Schrift hat eine feste Breite: Jedes Zeichen ist %1 Spalten breit."_s.arg(header.width)
            : QString();
        // Everything is captured by value, so the document is built only for the reading taken.
        found.source = [=] { return std::make_unique<WidthTable>(numbers, *records, shape, fixed); };
        readings.append(found);
    }
    return readings;
}

WidthTable::WidthTable(const ByteTable &table, const QList<Record> &records, const Shape &shape, const QString &fixed)
    : ColumnRecords(table, records, shape)
{
    setWidthsAt(TableLayout::Widths::InHeaderTable);
    // Only a proportional font's records carry a width byte, so its skipped header also covers the
    // count width bytes: 96 characters give 102 bytes.
    const qsizetype header = records.constFirst().widthNumber >= 0 ? kHeaderLength + records.size() : kHeaderLength;
    addSkipped({table.lineNumber(), u"%1 Kopfbytes vor dem ersten Zeichen bleiben, wie sie sind"_s.arg(header)});
    if (fixed.isEmpty())
        return;
    setFixedReason(fixed);
    // The document shows every character of a fixed-width font 5 columns
    // wide; a narrower font has no byte for the columns past its width.
    if (const int width = records.constFirst().width; width < Glyph::kColumns) {
        addNote(u"Jedes Zeichen der Schrift ist %1 Spalten breit: Lampen in Spalte %2 speichert die Datei nicht."_s
                    .arg(width)
                    .arg(width + 1 == Glyph::kColumns ? u"5"_s : u"%1 bis 5"_s.arg(width + 1)));
    }
}
