// SPDX-License-Identifier: MIT
#include "sourcefile/tables/TableCollector.h"

#include <algorithm>

TableCollector::TableCollector(FoundTables &tables, qsizetype textSize) : m_tables(tables)
{
    // Texts under kLargeText skip the reservation, so m_capacity stays 0 and the first add() calls
    // grow().
    if (textSize < kLargeText)
        return;
    // A 2 MiB text (2,097,152 bytes) gets room for 1,048,577 values.
    const qsizetype mostNumbers = textSize / 2 + 1;  // each a digit and a comma at least
    reserveValues(mostNumbers);
    // This makes room for one checkpoint per table of kMinimumNumbers values, one per
    // kCheckpointEvery values, and one more.
    m_tables.m_checkpoints.reserve(mostNumbers / FoundTables::kMinimumNumbers
                                   + mostNumbers / ByteTable::kCheckpointEvery + 1);
}

void TableCollector::begin(ByteTable::Kind kind, quint32 line)
{
    m_open = true;
    m_record = {};
    if (kind == ByteTable::Kind::Assembler)
        m_record.flags |= TableRecord::Assembler;
    else if (kind == ByteTable::Kind::Python)
        m_record.flags |= TableRecord::Python;
    m_record.line = line;
    // These start sizes let abandon() cut the values, checkpoints, odd values and skipped branches
    // back to where this table began.
    m_record.valuesStart = quint32(m_used);
    m_record.checkpointsStart = quint32(m_tables.m_checkpoints.size());
    m_oddAtBegin = m_tables.m_oddValues.size();
    m_branchesAtBegin = m_tables.m_skippedBranches.size();
}

void TableCollector::add(qsizetype offset, const ParsedNumber &number)
{
    add(offset, number.value, number.digitCaseKnown ? TableRecord::caseFlag(number.form.radix, number.form.upperDigits) : 0);
}

void TableCollector::addOdd(qsizetype offset, qsizetype length)
{
    m_tables.m_oddValues.append({quint32(offset), quint32(length)});
    m_record.flags |= TableRecord::OddValue;
    // The value 0 holds the odd operand's place, so later values keep their indexes.
    add(offset, 0, 0);
}

void TableCollector::skipBranch(qsizetype start, qsizetype end)
{
    // Each skipped branch is tagged with the open table's checkpointsStart.
    m_tables.m_skippedBranches.append({m_record.checkpointsStart, quint32(start), quint32(end)});
}

bool TableCollector::repeats(const TableRecord &kept) const
{
    return kept.count == m_record.count
        && std::equal(m_write + kept.valuesStart, m_write + kept.valuesStart + kept.count, m_write + m_record.valuesStart);
}

void TableCollector::rollBack(const Mark &mark)
{
    m_used = mark.values;
    m_tables.m_checkpoints.resize(mark.checkpoints);
    m_record.count = mark.count;
    m_tables.m_oddValues.resize(mark.oddValues);
    // OddValue is cleared only when the rollback removes every odd value this table added.
    if (mark.oddValues == m_oddAtBegin)
        m_record.flags &= quint16(~TableRecord::OddValue);
}

bool TableCollector::close()
{
    if (m_open && m_record.count >= quint32(FoundTables::kMinimumNumbers)) {
        m_open = false;
        m_tables.m_records.push_back(m_record);
        return true;
    }
    // A shorter table that read anything is counted, but only the first kShortKept are copied;
    // abandon() then gives back its values.
    if (m_open && m_record.count > 0) {
        if (m_tables.m_short.size() < FoundTables::kShortKept)
            m_tables.m_short.append(m_record);
        ++m_tables.m_shortCount;
    }
    abandon();
    return false;
}

void TableCollector::abandon()
{
    // With no open table this does nothing, so a second abandon() or close() is harmless.
    if (!m_open)
        return;
    m_open = false;
    m_used = m_record.valuesStart;
    m_tables.m_checkpoints.resize(m_record.checkpointsStart);
    m_tables.m_oddValues.resize(m_oddAtBegin);
    m_tables.m_skippedBranches.resize(m_branchesAtBegin);
}

void TableCollector::finish()
{
    // m_values was resized to the full capacity, so the tail past m_used was never written.
    m_tables.m_values.truncate(m_used);
    m_tables.m_values.squeeze();
    m_tables.m_checkpoints.squeeze();
    // The C scan's and the assembler scan's, each in the order of the file.
    std::sort(m_tables.m_oddValues.begin(), m_tables.m_oddValues.end(),
              [](const OddValue &a, const OddValue &b) { return a.offset < b.offset; });
    m_tables.m_records.shrink_to_fit();
}

// The capacity doubles from at least kFirstValues: 0, 4096, 8192.
void TableCollector::grow() { reserveValues(qMax(m_capacity * 2, kFirstValues)); }

void TableCollector::reserveValues(qsizetype capacity)
{
    m_capacity = capacity;
    m_tables.m_values.resize(m_capacity);
    // resize() may move the buffer, so m_write must be refreshed after every reservation.
    m_write = m_tables.m_values.data();
}
