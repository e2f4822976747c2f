// SPDX-License-Identifier: MIT
#include "toolkit/FramedPlacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FramedPlacement::FramedPlacement(QWidget *window, std::function<void()> place)
    : QObject(window)
    , m_window(window)
    , m_place(std::move(place))
{
}

void FramedPlacement::placeNow()
{
    m_place();
    m_checkFrame = true;
    if (QWindow *handle = m_window->windowHandle())
        handle->installEventFilter(this);
}

QMargins FramedPlacement::frameMargins(const QWidget *window)
{
    // Qt's window learns the frame as soon as the window manager reports it;
    // the widget's own record follows only when the window moves, but it
    // stays while the window is hidden and its frame gone.
    const QMargins reported = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (!reported.isNull())
        return reported;
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool FramedPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (m_checkFrame && watched == m_window->windowHandle()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Hide:
            m_checkFrame = false;
            break;
        default:
            if (m_window->windowHandle()->isExposed() && !frameMargins(m_window).isNull()) {
                m_checkFrame = false;
                m_place();
            }
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
