// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The bar along the top edge of a window that holds its bands: an etched
// two-pixel frame (a lowered outer and a raised inner line) around a client
// area in the window's colour. Clicks on the bar stay with it.
class TCoolBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCoolBar)

public:
    TCoolBar(const QString &name, const QRect &bounds, QWidget *parent);

    // The area inside the frame, where the bands' controls are placed.
    QRect clientRect() const { return rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth); }

    static constexpr int kFrameWidth = 2;

protected:
    void paintEvent(QPaintEvent *event) override;
};
