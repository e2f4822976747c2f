// SPDX-License-Identifier: MIT
#include "sourcefile/tables/FoundTables.h"

#include "sourcefile/tables/ByteLineScan.h"
#include "sourcefile/tables/CTableScan.h"
#include "sourcefile/tables/TableCollector.h"

#include <algorithm>

FoundTables FoundTables::scan(const QByteArray &bytes)
{
    FoundTables tables;
    tables.m_bytes = bytes;
    const TableScanText::Text text(bytes.constData(), bytes.size());
    TableCollector collector(tables, bytes.size());
    CTableScan cScan(text, collector);
    cScan.run();
    const qsizetype cTables = tables.m_records.size();
    ByteLineScan(text, collector, cScan.largeSpans()).run();
    collector.finish();
    // Either language finds its tables in the order of the file.
    std::inplace_merge(tables.m_records.begin(), tables.m_records.begin() + cTables, tables.m_records.end(),
                       [](const TableRecord &a, const TableRecord &b) { return a.first < b.first; });
    return tables;
}

ByteTable FoundTables::table(qsizetype index) const
{
    ByteTable table;
    table.m_bytes = m_bytes;
    table.m_allValues = m_values;
    table.m_allCheckpoints = m_checkpoints;
    table.m_record = m_records[std::size_t(index)];
    return table;
}

qsizetype FoundTables::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < count(); ++i) {
        if (table(i).name() == name)
            return i;
    }
    return -1;
}
