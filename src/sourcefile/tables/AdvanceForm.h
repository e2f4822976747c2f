// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/WidthForms.h"

// A proportional font whose glyphs are each their row bytes (7, or 8 with
// a row below for descenders) followed by an advance byte: the character's
// width in columns, 0 to 8, without the gap the display puts after it.
// The records tile the table to its end, and no row lights a bit past its
// width: a fixed-width font never reads as one.
namespace AdvanceForm {

QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables, const std::optional<QString> &table);

} // namespace AdvanceForm
