// SPDX-License-Identifier: MIT
#include "toolkit/Edges.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace {

// The top and left lines stop one pixel short, so the bottom-right colour owns the top-right and
// bottom-left corner pixels; all four lines lie on the rect's own outermost pixels.
void drawFrameLine(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(bottomRight);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

} // namespace

void drawBevel(QPainter &painter, const QRect &rect, TBevelCut bevel, const QPalette &palette)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    // Raised lights the top-left and shades the bottom-right, Lowered swaps them, and None leaves
    // the painter untouched.
    switch (bevel) {
    case TBevelCut::Raised:
        drawFrameLine(painter, rect, light, shadow);
        break;
    case TBevelCut::Lowered:
        drawFrameLine(painter, rect, shadow, light);
        break;
    case TBevelCut::None:
        break;
    }
}

void drawSunkenEdge(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    drawFrameLine(painter, rect, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    // The inner line lies one pixel inside the outer one, so together they fill kSunkenEdgeWidth
    // pixels on each side.
    drawFrameLine(painter, rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow),
                  palette.color(QPalette::Midlight));
}
