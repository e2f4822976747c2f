// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QObject>

#include <functional>

class QWidget;

// Places a top-level window by its outer size, the window manager's frame
// included. The frame is known only once the window manager has framed the
// window, around its first exposure: placing again as soon as it is known
// keeps the window from being seen elsewhere first. Until a frame is known
// the place stays (without a window manager there is none). A press or a
// key in the window, or hiding it, ends the watch: the user or the program
// took over.
class FramedPlacement : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FramedPlacement)

public:
    // place puts window where it belongs, by frameMargins(window).
    FramedPlacement(QWidget *window, std::function<void()> place);

    // Places the window now, and again once the window manager framed it.
    void placeNow();

    // The window manager's frame around the window's client area; none while unknown.
    static QMargins frameMargins(const QWidget *window);
    // How wide the window's client area must be for the window manager to
    // show its whole title: the text in a bold font (as title bars usually
    // write it) and room for the bar's icon and buttons. The window manager's
    // own font is not known to the program, so this is an estimate on the
    // generous side.
    static int titleWidth(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_place;
    bool m_checkFrame = false;
};
