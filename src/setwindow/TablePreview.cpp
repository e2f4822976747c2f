// SPDX-License-Identifier: MIT
#include "setwindow/TablePreview.h"

#include "setwindow/GlyphPainting.h"

#include <QPaintEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Pixels per dot, passed to GlyphPainting for the glyph and the eighth row.
constexpr int kPitch = 4;
constexpr int kMargin = 4;
// The widest code shown.
const QString kWidestCode = u"0000000"_s;

} // namespace

TablePreview::TablePreview(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills its whole rect with the base colour, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll area gives the preview its width, and the rows follow it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TablePreview::showTable(const ByteTable &table, const ByteLayout &layout)
{
    m_table = table;
    m_layout = layout;
    // Only the count is worked out here; characters are decoded when they are painted or asked
    // for.
    m_count = layout.characterCount(table.size());
    // updateGeometry makes the scroll area ask heightForWidth again; the resize sets the new
    // height at once at the current width.
    updateGeometry();
    resize(width(), heightForWidth(width()));
    update();
}

Glyph TablePreview::character(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_count);
    // The values are read as unsigned bytes from the character's start.
    const auto *values = reinterpret_cast<const quint8 *>(m_table.values().data());
    return m_layout.decode(values + m_layout.characterStart(index));
}

QSize TablePreview::cellSize() const
{
    const QSize glyph = GlyphPainting::glyphSize(kPitch);
    // Room for the eighth row below the glyph: one dot's pitch plus half a pitch of gap, 6 pixels
    // at a pitch of 4.
    const int eighthRow = m_layout.hasEighthRow() ? kPitch + kPitch / 2 : 0;
    const int text = fontMetrics().height();
    // The wider of the glyph and a seven-digit code sets the width, and the code's text line
    // stands above the glyph; a margin goes on each side.
    return {qMax(glyph.width(), fontMetrics().horizontalAdvance(kWidestCode)) + 2 * kMargin,
            text + glyph.height() + eighthRow + 2 * kMargin};
}

// At least one column, even when the width is narrower than a cell.
int TablePreview::columnsFor(int width) const { return qMax(1, width / cellSize().width()); }

QRect TablePreview::cellRect(qsizetype index) const
{
    const QSize cell = cellSize();
    const int columns = this->columns();
    // Cells fill row by row: with 16 columns, index 17 sits in column 1 of row 1.
    return {QPoint(int(index % columns) * cell.width(), int(index / columns) * cell.height()), cell};
}

QSize TablePreview::sizeHint() const
{
    const int width = kCellsPerRow * cellSize().width();
    return {width, heightForWidth(width)};
}

QSize TablePreview::minimumSizeHint() const { return {kFewestCells * cellSize().width(), cellSize().height()}; }

int TablePreview::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    // Rounds up, so 97 characters at 16 columns need 7 rows; an empty table still keeps one row.
    const qsizetype rows = qMax<qsizetype>(1, (m_count + columns - 1) / columns);
    // Clamped so a huge table does not ask for more height than a widget may have.
    return int(qMin<qsizetype>(rows * cellSize().height(), QWIDGETSIZE_MAX));
}

void TablePreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    const QSize cell = cellSize();
    // Only the rows the dirty rect touches are decoded and drawn.
    const qsizetype firstRow = event->rect().top() / cell.height();
    const qsizetype lastRow = event->rect().bottom() / cell.height();
    const int textHeight = fontMetrics().height();
    painter.setPen(palette().text().color());
    const int columns = this->columns();
    for (qsizetype index = firstRow * columns; index < qMin(m_count, (lastRow + 1) * columns); ++index) {
        const QRect rect = cellRect(index);
        painter.drawText(QRect(rect.left(), rect.top() + kMargin, rect.width(), textHeight), Qt::AlignHCenter,
                         QString::number(m_layout.firstCode + index));
        // The glyph is centred across the cell, below the code's text line.
        const QPoint origin(rect.left() + (rect.width() - GlyphPainting::glyphSize(kPitch).width()) / 2,
                            rect.top() + kMargin + textHeight);
        const Glyph glyph = character(index);
        GlyphPainting::drawGlyph(painter, origin, glyph, kPitch);
        if (m_layout.hasEighthRow())
            GlyphPainting::drawEighthRow(painter, origin, glyph, kPitch);
    }
}
