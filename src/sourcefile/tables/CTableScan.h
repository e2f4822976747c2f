// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/NumberForm.h"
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
// inside, in braces as deep as they come.
class CTableScan
{
public:
    // From an opening brace to just past its closing one.
    using Spans = QList<std::pair<qsizetype, qsizetype>>;

    CTableScan(const TableScanText::Text &text, TableCollector &out);

    void run();
    // Where the large tables stand: lines the byte-line scan need not read.
    const Spans &largeSpans() const { return m_largeSpans; }

private:
    // Where the statement that an = may belong to starts.
    struct Statement
    {
        qsizetype start = 0;
        int parentheses = 0;
    };

    qsizetype step(qsizetype p, Statement &statement);
    bool isAssignment(qsizetype p) const;
    qsizetype firstBracket(qsizetype from, qsizetype to) const;
    std::optional<qsizetype> tryTable(qsizetype statement, qsizetype equals);
    std::optional<qsizetype> readInitializer(qsizetype p);
    int readNumbers(const TableScanText::Text &text, qsizetype &p);
    static qsizetype afterDesignator(const TableScanText::Text &text, qsizetype p);

    const TableScanText::Text &m_text;
    TableCollector &m_out;
    TableScanText::LineCounter m_lines;
    std::array<bool, 256> m_interesting{};
    Spans m_largeSpans;
};
