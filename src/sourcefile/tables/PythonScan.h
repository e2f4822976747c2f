// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/CTableScan.h"
#include "sourcefile/tables/ScanText.h"

class TableCollector;

// Finds the tables of MicroPython and CircuitPython fonts: a name bound at
// the start of a line to a list or tuple of numbers (font = [0x7E, …]),
// maybe inside bytes(…) or bytearray(…), nested as deep as a font's rows
// go, or to a dict of such lists keyed by character ({'A': […], …}, the
// keys giving the codes). Between the numbers only commas, brackets, blanks,
// line ends and # comments may stand: anything else is no table of bytes.
class PythonScan
{
public:
    // The spans, in order, are C initializers: their lines are no Python.
    PythonScan(const TableScanText::Text &text, TableCollector &out, const CTableScan::Spans &cSpans);

    void run();

    // Where the number after from stands in a table found before: past
    // separators, brackets, comments and a dict's keys.
    static qsizetype nextNumber(const TableScanText::Text &text, qsizetype from);
    // The end of the number at p: a literal, or a byte string's \x7e.
    static qsizetype numberEnd(const TableScanText::Text &text, qsizetype p);

private:
    qsizetype readStatement(qsizetype start);
    bool readValues(qsizetype &p, bool dict);
    qsizetype readByteString(qsizetype p);
    void addNumber(qsizetype p, qsizetype end);

    const TableScanText::Text &m_text;
    TableCollector &m_out;
    const CTableScan::Spans &m_cSpans;
    TableScanText::LineCounter m_lines;
};
