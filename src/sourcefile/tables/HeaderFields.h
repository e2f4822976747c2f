// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "sourcefile/tables/ByteTable.h"

#include <QStringList>

#include <optional>

// What a font's header bytes say of it. Fonts for graphic displays begin
// with the glyph's width and height, then the first code and the number of
// characters (0x05, 0x07, 0x20, 0x60: 96 characters from the space on),
// often after a size or a flag; those four in that order, a width of 5 or 6
// and a height of 7 or 8, are read as such, anything else is left unread.
struct HeaderFields
{
    int firstCode = 0;
    int count = 0;
    qsizetype firstCodeIndex = 0;  // among the table's values

    // In the layout's header bytes of table, where they hold the fields.
    static std::optional<HeaderFields> find(const ByteTable &table, const ByteLayout &layout);

    // Where the fields disagree with how the table is read (whole characters
    // in it, the first code taken), what is followed and why, in German.
    // characters: those the table holds in the layout.
    QStringList disagreements(const ByteTable &table, const ByteLayout &layout, qsizetype characters) const;
};
