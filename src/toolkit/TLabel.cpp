// SPDX-License-Identifier: MIT
#include "toolkit/TLabel.h"

#include <QEvent>
#include <QPainter>

TLabel::TLabel(const Design &design, QWidget *parent)
    : QWidget(parent)
    , m_text(design.text)
    , m_color(design.color)
    , m_alignment(design.alignment)
{
    setObjectName(design.name);
    // A label has no click action, but a click on it must not count as a
    // click on whatever lies behind it.
    setAttribute(Qt::WA_NoMousePropagation);
    // Measured once, with its own font and the designed bounds: the font
    // change on the way is not fitted (see changeEvent).
    if (!design.font.family.isEmpty())
        setFont(design.font.makeFont());
    setGeometry(fitted(design.bounds));
    m_placed = true;
}

void TLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    fitWidth();
    update();
}

void TLabel::setFontColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize TLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_text), height()};
}

QRect TLabel::fitted(const QRect &bounds) const
{
    const int width = fontMetrics().horizontalAdvance(m_text);
    const int left = m_alignment == Alignment::Right ? bounds.right() + 1 - width : bounds.x();
    return {left, bounds.y(), width, bounds.height()};
}

void TLabel::fitWidth() { setGeometry(fitted(geometry())); }

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && m_placed)
        fitWidth();
    QWidget::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent *)
{
    // Transparent: only the text is drawn, the parent's surface shows around it.
    QPainter painter(this);
    painter.setPen(m_color.resolve(palette()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
}
