// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "sourcefile/tables/FoundTables.h"

#include <QWidget>

// The characters a table of byte values gives in a layout, as the display
// shows them, in rows of 16 under their codes; an eighth row, where the
// layout has one, apart below. Only what is in view is decoded, so that a
// table of any size shows at once.
class TablePreview : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TablePreview)

public:
    static constexpr int kCellsPerRow = 16;

    explicit TablePreview(QWidget *parent = nullptr);

    void showTable(const ByteTable &table, const ByteLayout &layout);
    // Whole characters in the table in this layout.
    qsizetype count() const { return m_count; }
    Glyph character(qsizetype index) const;
    QRect cellRect(qsizetype index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize cellSize() const;

    ByteTable m_table;
    ByteLayout m_layout;
    qsizetype m_count = 0;
};
