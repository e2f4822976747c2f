// SPDX-License-Identifier: MIT
#include "sourcefile/tables/AdvanceForm.h"

#include "sourcefile/tables/RowRecords.h"

using namespace Qt::StringLiterals;

namespace {

// Seven rows first: a font of eight rows and an advance byte is seldom
// also one of seven rows that fits.
constexpr int kRowCounts[] = {Glyph::kRows, Glyph::kEighthRow};

std::optional<RowRecords::RecordCut> cuts(QByteArrayView values)
{
    for (const int rows : kRowCounts) {
        const qsizetype length = rows + 1;
        if (values.size() % length != 0)
            continue;
        RowRecords::RecordCut cut(values);
        qsizetype start = 0;
        while (start < values.size() && cut.add({qint32(start), qint32(length), qint32(rows), 0, qint16(rows)}))
            start += length;
        if (start >= values.size() && cut.bits())
            return cut;
    }
    return std::nullopt;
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
