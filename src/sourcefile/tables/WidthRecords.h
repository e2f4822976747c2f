// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/ColumnRecords.h"

// A proportional font as width-prefixed records: for each character a
// width byte, then that many column bytes (row 1 in bit 0, lit = 1, bit 7
// an eighth row), no index. Before the records stands no header (256
// records from code 0, 8 rows high), 'F', 1, first, last, height, or
// 'F', 2 with first and last as 16-bit codes, high byte first. The
// records must fill the table exactly to its end, as many as the header
// counts: that is what tells such a font from any other table.
class WidthRecords final : public ColumnRecords
{
public:
    // The form's word after widths=.
    static constexpr const char *kWord = "records";

    static QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables,
                                    const std::optional<QString> &table);

    WidthRecords(const ByteTable &table, const QList<Record> &records, const Shape &shape, qsizetype header,
                 qsizetype hidden);
};
