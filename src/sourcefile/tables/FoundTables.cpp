// SPDX-License-Identifier: MIT
#include "sourcefile/tables/FoundTables.h"

#include "sourcefile/tables/ByteLineScan.h"
#include "sourcefile/tables/CTableScan.h"
#include "sourcefile/tables/PythonScan.h"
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
    // Records arrive in three runs, C then assembler then Python, each in its own file order.
    // These sizes mark where the runs meet.
    const qsizetype cTables = tables.m_records.size();
    ByteLineScan(text, collector, cScan.largeSpans()).run();
    const qsizetype assemblerTables = tables.m_records.size();
    PythonScan(text, collector, cScan.largeSpans()).run();
    // Only when no scan found any table is the text read as a C fragment.
    if (tables.m_records.empty())
        cScan.readFragment();
    collector.finish();
    // Each language finds its tables in the order of the file; a C
    // table counts from its name, as the readings of one initializer with
    // other branches of #if may start at numbers ahead of the first one's.
    const auto place = [](const TableRecord &record) {
        return record.flags & TableRecord::Assembler ? record.first : record.nameStart;
    };
    const auto before = [&place](const TableRecord &a, const TableRecord &b) { return place(a) < place(b); };
    // Each run is already sorted, so two merges order all records by place. inplace_merge keeps C
    // before assembler, and both before Python, where places tie.
    std::inplace_merge(tables.m_records.begin(), tables.m_records.begin() + cTables,
                       tables.m_records.begin() + assemblerTables, before);
    std::inplace_merge(tables.m_records.begin(), tables.m_records.begin() + assemblerTables, tables.m_records.end(), before);
    // m_short is put in file order so that firstFound can walk it in step with m_records.
    std::sort(tables.m_short.begin(), tables.m_short.end(),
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
    if (table.m_record.flags & TableRecord::OddValue) {
        // The odd value is found by binary search, which relies on m_oddValues being sorted by
        // offset. The table's own is the first at or after its first value, and it must exist.
        const auto odd = std::lower_bound(m_oddValues.cbegin(), m_oddValues.cend(), table.m_record.first,
                                          [](const OddValue &value, quint32 offset) { return value.offset < offset; });
        Q_ASSERT(odd != m_oddValues.cend());
        table.m_odd = *odd;
    }
    if (table.m_record.flags & TableRecord::Preprocessor) {
        // Skipped branches are grouped by the table's checkpointsStart. equal_range relies on
        // m_skippedBranches being sorted by that key.
        const quint32 key = table.m_record.checkpointsStart;
        const auto byTable = [](const SkippedBranch &a, const SkippedBranch &b) { return a.table < b.table; };
        const auto [from, to] = std::equal_range(m_skippedBranches.cbegin(), m_skippedBranches.cend(),
                                                 SkippedBranch{key, 0, 0}, byTable);
        table.m_skippedBranches = QList<SkippedBranch>(from, to);
    }
    return table;
}

qsizetype FoundTables::oddValuesIn(qsizetype from, qsizetype to) const
{
    const auto byOffset = [](const OddValue &value, qsizetype offset) { return value.offset < offset; };
    const auto first = std::lower_bound(m_oddValues.cbegin(), m_oddValues.cend(), from, byOffset);
    return std::lower_bound(first, m_oddValues.cend(), to, byOffset) - first;
}

NamedCodes FoundTables::namedCodes(qsizetype index, const ByteLayout &layout, qsizetype characters) const
{
    // Results are cached by table, skip, bytes per character and the judged character count. Later
    // calls with an equal key reuse the first result.
    const auto key = std::tuple{index, layout.skip, layout.bytesPerCharacter(), NamedCodes::judged(characters)};
    auto found = m_namedCodes.find(key);
    if (found == m_namedCodes.end())
        found = m_namedCodes.emplace(key, NamedCodes::find(table(index), layout, characters)).first;
    return found->second;
}

// Empty for a table without a name: "Zeile 12" is one already.
QByteArrayView FoundTables::ownName(qsizetype index) const
{
    const TableRecord &record = m_records[std::size_t(index)];
    return QByteArrayView(m_bytes).sliced(record.nameStart, record.nameLength);
}

bool FoundTables::isAlternative(qsizetype index) const
{
    return m_records[std::size_t(index)].flags & TableRecord::Alternative;
}

// Whether another table is named alike. Other readings of an initializer
// always carry their line, and so repeat no name without it.
bool FoundTables::nameRepeats(qsizetype index) const
{
    const QByteArrayView own = ownName(index);
    if (own.isEmpty())
        return false;
    if (isAlternative(index))
        return true;
    for (qsizetype i = 0; i < count(); ++i) {
        if (i != index && !isAlternative(i) && ownName(i) == own)
            return true;
    }
    return false;
}

QString FoundTables::name(qsizetype index) const
{
    const ByteTable found = table(index);
    if (!nameRepeats(index))
        return found.name();
    return found.name() + u'@' + QString::number(found.lineNumber());
}

qsizetype FoundTables::indexOf(const QString &name) const
{
    // Compared as bytes: no string made for each of many tables.
    const QByteArray wanted = name.toUtf8();
    // "name@12" is split at its last @. at > 0 keeps a name starting with @ whole, and a part
    // after @ that is no number leaves the whole string as the name.
    const qsizetype at = wanted.lastIndexOf('@');
    bool hasLine = false;
    const quint32 line = at > 0 ? wanted.mid(at + 1).toUInt(&hasLine) : 0;
    const QByteArrayView own = hasLine ? QByteArrayView(wanted).first(at) : QByteArrayView(wanted);
    qsizetype found = -1;
    for (qsizetype i = 0; i < count(); ++i) {
        const QByteArrayView candidate = ownName(i);
        if (candidate.isEmpty() || candidate != own)
            continue;
        // With a line given, only that line matches. Without one, alternative readings are passed
        // over, since they are always named with their line.
        if (hasLine ? m_records[std::size_t(i)].line != line : isAlternative(i))
            continue;
        // A second match with a line keeps the first. A second match without a line makes the name
        // ambiguous, giving -1.
        if (found >= 0)
            return hasLine ? found : -1;
        found = i;
    }
    if (found >= 0 && hasLine && !nameRepeats(found))
        return -1;  // a unique table is named without its line
    if (found < 0 && !hasLine) {
        // "Zeile 12": a table without a name.
        for (qsizetype i = 0; i < count(); ++i) {
            // Unnamed tables are matched on their whole shown name, such as "Zeile 12".
            if (ownName(i).isEmpty() && table(i).name() == name)
                return i;
        }
    }
    return found;
}

QList<FoundTables::Sighting> FoundTables::firstFound(qsizetype most) const
{
    QList<Sighting> found;
    qsizetype listed = 0;
    qsizetype unlisted = 0;
    while (found.size() < most && (listed < count() || unlisted < m_short.size())) {
        // A listed table is taken only when it starts strictly before the next short one, so on
        // equal offsets the short one comes first.
        const bool takeListed = unlisted == m_short.size()
            || (listed < count() && m_records[std::size_t(listed)].first < m_short[unlisted].first);
        if (takeListed) {
            found.append({name(listed), m_records[std::size_t(listed)].count});
            ++listed;
            continue;
        }
        ByteTable table;
        table.m_bytes = m_bytes;
        table.m_record = m_short[unlisted++];
        found.append({table.name(), table.m_record.count});
    }
    return found;
}
