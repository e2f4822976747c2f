// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class CharacterDocument;
class QKeyEvent;

// Every character of the set as a small picture in a grid, with its code
// and the sign it stands for where it prints as one (Latin-1). The columns
// past a character's width are a hatched band, no lamps; a character the
// file keeps as read is veiled and crossed out, and says why on pointing
// at it. The current
// character is framed; a click, the arrow keys or typing the character
// choose another. The grid is as many columns wide as its width holds
// and as tall as its rows need (height for width); the pictures' lamp pitch
// is one of a few steps, for zooming. Enter or a double click ask to edit
// the character.
class CharacterGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterGrid)

public:
    // The columns the grid asks for; it shows as many as its width holds.
    static constexpr int kCellsPerRow = 16;
    // The fewest columns it needs room for.
    static constexpr int kFewestColumns = 4;
    // The lamp pitches of the pictures, smallest first, and the usual one.
    static constexpr int kPitches[] = {5, 7, 9, 12, 16};
    static constexpr int kNormalPitch = 7;

    explicit CharacterGrid(CharacterDocument *document, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QRect cellRect(int index) const;
    // The character's picture within its cell: the seven rows of lamps.
    QRect glyphRect(int index) const;
    // The character under a point, or -1.
    int indexAt(QPoint point) const;
    // The columns shown at the grid's width.
    int columns() const { return columnsFor(width()); }

    // The text below a character's picture: its code, and the sign it stands for.
    QString caption(int index) const;
    // The caption with the character's name in its file ("0: heart"), for
    // its tool tip and the window's status line; empty where it has none.
    QString namedCaption(int index) const;

    // A cell's size: the picture at that lamp pitch and its code below.
    static QSize cellSizeAt(int pitch);
    int pitch() const { return m_pitch; }
    // The nearest of kPitches.
    void setPitch(int pitch);
    // steps up (more) or down (fewer) kPitches from pitch, at the ends the end.
    static int zoomedPitch(int pitch, int steps);

signals:
    // The character at index is to be edited: Enter, or a double click.
    void activated(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A font with an eighth row shows it apart below the seven, in every cell.
    QSize cellSize() const { return cellSizeAt(m_pitch) + QSize(0, m_eighthRow ? eighthRowRoom(m_pitch) : 0); }
    static int eighthRowRoom(int pitch) { return pitch + pitch / 2; }
    int columnsFor(int width) const;
    void drawCell(QPainter &painter, int index);
    void drawPastWidth(QPainter &painter, const QRect &picture, int width) const;
    void drawKeptAsRead(QPainter &painter, const QRect &picture) const;
    // What pointing at the character shows: its name, and why it is not
    // edited; empty for neither.
    QString toolTipOf(int index) const;
    // A printable character typed: the set's character of its code is chosen.
    bool chooseTypedCharacter(const QKeyEvent &event);
    void currentChanged(int index);
    void sizeChanged();
    void charactersReset();

    CharacterDocument *m_document;
    bool m_eighthRow = false;
    int m_shownCurrent = 0;
    int m_pitch = kNormalPitch;
};
