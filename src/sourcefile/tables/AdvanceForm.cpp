// SPDX-License-Identifier: MIT
#include "sourcefile/tables/AdvanceForm.h"

#include "sourcefile/tables/RowRecords.h"

using namespace Qt::StringLiterals;

namespace {

// Seven rows first: a font of eight rows and an advance byte is seldom
// also one of seven rows that fits.
constexpr int kRowCounts[] = {Glyph::kRows, Glyph::kEighthRow};

QList<QList<RowRecord>> cuts(QByteArrayView values)
{
    QList<QList<RowRecord>> found;
    for (const int rows : kRowCounts) {
        const qsizetype length = rows + 1;
        // A cheap look at the first record before the whole table is cut:
        // most tables are no such font and show it there.
        if (values.size() % length != 0 || quint8(values[rows]) > RowRecords::kWidest)
            continue;
        QList<RowRecord> records;
        records.reserve(values.size() / length);
        for (qsizetype start = 0; start < values.size(); start += length)
            records.append({qint32(start), qint32(length), qint32(rows), 0, qint16(rows)});
        found.append(records);
    }
    return found;
}

QString reason(const RowRecord &first, RowRecords::Bits bits)
{
    return u"Sicher: Auf je %1 Zeilenbytes (%2) folgt die Breite des Zeichens, bis zum Ende der Tabelle, "
           "und keine Zeile reicht über ihre Breite hinaus."_s.arg(first.height).arg(RowRecords::bitsText(bits));
}

} // namespace

namespace AdvanceForm {

QList<WidthReading> find(const QByteArray &, const FoundTables &tables, const std::optional<QString> &table)
{
    return RowRecords::readings(tables, table, "advance", &cuts, &reason);
}

} // namespace AdvanceForm
