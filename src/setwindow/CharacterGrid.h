// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class CharacterDocument;

// Every character of the set as a small picture in a grid, with its code
// (and the ASCII character it stands for, where the set is the 96 printable
// ASCII characters). The current character is framed; a click or the arrow
// keys choose another, Enter or a double click ask to edit it.
class CharacterGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterGrid)

public:
    static constexpr int kCellsPerRow = 16;

    explicit CharacterGrid(CharacterDocument *document, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QRect cellRect(int index) const;
    // The character under a point, or -1.
    int indexAt(QPoint point) const;

signals:
    // The character at index is to be edited: Enter, or a double click.
    void activated(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void drawCell(QPainter &painter, int index);
    QString caption(int index) const;
    void currentChanged(int index);
    void sizeChanged();

    CharacterDocument *m_document;
    int m_shownCurrent = 0;
};
