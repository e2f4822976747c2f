// SPDX-License-Identifier: MIT
#pragma once

class QPainter;
class QPalette;
class QRect;

// The bevels and edges of panels and bars, drawn in the theme's 3-D colours.
enum class TBevelCut { None, Lowered, Raised };

// One-pixel bevel along the inside of rect; returns nothing, the caller
// shrinks the rect by one pixel for the next bevel.
void drawBevel(QPainter &painter, const QRect &rect, TBevelCut bevel, const QPalette &palette);

// The two-pixel sunken edge of a framed control: an outer line in shadow and
// highlight, an inner line in dark shadow and light.
void drawSunkenEdge(QPainter &painter, const QRect &rect, const QPalette &palette);

inline constexpr int kSunkenEdgeWidth = 2;
