// SPDX-License-Identifier: MIT
#include "toolkit/TPanel.h"

#include <QPaintEvent>
#include <QPainter>

TPanel::TPanel(const Design &design, QWidget *parent)
    : QWidget(parent)
    , m_client(new QWidget(this))
    , m_sunkenEdge(design.sunkenEdge)
    , m_bevelOuter(design.bevelOuter)
    , m_bevelInner(design.bevelInner)
    , m_fill(design.fill)
{
    setObjectName(design.name);
    setGeometry(design.bounds);
    // Opaque: paintEvent fills every pixel, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicks on the panel's own surface, between its controls, go nowhere.
    setAttribute(Qt::WA_NoMousePropagation);
    const int edge = edgeWidth();
    m_client->setGeometry(rect().adjusted(edge, edge, -edge, -edge));
    setVisible(design.visible);
}

void TPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // A control on the panel that changed leaves a dirty area inside the
    // frame; the frame's pixels are still right, so the fill is all.
    if (surfaceRect().contains(dirty)) {
        painter.fillRect(dirty, m_fill.resolve(palette()));
        return;
    }
    drawFrame(painter);
}

int TPanel::bevelCount() const
{
    return int(m_bevelOuter != TBevelCut::None) + int(m_bevelInner != TBevelCut::None);
}

QRect TPanel::surfaceRect() const
{
    const int frame = edgeWidth() + bevelCount();
    return rect().adjusted(frame, frame, -frame, -frame);
}

void TPanel::drawFrame(QPainter &painter)
{
    QRect r = rect();
    if (m_sunkenEdge) {
        drawSunkenEdge(painter, r, palette());
        r.adjust(kSunkenEdgeWidth, kSunkenEdgeWidth, -kSunkenEdgeWidth, -kSunkenEdgeWidth);
    }
    painter.fillRect(r, m_fill.resolve(palette()));
    for (TBevelCut bevel : {m_bevelOuter, m_bevelInner}) {
        if (bevel == TBevelCut::None)
            continue;
        drawBevel(painter, r, bevel, palette());
        r.adjust(1, 1, -1, -1);
    }
}
