// SPDX-License-Identifier: MIT
#include "toolkit/TImage.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(const QString &name, const QImage &picture, QPoint position, QWidget *parent, Input input)
    : TImage(name, picture, QRect(position, picture.size()), parent, input)
{
}

TImage::TImage(const QString &name, const QImage &picture, const QRect &bounds, QWidget *parent, Input input)
    : QWidget(parent)
    , m_picture(picture)
{
    setObjectName(name);
    setGeometry(bounds);
    // Opaque: every pixel is painted, so no background fill is needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (input == Input::None)
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(rect(), m_picture);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void TImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt would take this for a fresh press; the release that follows it then
    // must not make a second click.
    event->accept();
}
