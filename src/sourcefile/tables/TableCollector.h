// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/FoundTables.h"

#include <QtGlobal>

// Gathers the tables of a scan: numbers go in as they are read, and a table
// that turns out to be none is taken back.
class TableCollector
{
public:
    // For a large text, room for the numbers it can hold and a place for
    // each table and every 32nd number: the buffers are not copied as they
    // grow, each copy leaving the one before behind as touched memory, and
    // room not used is never touched, so it takes no memory. A small text's
    // buffers grow as they fill: room made anew for every small file opened
    // costs more time than its copies.
    TableCollector(FoundTables &tables, qsizetype textSize);

    struct Mark
    {
        qsizetype values = 0;
        qsizetype checkpoints = 0;
        quint32 count = 0;
        qsizetype oddValues = 0;
    };

    void begin(ByteTable::Kind kind, quint32 line);
    bool isOpen() const { return m_open; }
    TableRecord &record() { return m_record; }

    void add(qsizetype offset, const ParsedNumber &number);

    // The case flag (TableRecord::caseFlag()) of a quick number read at
    // text, whose letters told digitCase (Lexing::QuickNumber), or 0.
    static constexpr quint8 quickCaseFlag(const char *text, quint8 digitCase)
    {
        if (digitCase == 0)
            return 0;
        const bool upper = digitCase == 1;
        if (text[0] == '$')
            return TableRecord::caseFlag(NumberForm::Radix::HexDollar, upper);
        // A letter means two characters at least: 0x or a digit before it.
        return (text[1] | 0x20) == 'x' ? TableRecord::caseFlag(NumberForm::Radix::HexZeroX, upper) : 0;
    }

    // caseFlag: TableRecord::caseFlag() of the number where its letters
    // tell, else 0. Inline: called for every number of a file.
    Q_ALWAYS_INLINE void add(qsizetype offset, int value, quint8 caseFlag)
    {
        if (m_record.count % ByteTable::kCheckpointEvery == 0) {
            if (m_record.count == 0)
                m_record.first = quint32(offset);
            m_tables.m_checkpoints.append(quint32(offset));
        }
        // Written in place: a file may hold millions of numbers, and
        // QByteArray::append() for each costs a call. A number read by both
        // languages' scans may go beyond the room made for the text.
        if (m_used == m_capacity)
            grow();
        m_write[m_used++] = char(value);
        ++m_record.count;
        // The first number of its kind whose letters tell sets the case.
        constexpr quint8 kZeroXCase = TableRecord::UpperDigits | TableRecord::LowerDigits;
        constexpr quint8 kDollarCase = TableRecord::DollarUpper | TableRecord::DollarLower;
        const quint8 kind = caseFlag & kZeroXCase ? kZeroXCase : kDollarCase;
        if (caseFlag && !(m_record.flags & kind))
            m_record.flags |= caseFlag;
    }

    // An operand that is no byte value: it takes a value's place, so that
    // the values after it stay where they are.
    void addOdd(qsizetype offset, qsizetype length);

    // A branch of an #if the open table does not read (SkippedBranch).
    void skipBranch(qsizetype start, qsizetype end);
    // Whether the open table holds the very values of one kept before.
    bool repeats(const TableRecord &kept) const;

    Mark mark() const { return {m_used, m_tables.m_checkpoints.size(), m_record.count, m_tables.m_oddValues.size()}; }
    void rollBack(const Mark &mark);

    // Keeps the open table when it can hold a character; whether it did.
    bool close();
    void abandon();
    // The values at their size, after the last table.
    void finish();

private:
    static constexpr qsizetype kFirstValues = 4096;
    static constexpr qsizetype kLargeText = 1 << 20;

    Q_DECL_COLD_FUNCTION void grow();
    void reserveValues(qsizetype capacity);

    FoundTables &m_tables;
    TableRecord m_record;
    char *m_write = nullptr;
    qsizetype m_used = 0;  // of m_tables.m_values
    qsizetype m_capacity = 0;
    qsizetype m_oddAtBegin = 0;
    qsizetype m_branchesAtBegin = 0;
    bool m_open = false;
};
