// SPDX-License-Identifier: MIT
#include "sourcefile/tables/HeaderFields.h"

using namespace Qt::StringLiterals;

namespace {

// Width, height, first code, count.
constexpr int kFields = 4;
// Width as kColumnBytes columns, or one more where a gap column follows each character.
constexpr int kFewestColumns = ByteLayout::kColumnBytes;
constexpr int kMostColumns = ByteLayout::kColumnBytes + 1;  // with the gap between characters

} // namespace

std::optional<HeaderFields> HeaderFields::find(const ByteTable &table, const ByteLayout &layout)
{
    // Only the layout's header bytes are searched, capped at the table's size; four fields need at
    // least four of them.
    const qsizetype skip = qMin<qsizetype>(layout.skip, table.size());
    // The first start that fits wins, so a leading size or flag byte is stepped over; the first
    // code itself is not checked, but the count must be positive.
    for (qsizetype i = 0; i + kFields <= skip; ++i) {
        const int width = table.value(i);
        const int height = table.value(i + 1);
        const int count = table.value(i + 3);
        if (width >= kFewestColumns && width <= kMostColumns && (height == Glyph::kRows || height == Glyph::kEighthRow)
            && count > 0)
            return HeaderFields{table.value(i + 2), count, i + 2};
    }
    return std::nullopt;
}

QStringList HeaderFields::disagreements(const ByteTable &table, const ByteLayout &layout, qsizetype characters) const
{
    QStringList notes;
    // Both notes name the line of the first-code number.
    const int line = table.lineAt(table.place(firstCodeIndex).offset);
    // Only a header count above what the table holds is noted; a smaller one passes silently.
    if (count > characters) {
        notes.append(u"Zeile %1: Der Kopf nennt %2 Zeichen, die Tabelle hat Werte für %3; gelesen werden die %3."_s.arg(line)
                         .arg(count)
                         .arg(characters));
    }
    if (firstCode != layout.firstCode) {
        notes.append(u"Zeile %1: Der Kopf nennt Code %2 als ersten, die Zeichen stehen ab Code %3; gelesen wird ab Code %3."_s
                         .arg(line)
                         .arg(firstCode)
                         .arg(layout.firstCode));
    }
    return notes;
}
