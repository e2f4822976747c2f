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

    // One band across the whole client area, holding control: the band keeps
    // a grip at its left and a margin at its right for itself.
    void setBand(QWidget *control);

    static constexpr int kFrameWidth = 2;
    static constexpr int kBandGrip = 9;
    static constexpr int kBandMargin = 4;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hasBand = false;
};
