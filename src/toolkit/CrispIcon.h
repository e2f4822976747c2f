// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

class QImage;

// An icon of a pixel-art picture that stays crisp on scaled screens: besides
// the picture itself it holds copies blown up 2 and 3 times by nearest
// neighbour, which Qt picks for such screens instead of smoothing.
QIcon crispIcon(const QImage &picture);
// The same icon for a window: the window system's question for its pixmaps
// as the window is made is answered without keeping anything.
QIcon crispWindowIcon(const QImage &picture);
