// SPDX-License-Identifier: MIT
#include "toolkit/TBevel.h"

#include <QPainter>

TBevel::TBevel(const QString &name, const QRect &bounds, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setGeometry(bounds);
    // Presses go to whatever lies beneath, so the line never takes clicks from the form or its
    // controls.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Dark row 0 over light row 1 gives the etched look; nothing else is painted.
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}
