// SPDX-License-Identifier: MIT
#include "sourcefile/tables/SizedForm.h"

#include "sourcefile/tables/RowRecords.h"

using namespace Qt::StringLiterals;

namespace {

// Width and height before the rows.
constexpr int kHeadBytes = 2;

// Cuts the values into back-to-back records, each kHeadBytes plus its height in length; one
// out-of-range height, leftover bytes or a refused record rejects the whole table. Example: two
// records of height 8 sit at 0 and 10 and end exactly at 20.
std::optional<RowRecords::RecordCut> cuts(QByteArrayView values)
{
    RowRecords::RecordCut cut(values);
    for (qsizetype start = 0; start < values.size();) {
        if (start + kHeadBytes > values.size())
            return std::nullopt;
        // The height is the second header byte, read unsigned.
        const int height = quint8(values[start + 1]);
        if (height < Glyph::kRows || height > RowRecords::kTallest || start + kHeadBytes + height > values.size()
            || !cut.add({qint32(start), qint32(kHeadBytes + height), 0, kHeadBytes, qint16(height)}))
            return std::nullopt;
        start += kHeadBytes + height;
    }
    // A cut whose bits come out zero gives no reading either.
    return cut.bits() ? std::optional(cut) : std::nullopt;
}

QString reason(const RowRecord &, RowRecords::Bits bits)
{
    return u"Sicher: Vor den Zeilenbytes (%1) jedes Zeichens stehen seine Breite und Höhe, lückenlos bis zum Ende "
           "der Tabelle, und keine Zeile reicht über ihre Breite hinaus."_s.arg(RowRecords::bitsText(bits));
}

} // namespace

namespace SizedForm {

QList<WidthReading> find(const QByteArray &, const FoundTables &tables, const std::optional<QString> &table)
{
    // The bytes go unused; the shared row-record reader does the search, calling back into cuts
    // and reason.
    return RowRecords::readings(tables, table, "sized", &cuts, &reason);
}

} // namespace SizedForm
