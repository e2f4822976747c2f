// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/ByteTable.h"
#include "sourcefile/tables/WidthSource.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class FoundTables;
struct WidthReading;

// One character of a proportional font kept as row bytes with its width
// beside them in one table: the advance byte after the rows, or width and
// height before them. Values index the table's numbers.
struct RowRecord
{
    qint32 start = 0;   // the record's first number
    qint32 length = 0;  // all its numbers, the width's too
    qint32 widthAt = 0;  // from start
    qint32 rowsAt = 0;   // from start: row 1
    qint16 height = 0;   // row bytes
};

namespace RowRecords {

// Where column 1 is in a row byte: bit 4 (columns 1..5 in bits 4..0, as the
// program's own form and the small LED fonts have it), or bit 7 (columns
// 1..8 in bits 7..0, as fonts for wider glyphs keep them). Lit is a 1.
enum class Bits { Four, Seven };

// The widest and tallest a row record may be: one byte a row.
inline constexpr int kWidest = 8;
inline constexpr int kTallest = 16;
// Fewer than this is no font.
inline constexpr qsizetype kFewest = 2;

// Whether the rows of a character width columns wide leave every bit past
// the width dark, as well as the bits that are no column.
bool rowsFit(QByteArrayView rows, int width, Bits bits);

// Records cut from a table's values, checked as they are cut, so that a
// table that is no such font is given up at its first record that breaks
// the form.
class RecordCut
{
public:
    explicit RecordCut(QByteArrayView values) : m_values(values) {}

    // False once no way of reading fits the records any more: a width past
    // kWidest, or a bit lit past a width in both ways.
    bool add(const RowRecord &record);
    // The way of reading every record fits, Four first, where they are a
    // font: kFewest of them at least, and a lamp lit.
    std::optional<Bits> bits() const;
    const QList<RowRecord> &records() const { return m_records; }

private:
    QByteArrayView m_values;
    QList<RowRecord> m_records;
    QList<Bits> m_fitting{Bits::Four, Bits::Seven};
    bool m_anyLit = false;
};

// The code a comment beside each of the first two records names, where
// they name two that follow on each other.
std::optional<int> codeInComments(const ByteTable &table, const QList<RowRecord> &records);

// The table's values cut into records that tile them to the end and fit,
// where they can be.
using Cuts = std::optional<RecordCut> (*)(QByteArrayView values);
// What shows the form, for the guess: rows per record and where column 1 is.
using Reason = QString (*)(const RowRecord &first, Bits bits);

// The reading of each table (only of the one named table, where given) that
// cuts gives records of that fit: the form word, a source of the records.
QList<WidthReading> readings(const FoundTables &tables, const std::optional<QString> &table, const char *word,
                             Cuts cuts, Reason reason);
// "Spalte 1 in Bit 4", for the reasons.
QString bitsText(Bits bits);

} // namespace RowRecords

// A proportional font of row records in a table, as a document. Lamps and
// widths are edited in place: an edit rewrites the width byte and the row
// bytes whose value changed, each in its own form, and a narrower character
// has its rows' bits past the width cleared. An unchanged set writes back
// byte for byte. A character wider than 5 columns or taller than 8 rows is
// shown as far as it fits and kept as read. The table fixes how many
// characters there are.
class RowRecordsSource final : public WidthSource
{
public:
    RowRecordsSource(const ByteTable &table, const QList<RowRecord> &records, RowRecords::Bits bits, int firstCode);

    QString notEditable(qsizetype index) const override;
    QByteArray write() const override;
    // Rows with the widths beside them: what an export of the set starts
    // from (column 1 in bit 4, the nearest the exports have where the file
    // has it in bit 7).
    std::optional<TableLayout> tableLayout() const override;

private:
    int widthRead(qsizetype index) const;
    QByteArray encode(qsizetype index, const Glyph &glyph) const;

    ByteTable m_table;
    QList<RowRecord> m_records;
    RowRecords::Bits m_bits;
};
