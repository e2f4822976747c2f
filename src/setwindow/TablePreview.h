// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "sourcefile/tables/FoundTables.h"

#include <QWidget>

// The characters a table of byte values gives in a layout, as the display
// shows them, under their codes, in rows of as many whole cells as its width
// holds (it asks for 16); an eighth row, where the layout has one, apart
// below. Only what is in view is decoded, so that a table of any size shows
// at once.
class TablePreview : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TablePreview)

public:
    // The cells per row it asks for, and the fewest it needs room for.
    static constexpr int kCellsPerRow = 16;
    static constexpr int kFewestCells = 4;

    explicit TablePreview(QWidget *parent = nullptr);

    void showTable(const ByteTable &table, const ByteLayout &layout);
    // Whole characters in the table in this layout.
    qsizetype count() const { return m_count; }
    Glyph character(qsizetype index) const;
    QRect cellRect(qsizetype index) const;
    // The cells per row at the preview's width.
    int columns() const { return columnsFor(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize cellSize() const;
    int columnsFor(int width) const;

    ByteTable m_table;
    ByteLayout m_layout;
    qsizetype m_count = 0;
};
