// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TColor.h"
#include "toolkit/TFontSpec.h"

#include <QWidget>

// A top-level window of fixed client size: no maximise button, no resizing,
// the theme's button-face colour, a default font for every control without
// one of its own, and centred on the desktop when first shown. A click on
// its free surface (where no control lies; controls keep their clicks to
// themselves) is reported as clicked().
class TForm : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm)

public:
    struct Design
    {
        QString name;
        QString caption;
        QSize clientSize;
        TFontSpec font;
    };

    explicit TForm(const Design &design, QWidget *parent = nullptr);

    // Where a window of outerSize goes on a desktop of desktopSize: centred
    // by integer division, never left of or above the desktop's origin.
    static QPoint centredPosition(QSize desktopSize, QSize outerSize);

signals:
    void clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeCentred();

    bool m_placed = false;
    bool m_leftPressed = false;
};
