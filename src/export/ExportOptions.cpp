// SPDX-License-Identifier: MIT
#include "export/ExportOptions.h"

#include <QFileInfo>

namespace {

// Rows as the code line has them: column 1 in bit 4.
constexpr int kRowsColumn1Bit = 4;
// Columns with the top at the most significant of the seven lamp bits.
constexpr int kColumnsRow1BitMsb = 6;

} // namespace

bool ExportOptions::isHeaderPath(const QString &path)
{
    static const QStringList sourceSuffixes{QStringLiteral("c"), QStringLiteral("cc"), QStringLiteral("cpp"),
                                            QStringLiteral("cxx")};
    return !sourceSuffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

ByteLayout ExportOptions::byteLayout() const
{
    ByteLayout bytes;
    bytes.activeHigh = polarity == Polarity::ActiveHigh;
    switch (layout) {
    case Layout::Rows:
        bytes.orientation = ByteLayout::Orientation::Rows;
        bytes.firstBit = kRowsColumn1Bit;
        bytes.rowBytes = eighthRow ? Glyph::kEighthRow : Glyph::kRows;
        break;
    case Layout::Columns:
        // Row 1 in bit 6 leaves bit 7 for nothing: no room for an eighth row.
        bytes.firstBit = bitOrder == BitOrder::TopIsMsb ? kColumnsRow1BitMsb : 0;
        bytes.columnEighthRow = eighthRow && bitOrder == BitOrder::TopIsLsb;
        break;
    case Layout::Records:
    case Layout::WidthTable:
        // Row 1 in bit 0, lit = 1; a width table of height 7 moves the rows
        // one bit up (SetExport::encode).
        bytes.activeHigh = true;
        bytes.columnEighthRow = eighthRow;
        break;
    case Layout::Hd44780:
        // The LCD lights a 1 bit, whatever the polarity says.
        bytes.orientation = ByteLayout::Orientation::Rows;
        bytes.firstBit = kRowsColumn1Bit;
        bytes.rowBytes = Glyph::kEighthRow;
        bytes.activeHigh = true;
        break;
    }
    return bytes;
}

ExportOptions ExportOptions::following(const ByteLayout &read, bool c, KeptWidths widths) const
{
    ExportOptions options = *this;
    options.language = c ? Language::C : Language::Assembler;
    options.layout = read.isRows() ? Layout::Rows : Layout::Columns;
    // Row 1 in bit 7 is nearer the top bit than the bottom one.
    if (!read.isRows())
        options.bitOrder = read.firstBit == 0 ? BitOrder::TopIsLsb : BitOrder::TopIsMsb;
    options.polarity = read.activeHigh ? Polarity::ActiveHigh : Polarity::ActiveLow;
    options.eighthRow = read.hasEighthRow();
    options.widths = widths == KeptWidths::Beside;
    if (widths == KeptWidths::BeforeColumns)
        options.layout = Layout::Records;
    else if (widths == KeptWidths::InHeaderTable)
        options.layout = Layout::WidthTable;
    return options;
}

bool ExportOptions::writesWidths() const
{
    return language != Language::Bdf && (isProportional() || (widths && (layout == Layout::Rows || layout == Layout::Columns)));
}

ExportOptions::Applies ExportOptions::applies() const
{
    const bool assembler = language == Language::Assembler;
    const bool c = language == Language::C;
    // A BDF font has one form; the LCD's RAM one layout and polarity.
    const bool table = assembler || c;
    Applies fields;
    fields.directive = assembler;
    fields.hex = assembler;
    fields.name = table;
    fields.layout = table;
    fields.bitOrder = table && layout == Layout::Columns;
    const bool rowsOrColumns = layout == Layout::Rows || layout == Layout::Columns;
    fields.polarity = table && rowsOrColumns;
    fields.widths = table && rowsOrColumns;
    fields.comments = table;
    fields.isStatic = c;
    fields.progmem = c;
    fields.emptyWidth = table && writesWidths();
    return fields;
}
