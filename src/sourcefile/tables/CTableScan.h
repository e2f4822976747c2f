// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/NumberForm.h"
#include "sourcefile/tables/ByteTable.h"
#include "sourcefile/tables/Conditionals.h"
#include "sourcefile/tables/ScanText.h"

#include <QList>

#include <array>
#include <optional>
#include <utility>

class TableCollector;

// A C literal at p: its digits with prefix, without a suffix of u and L.
struct CLiteral
{
    qsizetype end = 0;       // of the whole token, suffix included
    qsizetype numberEnd = 0;  // of the part that holds the value
    std::optional<ParsedNumber> number;
};

CLiteral cLiteralAt(const TableScanText::Text &text, qsizetype p);

// Finds C array initializers: "NAME[...] ... = {" with integer literals
// inside, in braces as deep as they come. Of each #if group inside an
// initializer one branch is read, the one a plain build takes
// (Conditionals); the initializer is read once more for each other branch,
// a table of its own that a build does not compile.
class CTableScan
{
public:
    // From an opening brace to just past its closing one.
    using Spans = QList<std::pair<qsizetype, qsizetype>>;

    CTableScan(const TableScanText::Text &text, TableCollector &out);

    void run();
    // The whole text as the numbers inside an initializer, where no table
    // was found in it.
    void readFragment();
    // Where the large tables stand: lines the byte-line scan need not read.
    const Spans &largeSpans() const { return m_largeSpans; }

private:
    // Where the statement that an = may belong to starts.
    struct Statement
    {
        qsizetype start = 0;
        int parentheses = 0;
    };

    // The name of a declaration without brackets, and whether the table is
    // the first pair of braces inside its initializer.
    struct Declared
    {
        qsizetype nameStart = 0;
        qsizetype nameEnd = 0;
        bool afterMacro = false;
        bool inStruct = false;
    };

    qsizetype step(qsizetype p, Statement &statement);
    bool isAssignment(qsizetype p) const;
    qsizetype firstBracket(qsizetype from, qsizetype to) const;
    // Where a C array's name and the first dimension stand.
    struct Declaration
    {
        qsizetype nameStart = 0;
        qsizetype nameEnd = 0;
        qsizetype sizeStart = 0;
        qsizetype sizeEnd = 0;
    };

    qsizetype identifierBefore(qsizetype from, qsizetype end) const;
    std::optional<Declared> declaredWithoutBrackets(qsizetype from, qsizetype end) const;
    qsizetype firstGroupInStruct(qsizetype brace) const;
    std::optional<qsizetype> tryTable(qsizetype statement, qsizetype equals);
    bool keep(const Declaration &declaration, quint16 flags);
    void readOtherBranches(qsizetype start, qsizetype end, const Declaration &declaration, quint16 flags,
                           const std::optional<TableRecord> &built);
    std::optional<qsizetype> readInitializer(qsizetype p, bool fragment = false);
    qsizetype passDirective(qsizetype p);
    int readNumbers(const TableScanText::Text &text, qsizetype &p);
    static qsizetype afterDesignator(const TableScanText::Text &text, qsizetype p);

    const TableScanText::Text &m_text;
    TableCollector &m_out;
    TableScanText::LineCounter m_lines;
    std::array<bool, 256> m_interesting{};
    Spans m_largeSpans;
    // The file's #if groups up to the scan's place; and as they stood at
    // the initializer being read, once it holds a preprocessor line.
    Conditionals m_conditionals;
    std::optional<Conditionals> m_beforeInitializer;
};
