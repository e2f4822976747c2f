// SPDX-License-Identifier: MIT
#pragma once

#include "export/ExportOptions.h"

// Export options with the fields that say how the bytes are written, the
// rest as they start.
inline ExportOptions exportOptionsOf(ExportOptions::Language language, ExportOptions::Layout layout,
                                     ExportOptions::BitOrder order, ExportOptions::Polarity polarity,
                                     bool eighthRow = false)
{
    ExportOptions options;
    options.language = language;
    options.layout = layout;
    options.bitOrder = order;
    options.polarity = polarity;
    options.eighthRow = eighthRow;
    return options;
}
