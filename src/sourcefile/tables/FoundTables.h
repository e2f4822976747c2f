// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/ByteTable.h"
#include "sourcefile/tables/NamedCodes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <deque>
#include <map>
#include <tuple>

// Every table of byte values in a source file, C and assembler alike, in
// the order of the file. Tables with fewer numbers than one character has
// are not listed, only counted, so that a file without a font can say what
// it holds.
class FoundTables
{
public:
    static constexpr int kMinimumNumbers = 5;

    static FoundTables scan(const QByteArray &bytes);

    qsizetype count() const { return qsizetype(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }
    ByteTable table(qsizetype index) const;
    // The name table= words, the dialog and the remembered choice use: the
    // table's own name, with its line ("font@12") where another table has
    // the same one, as variants under #ifdef do, so that each is found again.
    // An initializer read with another branch of an #if than a build takes
    // is named with the line of that branch's #if, #elif or #else (or of the
    // #endif, for the empty branch of an #if without #else).
    QString name(qsizetype index) const;
    // The index of the table of that name, or -1; a name that several
    // tables share names none of them.
    qsizetype indexOf(const QString &name) const;

    // How many operands that are no byte values stand in the file from
    // offset from up to to: a form that reads one of them itself (an
    // assembler header's 'F') knows there is no other.
    qsizetype oddValuesIn(qsizetype from, qsizetype to) const;

    // A table as a message names it.
    struct Sighting
    {
        QString name;
        qsizetype numbers = 0;
    };
    // Every table found, those too short for a character too.
    qsizetype foundCount() const { return count() + m_shortCount; }
    // The first of them in the order of the file, at most most (up to
    // kShortKept of the short ones).
    QList<Sighting> firstFound(qsizetype most) const;
    static constexpr qsizetype kShortKept = 4;

    // The codes the file names for the characters of a table read in
    // layout, as NamedCodes::find() gives them: the guess asks for them and
    // the reading once more, and in a font of thousands each search costs
    // as much as a tenth of opening it, so each is searched once.
    NamedCodes namedCodes(qsizetype index, const ByteLayout &layout, qsizetype characters) const;

private:
    QByteArrayView ownName(qsizetype index) const;
    bool nameRepeats(qsizetype index) const;
    bool isAlternative(qsizetype index) const;

    QByteArray m_bytes;
    QByteArray m_values;
    QList<quint32> m_checkpoints;
    // In the order of the file; few, as a table holds one seldom.
    QList<OddValue> m_oddValues;
    // By table, in the order the C scan kept them: few, as only branches
    // inside initializers are noted.
    QList<SkippedBranch> m_skippedBranches;
    // In blocks, not one array: no copy of them all as they grow.
    std::deque<TableRecord> m_records;
    // The first few tables too short for a character, and how many there are.
    QList<TableRecord> m_short;
    qsizetype m_shortCount = 0;
    // By table and by what the search looks at: where the characters start,
    // how long each is and how many are judged.
    mutable std::map<std::tuple<qsizetype, int, int, qsizetype>, NamedCodes> m_namedCodes;

    friend class TableCollector;
};
