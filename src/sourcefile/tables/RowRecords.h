// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/tables/ByteTable.h"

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

// The ways of reading records that every one of them fits, out of
// {Four, Seven}, Four first; empty where the records are no font (too few,
// a width past kWidest, no lamp lit at all).
QList<Bits> fittingBits(QByteArrayView values, const QList<RowRecord> &records);

// The code a comment beside each of the first two records names, where
// they name two that follow on each other.
std::optional<int> codeInComments(const ByteTable &table, const QList<RowRecord> &records);

// The ways a table's values may be cut into records: each a list of
// records that tile the values to the end; the first that fits is read.
using Cuts = QList<QList<RowRecord>> (*)(QByteArrayView values);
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
class RowRecordsSource final : public SetSource
{
public:
    RowRecordsSource(const ByteTable &table, const QList<RowRecord> &records, RowRecords::Bits bits, int firstCode);

    qsizetype characterCount() const override { return m_glyphs.size(); }
    CharacterSet characters() const override { return {m_glyphs, m_firstCode}; }
    const QList<SkippedLine> &skippedLines() const override { return m_skipped; }

    void setCharacter(qsizetype index, const Glyph &glyph) override;
    bool storesWidths(QString *reason = nullptr) const override;
    QString notEditable(qsizetype index) const override;

    Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) override;
    Taken removeCharacter(qsizetype index, const Taken &taken = {}) override;
    bool canInsertOrRemove(QString *reason = nullptr) const override;

    QByteArray write() const override;
    QStringList readingNotes() const override;

private:
    QString skippedLinesSummary(qsizetype count) const override;
    int widthRead(qsizetype index) const;
    Glyph decode(qsizetype index) const;
    QByteArray encode(qsizetype index, const Glyph &glyph) const;

    ByteTable m_table;
    QList<RowRecord> m_records;
    RowRecords::Bits m_bits;
    int m_firstCode;
    QList<Glyph> m_glyphs;
    QList<Glyph> m_read;
    QList<SkippedLine> m_skipped;
};
