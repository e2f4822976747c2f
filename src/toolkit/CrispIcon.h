// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

class QImage;

// An icon of a pixel-art picture that stays crisp on scaled screens: besides
// the picture itself it holds copies blown up 2 and 3 times by nearest
// neighbour, which Qt picks for such screens instead of smoothing.
QIcon crispIcon(const QImage &picture);
