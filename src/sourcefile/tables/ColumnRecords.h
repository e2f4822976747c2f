// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/tables/ByteTable.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class FoundTables;
struct WidthReading;

// A proportional font kept as a table of variable-length records in a C or
// assembler source: each character a run of column bytes (row 1 in the
// bit rowShift, lit = 1) of its own width, with that width written in the
// table too (right before the columns, or in a table of widths of its
// own). The forms that keep their fonts so (WidthRecords, WidthTable) find
// the records; this edits them in place.
//
// A lamp changes only the number of its column, in its own form; a width
// change rewrites the record, which gains or loses numbers (appendRecord),
// and its width number. Bits of a column byte that drive no lamp are kept
// as read. A character wider than 5 columns or taller than 8 rows is kept
// exactly as read and not edited.
class ColumnRecords : public SetSource
{
public:
    // One character as the file holds it, by the index of its numbers in
    // the table.
    struct Record
    {
        qint32 first = 0;            // its first column byte
        qint32 width = 0;            // columns as read
        qint32 widthNumber = -1;     // its width's number; -1 where the form keeps none
    };
    // How the records are read.
    struct Shape
    {
        int height = 8;          // rows of every character
        int rowShift = 0;        // the bit of row 1 in a column byte
        int bytesPerColumn = 1;  // more than 1 for characters taller than 8 rows
        int firstCode = 0;
        bool storesWidths = true;
    };

    qsizetype characterCount() const override { return m_records.size(); }
    CharacterSet characters() const override;
    const QList<SkippedLine> &skippedLines() const override { return m_skipped; }
    QStringList readingNotes() const override { return m_notes; }
    bool storesWidths(QString *reason = nullptr) const override;
    QString notEditable(qsizetype index) const override;

    void setCharacter(qsizetype index, const Glyph &glyph) override;
    // The records tile the table, each behind a width that counts them:
    // characters do not come and go.
    bool canInsertOrRemove(QString *reason = nullptr) const override;
    Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) override;
    Taken removeCharacter(qsizetype index, const Taken &taken = {}) override;

    QByteArray write() const override;
    // Columns, row 1 in bit 0, lit = 1, with the widths where the form keeps
    // them (widthsAt): what an export of the set starts from.
    std::optional<TableLayout> tableLayout() const override;

    // The tables a form looks for its records in: those a build compiles,
    // without operands that are no byte values, only the one named table
    // where it is given.
    // mark: a character an assembler table may begin with, written as a
    // character literal ('F'), which the scan keeps as an odd operand.
    static QList<qsizetype> candidates(const FoundTables &tables, const std::optional<QString> &table,
                                       char mark = 0);
    // The table's values, with a leading character literal mark read; they
    // share table's bytes where there is none, so table must outlive them.
    static QByteArray valuesOf(const ByteTable &table, char mark = 0);
    // A reading of form (its word) in tables' table index.
    static WidthReading reading(const char *form, const FoundTables &tables, qsizetype index, const QString &reason,
                                qsizetype characters, std::function<std::unique_ptr<SetSource>()> source);

protected:
    // records: the characters shown, from shape.firstCode on; the table
    // holds nothing else that is edited.
    ColumnRecords(const ByteTable &table, const QList<Record> &records, const Shape &shape);

    // Notes on what was read, for readingNotes(), in the form's own words.
    void addNote(const QString &note) { m_notes.append(note); }
    void addSkipped(const SkippedLine &line) { m_skipped.append(line); }
    // Where the form keeps the widths, for tableLayout(): before each
    // character's columns unless said otherwise.
    void setWidthsAt(TableLayout::Widths at) { m_widthsAt = at; }
    void setFixedReason(const QString &reason) { m_fixedReason = reason; }

private:
    QString skippedLinesSummary(qsizetype count) const override;
    Glyph readGlyph(const Record &record) const;
    quint8 columnByte(const Glyph &glyph, int column, quint8 was) const;
    bool tooLarge(const Record &record) const;
    QString characterText(qsizetype index) const;

    ByteTable m_table;
    QList<Record> m_records;
    Shape m_shape;
    TableLayout::Widths m_widthsAt = TableLayout::Widths::BeforeColumns;
    NumberForm m_columnForm;  // of a column byte that is added
    QByteArray m_separator;   // before a column byte that is added
    QMap<qsizetype, Glyph> m_changed;  // characters edited, by index
    QList<SkippedLine> m_skipped;
    QStringList m_notes;
    QString m_fixedReason;
};
