// SPDX-License-Identifier: MIT
#include "toolkit/FramedPlacement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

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

int FramedPlacement::titleWidth(const QWidget *window)
{
    // An icon and three buttons of about a line's height each, and their gaps.
    constexpr int kTitleBarItems = 5;
    QFont font = window->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const QString title = window->windowTitle().remove(u"[*]"_s);
    const int wanted = metrics.horizontalAdvance(title) + kTitleBarItems * metrics.height() * 3 / 2;
    // A long file name may be cut rather than make a small dialog half the
    // screen or more.
    const QScreen *screen = window->screen();
    return screen ? std::min(wanted, screen->availableGeometry().width() / 2) : wanted;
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
