// SPDX-License-Identifier: MIT
#pragma once

#include "pictures/PixelMap.h"

#include <QImage>

// The program icon: a small dot-matrix display standing upright, showing the
// digit 8 in red dots. 32 x 32 pixels; transparent around the light rim.
namespace ProgramIcon {

QImage picture();

// K the black face, g its grey frame line, w/s/e the light rim from the
// corners inwards, r the red dots; . is transparent.
PixelRows map();

} // namespace ProgramIcon
