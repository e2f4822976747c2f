// SPDX-License-Identifier: MIT
#include "toolkit/TSpeedButton.h"

#include "toolkit/Edges.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

TSpeedButton::TSpeedButton(const Design &design, QWidget *parent)
    : QWidget(parent)
    , m_caption(design.caption)
    , m_color(design.color)
{
    setObjectName(design.name);
    setGeometry(design.bounds);
    if (!design.font.family.isEmpty())
        setFont(design.font.makeFont());
    setFocusPolicy(Qt::NoFocus);
    setToolTip(design.hint);
    setAttribute(Qt::WA_Hover);
    // Not opaque: at rest the parent's own background (a window's face, a
    // group box's tinted inside) shows through, pixel for pixel.
}

bool TSpeedButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        cancelPress();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TSpeedButton::hideEvent(QHideEvent *event)
{
    cancelPress();
    QWidget::hideEvent(event);
}

bool TSpeedButton::pressTakenAway() const
{
    // Whoever holds the pointer or the keyboard now gets the release, never
    // this button: a drop-down or popup, the keyboard's menu mode, a control
    // that grabbed the mouse.
    const QWidget *grabber = QWidget::mouseGrabber();
    return QApplication::activePopupWidget() || (grabber && grabber != this) || QWidget::keyboardGrabber();
}

bool TSpeedButton::eventFilter(QObject *watched, QEvent *event)
{
    // Watching the whole application only while a button is held: whatever
    // takes the pointer or the keyboard away shows in some event first.
    if (m_held && ((watched == window() && event->type() == QEvent::WindowBlocked) || pressTakenAway()))
        cancelPress();
    return QWidget::eventFilter(watched, event);
}

void TSpeedButton::cancelPress()
{
    const Qt::MouseButtons held = m_held;
    m_held = Qt::NoButton;
    qApp->removeEventFilter(this);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton,
                                   Qt::ForwardButton}) {
        if (held & button)
            emit mouseUp(button, Qt::NoModifier, mapFromGlobal(QCursor::pos()));
    }
    if (held)
        update();
}

void TSpeedButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_held)
        qApp->installEventFilter(this);
    m_held |= event->button();
    update();
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    if (!(m_held & button))
        return;   // its press was cancelled already
    m_held &= ~button;
    if (!m_held)
        qApp->removeEventFilter(this);
    update();
    emit mouseUp(button, event->modifiers(), event->position().toPoint());
    if (button == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    const bool hovered = underMouse();
    const bool pressedIn = isDown() && hovered;
    if (pressedIn)
        drawBevel(painter, r, TBevelCut::Lowered, palette());
    else if (hovered || isDown())
        drawBevel(painter, r, TBevelCut::Raised, palette());
    const QRect textRect = pressedIn ? r.translated(1, 1) : r;
    painter.setPen(m_color.resolve(palette()));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
