// SPDX-License-Identifier: MIT
#pragma once

#include "pictures/PixelMap.h"

#include <QImage>

// The OK button's glyph: a green tick, 18 x 18, transparent around it.
namespace OkGlyph {

QImage picture();

// g the tick, d its darker lower edge; . is transparent.
PixelRows map();

inline constexpr QRgb kGreen = 0xff00a000;
inline constexpr QRgb kDarkGreen = 0xff006000;

} // namespace OkGlyph
