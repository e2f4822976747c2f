// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/CTableScan.h"
#include "sourcefile/tables/ScanText.h"

class TableCollector;

// Finds runs of DB, DEFB, .byte and .db lines whose operands are all
// numbers of a byte. Blank and comment lines may stand between them; a
// label starts a table of its own, named by it (also from a line of its
// own just before); any other line ends the run.
class ByteLineScan
{
public:
    // The spans, in order, are C initializers that hold no assembler line.
    ByteLineScan(const TableScanText::Text &text, TableCollector &out, const CTableScan::Spans &cSpans);

    void run();

private:
    struct Word
    {
        qsizetype start = 0;
        qsizetype end = 0;
    };

    qsizetype lineEnd(qsizetype start);
    qsizetype skipBlanks(qsizetype p, qsizetype end) const;
    bool restIsEmpty(qsizetype p, qsizetype end) const;
    void endRun();
    qsizetype readLine(qsizetype start, qsizetype end);
    bool readOperands(qsizetype p, qsizetype end);
    qsizetype oddOperandEnd(qsizetype p, qsizetype end) const;
    bool isOperandEnd(qsizetype p, qsizetype end) const;

    const TableScanText::Text &m_text;
    TableCollector &m_out;
    const CTableScan::Spans &m_cSpans;
    // Counted only where a table starts: most lines of a file hold none.
    TableScanText::LineCounter m_lines;
    Word m_pendingName;
    // The first CR at or after the line being read (n: none); most files
    // have none, and it is searched for once.
    qsizetype m_nextReturn = -1;
};
