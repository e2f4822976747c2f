// SPDX-License-Identifier: MIT
#include "toolkit/TCoolBar.h"

#include "toolkit/Edges.h"

#include <QPainter>

TCoolBar::TCoolBar(const QString &name, const QRect &bounds, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setGeometry(bounds);
    // Presses the bar does not take stop here instead of reaching the form, so they never count as
    // a click on its free surface.
    setAttribute(Qt::WA_NoMousePropagation);
}

void TCoolBar::setBand(QWidget *control)
{
    const QRect client = clientRect();
    control->setParent(this);
    // For a 200×30 bar the client area is (2,2) 196×26, and the control gets (11,2) 183×26.
    control->setGeometry(client.adjusted(kBandGrip, 0, -kBandMargin, 0));
    m_hasBand = true;
    update();
}

void TCoolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The lowered outer bevel and the raised inner bevel one pixel inside it fill the kFrameWidth
    // pixels of the frame.
    drawBevel(painter, rect(), TBevelCut::Lowered, palette());
    drawBevel(painter, rect().adjusted(1, 1, -1, -1), TBevelCut::Raised, palette());
    if (m_hasBand) {
        // The band's grip: a raised bar in the margin it keeps at its left.
        const QRect client = clientRect();
        // The grip is 3 pixels wide, 2 pixels inside the client area and 2 short of its top and
        // bottom, so it stays within the kBandGrip margin.
        drawBevel(painter, QRect(client.left() + 2, client.top() + 2, 3, client.height() - 4), TBevelCut::Raised,
                  palette());
    }
}
