// SPDX-License-Identifier: MIT
#pragma once

#include "pictures/PixelMap.h"

#include <QImage>

// The Info command's glyph: a disc shaded from yellow to red-orange with a
// dark blue exclamation mark, 16 x 16, transparent around the disc.
namespace InfoGlyph {

QImage picture();

// b, c, d, f the shades from the top left to the bottom right, e the mark;
// . is transparent.
PixelRows map();

} // namespace InfoGlyph
