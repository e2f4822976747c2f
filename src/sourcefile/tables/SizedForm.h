// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/WidthForms.h"

// A proportional font whose glyphs each begin with their width (0 to 8
// columns) and height (7 to 16 rows), followed by that many row bytes:
// [w, h, row 1, …, row h]. The records must follow on each other to the
// table's exact end, and no row lights a bit past its width.
namespace SizedForm {

QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables, const std::optional<QString> &table);

} // namespace SizedForm
