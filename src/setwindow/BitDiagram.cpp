// SPDX-License-Identifier: MIT
#include "setwindow/BitDiagram.h"

#include "export/SetExport.h"

#include <QEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr int kBits = 8;
constexpr int kCellPadding = 6;
constexpr int kGap = 4;  // between the byte numbers and the cells
const QColor kLampColour(0xC0, 0x10, 0x10);
const QString kByteHeading = QStringLiteral("Byte");

// The lamp of the 5 x 7 a bit drives, found through the places the export
// writes the lamps to.
std::pair<int, int> lampOf(int byte, int bit, const ByteLayout &layout)
{
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            if (layout.placeOf(row, column) == ByteLayout::BitPlace{byte, bit})
                return {row, column};
        }
    }
    return {0, 0};
}

} // namespace

BitDiagram::BitDiagram(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Bitbelegung"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOptions(m_options);
}

void BitDiagram::setOptions(const ExportOptions &options)
{
    m_options = options;
    m_cells.clear();
    // Rows: a byte is a row of the matrix, bit 7 at the left. Columns: a
    // byte is a column, its bits in the order of the rows they drive and
    // bit 7 beyond the row 1 or row 7 end.
    const ByteLayout layout = options.byteLayout();
    const bool rows = layout.isRows();
    const bool msbTop = layout.firstBit != 0;
    // A width table of height 7 has its rows one bit further up.
    const int shift = SetExport::rowShift(options);
    for (int byte = 0; byte < layout.bytesPerCharacter(); ++byte) {
        for (int place = 0; place < kBits; ++place) {
            Cell cell;
            cell.byte = byte;
            cell.bit = rows || msbTop ? kBits - 1 - place : place;
            std::tie(cell.row, cell.column) = lampOf(byte, cell.bit - shift, layout);
            cell.gridRow = rows ? byte : place;
            cell.gridColumn = rows ? place : byte;
            m_cells.append(cell);
        }
    }
    setAccessibleDescription(QString::fromLatin1(SetExport::layoutDescription(options)));
    update();
}

int BitDiagram::cellSide() const { return fontMetrics().height() + kCellPadding; }

QPoint BitDiagram::gridOrigin() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(kByteHeading + u" 7") + kGap, metrics.height() + kGap};
}

QSize BitDiagram::sizeHint() const
{
    // The same for both layouts, so that the dialog keeps its shape.
    const QPoint origin = gridOrigin();
    return {origin.x() + kBits * cellSide() + 1, origin.y() + kBits * cellSide() + 1};
}

void BitDiagram::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = cellSide();
    const QPoint origin = gridOrigin();
    const bool rows = m_options.byteLayout().isRows();
    const QColor text = palette().color(QPalette::WindowText);
    const QColor unused = palette().color(QPalette::Disabled, QPalette::WindowText);

    // The byte numbers: beside the rows or above the columns.
    painter.setPen(text);
    const int bytes = m_options.byteLayout().bytesPerCharacter();
    for (int byte = 0; byte < bytes; ++byte) {
        const QString number = QString::number(byte + 1);
        if (rows)
            painter.drawText(QRect(0, origin.y() + byte * side, origin.x() - kGap, side),
                             Qt::AlignRight | Qt::AlignVCenter, kByteHeading + u' ' + number);
        else
            painter.drawText(QRect(origin.x() + byte * side, 0, side, origin.y() - kGap), Qt::AlignCenter, number);
    }
    if (!rows)
        painter.drawText(QRect(0, 0, origin.x() - kGap, origin.y() - kGap), Qt::AlignRight | Qt::AlignVCenter,
                         kByteHeading);

    for (const Cell &cell : std::as_const(m_cells)) {
        const QRect box(origin.x() + cell.gridColumn * side, origin.y() + cell.gridRow * side, side, side);
        const QString bit = QString::number(cell.bit);
        if (cell.row == 0) {
            painter.setPen(QPen(unused, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(1, 1, -2, -2));
            painter.setPen(unused);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kLampColour);
            painter.drawEllipse(box.adjusted(1, 1, -1, -1));
            painter.setPen(Qt::white);
        }
        painter.drawText(box, Qt::AlignCenter, bit);
    }
}

void BitDiagram::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}
