// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Edges.h"
#include "toolkit/TColor.h"

#include <QWidget>

class QPainter;

// A filled panel with an optional sunken edge around its client area and up
// to two bevels drawn inside it. Controls placed on the panel are children of
// client() and positioned relative to the client area, inside the edge. The
// panel keeps the clicks on it, and between its controls, to itself.
class TPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPanel)

public:
    struct Design
    {
        QString name;
        QRect bounds;
        bool sunkenEdge = false;
        TBevelCut bevelOuter = TBevelCut::Raised;
        TBevelCut bevelInner = TBevelCut::None;
        TColor fill = clBtnFace;
        bool visible = true;
    };

    TPanel(const Design &design, QWidget *parent);

    QWidget *client() const { return m_client; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int edgeWidth() const { return m_sunkenEdge ? kSunkenEdgeWidth : 0; }
    int bevelCount() const;
    // The plain fill inside the edge and the bevels.
    QRect surfaceRect() const;
    // Edge, fill and bevels: the whole panel.
    void drawFrame(QPainter &painter);

    QWidget *m_client;
    bool m_sunkenEdge;
    TBevelCut m_bevelOuter;
    TBevelCut m_bevelInner;
    TColor m_fill;
};
