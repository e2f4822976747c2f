// SPDX-License-Identifier: MIT
#pragma once

#include "pictures/PixelMap.h"

#include <QImage>

// The four lamp pictures: a lit and an unlit lamp of the editor grid (30 x 30)
// and of the preview (16 x 16). All are opaque.
namespace LampPictures {

QImage gridLit();
QImage gridUnlit();
QImage previewLit();
QImage previewUnlit();

// The maps behind them: in the grid's map X is the black ring and o the
// lamp's inside, in the preview's map o is the disc; . is the background.
PixelRows gridMap();
PixelRows previewMap();

inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kRed = 0xffff0000;
inline constexpr QRgb kSilver = 0xffc0c0c0;
inline constexpr QRgb kDarkPurple = 0xff400040;

} // namespace LampPictures
