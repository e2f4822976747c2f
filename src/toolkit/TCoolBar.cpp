// SPDX-License-Identifier: MIT
#include "toolkit/TCoolBar.h"

#include "toolkit/Edges.h"

#include <QPainter>

TCoolBar::TCoolBar(const QString &name, const QRect &bounds, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setGeometry(bounds);
    setAttribute(Qt::WA_NoMousePropagation);
}

void TCoolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBevel(painter, rect(), TBevelCut::Lowered, palette());
    drawBevel(painter, rect().adjusted(1, 1, -1, -1), TBevelCut::Raised, palette());
}
