// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

// A picture control: an opaque bitmap, as large as the picture. Among its
// siblings the one brought to the front covers the others and alone receives
// the clicks where it covers them. A click is a press and a release of the
// left button on the same picture; the second press of a double click is no
// click. A picture stretched to another size is drawn pixel for pixel
// (nearest neighbour), never smoothed.
class TImage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TImage)

public:
    enum class Input { Clicks, None };

    TImage(const QString &name, const QImage &picture, QPoint position, QWidget *parent,
           Input input = Input::Clicks);
    // A picture stretched to fill bounds, whatever its own size.
    TImage(const QString &name, const QImage &picture, const QRect &bounds, QWidget *parent,
           Input input = Input::Clicks);

    void bringToFront() { raise(); }
    const QImage &picture() const { return m_picture; }

    // For assistive tools: a picture that stands for a switch that is on or
    // off (a lamp). Only the picture in front of its place is shown to them.
    void setAccessibleSwitch(const QString &name, bool on);
    bool isAccessibleSwitch() const { return m_switch; }
    bool switchIsOn() const { return m_switchOn; }
    // Whether a later sibling covers the whole picture.
    bool isCovered() const;

    QSize sizeHint() const override { return size(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    bool m_leftPressed = false;
    bool m_switch = false;
    bool m_switchOn = false;
};
