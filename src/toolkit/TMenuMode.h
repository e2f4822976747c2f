// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QKeyEvent;
class TToolBar;

// The keyboard's way into a tool bar's drop-downs, the menu mode: Alt alone
// highlights the first button, and Enter or Down then opens its drop-down;
// an access letter, with Alt or alone where nothing takes typed characters,
// opens its button's at once; Left and Right move the highlight; Escape or
// Alt leave. While the mode lasts, the bar holds the keyboard and the
// pointer, so that a click anywhere ends it. It watches the keys of the
// bar's window while the bar is visible, enabled and shows captions.
class TMenuMode : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMenuMode)

public:
    explicit TMenuMode(TToolBar *bar);
    ~TMenuMode() override;

    bool isActive() const { return m_active; }
    // The highlighted button, or -1.
    int highlighted() const { return m_highlighted; }
    void highlight(int index);
    // The highlighted button is gone: no index is highlighted any more.
    void forgetHighlighted() { m_highlighted = -1; }

    // Highlights the button and takes the keyboard and the pointer.
    void enter(int index);
    // Gives them back and takes the highlight away.
    void leave();
    // Gives them back for a drop-down, which takes them itself; the button
    // stays highlighted.
    void suspend();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool answersKeyboard() const;
    bool handleKey(QKeyEvent *event);
    bool handleKeyInMode(QKeyEvent *event);

    TToolBar *m_bar;
    bool m_active = false;
    int m_highlighted = -1;
    bool m_altAlone = false;
};
