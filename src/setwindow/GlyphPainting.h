// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QSize>

class Glyph;
class QPainter;

// A character drawn as the display shows it: lit and unlit lamps on black,
// in the preview's look. At a pitch of 16 pixels it is the real size.
namespace GlyphPainting {

inline constexpr int kRealSizePitch = 16;

QSize glyphSize(int pitch);
void drawGlyph(QPainter &painter, QPoint origin, const Glyph &glyph, int pitch);
// A font's eighth row, drawn apart below the 5 x 7 at origin, as one row
// of lamps.
void drawEighthRow(QPainter &painter, QPoint origin, const Glyph &glyph, int pitch);

} // namespace GlyphPainting
