// SPDX-License-Identifier: MIT
#include "toolkit/TMenuMode.h"

#include "toolkit/TToolBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

bool isLetterKey(int key) { return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9); }

} // namespace

TMenuMode::TMenuMode(TToolBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    qApp->installEventFilter(this);
}

TMenuMode::~TMenuMode() { qApp->removeEventFilter(this); }

void TMenuMode::highlight(int index)
{
    m_highlighted = index;
    for (int i = 0; i < m_bar->buttonCount(); ++i)
        m_bar->button(i)->setHighlighted(i == index);
}

void TMenuMode::enter(int index)
{
    m_active = true;
    highlight(index);
    m_bar->grabKeyboard();
    m_bar->grabMouse();
}

void TMenuMode::leave()
{
    suspend();
    highlight(-1);
}

void TMenuMode::suspend()
{
    if (m_active) {
        m_bar->releaseKeyboard();
        m_bar->releaseMouse();
    }
    m_active = false;
}

bool TMenuMode::answersKeyboard() const
{
    return m_bar->isVisible() && m_bar->isEnabled() && m_bar->showCaptions() && m_bar->window()->isActiveWindow();
}

bool TMenuMode::eventFilter(QObject *watched, QEvent *event)
{
    // The open drop-down's own events are the bar's.
    if (watched && watched == m_bar->openDropDown())
        return false;
    // A press held across the Alt key belongs to the control under it: Alt
    // pressed and released alone then means no menu mode, or the menu mode's
    // grab would take that press's release away.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_altAlone = false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // In menu mode the bar holds the keyboard: its keys are the bar's even
    // while the window's activation is still on its way back from a drop-down.
    if (!widget || widget->window() != m_bar->window() || m_bar->isTracking() || (!m_active && !answersKeyboard()))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    return m_active ? handleKeyInMode(key) : handleKey(key);
}

bool TMenuMode::handleKeyInMode(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return true;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        m_bar->trackButton(m_highlighted);
    } else if (key == Qt::Key_Escape || key == Qt::Key_Alt) {
        m_altAlone = false;
        leave();
    } else if (key == Qt::Key_Right || key == Qt::Key_Left) {
        highlight(m_bar->nextButton(m_highlighted, key == Qt::Key_Right ? 1 : -1));
    } else if (isLetterKey(key)) {
        const int index = m_bar->buttonWithLetter(QChar(key));
        if (index >= 0) {
            highlight(index);
            m_bar->trackButton(index);
        }
    }
    return true;
}

bool TMenuMode::handleKey(QKeyEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const int key = event->key();
    if (key == Qt::Key_Alt) {
        if (press) {
            // Platforms differ in whether the Alt key's own press already
            // carries the Alt modifier: only other modifiers count.
            m_altAlone = (event->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
            return false;
        }
        // QWidget::mouseGrabber() knows only explicit grabs, not the implicit
        // one every held mouse button keeps: ask for the buttons themselves.
        const bool enterMode = m_altAlone && !QWidget::mouseGrabber()
                               && QGuiApplication::mouseButtons() == Qt::NoButton && m_bar->buttonCount() > 0;
        m_altAlone = false;
        if (!enterMode)
            return false;
        enter(m_bar->nextButton(-1, 1));
        return true;
    }
    if (!press)
        return false;
    m_altAlone = false;

    // An access letter: with Alt, or alone where nothing takes typed
    // characters; in either case with Shift too, as letters match regardless
    // of case.
    const QWidget *focus = QApplication::focusWidget();
    const bool typing = focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (!isLetterKey(key) || !(modifiers == Qt::AltModifier || (modifiers == Qt::NoModifier && !typing)))
        return false;
    const int index = m_bar->buttonWithLetter(QChar(key));
    if (index < 0)
        return false;
    enter(index);
    m_bar->trackButton(index);
    return true;
}
