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
    if (!design.font.family.isEmpty())
        setFont(design.font.makeFont());
    setGeometry(design.bounds);
    fitWidth();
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

void TLabel::fitWidth()
{
    const int width = sizeHint().width();
    const int left = m_alignment == Alignment::Right ? geometry().right() + 1 - width : x();
    setGeometry(left, y(), width, height());
}

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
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
