// SPDX-License-Identifier: MIT
#pragma once

#include "export/ExportOptions.h"

#include <QList>
#include <QWidget>

// Which lamp lands in which bit for the export's layout: every bit of a
// character's bytes as a small cell with its number, at the place of its
// lamp in the 5 x 7 matrix, the bits that drive no lamp beside the lamps in
// grey, and the number of each byte.
class BitDiagram : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BitDiagram)

public:
    // One bit as drawn: byte (from 0) and bit, the lamp it drives (row and
    // column from 1; 0 for none), and its place in the drawing.
    struct Cell
    {
        int byte = 0;
        int bit = 0;
        int row = 0;
        int column = 0;
        int gridRow = 0;
        int gridColumn = 0;
    };

    explicit BitDiagram(QWidget *parent = nullptr);

    void setOptions(const ExportOptions &options);
    QList<Cell> cells() const { return m_cells; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int cellSide() const;
    QPoint gridOrigin() const;

    ExportOptions m_options;
    QList<Cell> m_cells;
};
