// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TColor.h"
#include "toolkit/TFontSpec.h"

#include <QWidget>

// A flat push button: at rest only its caption on its parent's background,
// with a frame while the pointer is over it or it is held down. It takes no
// keyboard focus. Every press and release of any mouse button is reported;
// from the press to the release the button holds the pointer, and a press
// that the system cancels ends with a release: the window loses activation
// or is blocked by a modal window, the button is hidden, or a drop-down, a
// popup or another control takes the pointer or the keyboard.
class TSpeedButton : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSpeedButton)

public:
    struct Design
    {
        QString name;
        QString caption;
        QRect bounds;
        TFontSpec font = {};   // no family: the parent's font
        TColor color = clWindowText;
        QString hint = {};     // shown as a tooltip on hover
    };

    TSpeedButton(const Design &design, QWidget *parent);

    QString caption() const { return m_caption; }
    bool isDown() const { return m_held != Qt::NoButton; }

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cancelPress();
    bool pressTakenAway() const;

    QString m_caption;
    TColor m_color;
    Qt::MouseButtons m_held = Qt::NoButton;
};
