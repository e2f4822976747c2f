// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/ColumnRecords.h"

// A font behind a header with a width table: two size bytes (0, 0: fixed
// width with a blank column and row between characters implied; 0, 1:
// fixed without; anything else: proportional, the value itself not to be
// trusted), width, height, first code and count; a proportional font then
// has count width bytes; then every character's columns, one byte each
// for heights up to 8, the widths' columns one after the other. A
// proportional font lower than 8 rows keeps them at the bottom of its
// column bytes (height 7: bits 1 to 7), a fixed one at the top (bits 0 to
// 6). The numbers must add up to the table's end exactly.
class WidthTable final : public ColumnRecords
{
public:
    // The form's word after widths=.
    static constexpr const char *kWord = "widthtable";

    static QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables,
                                    const std::optional<QString> &table);

    WidthTable(const ByteTable &table, const QList<Record> &records, const Shape &shape, const QString &fixed);
};
