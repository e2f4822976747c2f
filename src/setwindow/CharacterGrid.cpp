// SPDX-License-Identifier: MIT
#include "setwindow/CharacterGrid.h"

#include "charset/CharacterSet.h"
#include "document/CharacterDocument.h"
#include "setwindow/GlyphPainting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kPitch = 7;           // lamp pitch of the small pictures
constexpr int kCellMargin = 5;
constexpr int kCaptionHeight = 16;
constexpr int kFrameWidth = 2;

QSize cellSize()
{
    const QSize glyph = GlyphPainting::glyphSize(kPitch);
    return {glyph.width() + 2 * kCellMargin, glyph.height() + 2 * kCellMargin + kCaptionHeight};
}

} // namespace

CharacterGrid::CharacterGrid(CharacterDocument *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_shownCurrent(document->currentIndex())
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Zeichen des Zeichensatzes"));
    connect(document, &CharacterDocument::glyphChanged, this, [this](int index) { update(cellRect(index)); });
    connect(document, &CharacterDocument::currentChanged, this, &CharacterGrid::currentChanged);
    connect(document, &CharacterDocument::characterInserted, this, &CharacterGrid::sizeChanged);
    connect(document, &CharacterDocument::characterRemoved, this, &CharacterGrid::sizeChanged);
    connect(document, &CharacterDocument::charactersReset, this, &CharacterGrid::sizeChanged);
    // Every caption names another code.
    connect(document, &CharacterDocument::firstCodeChanged, this, [this] { update(); });
}

QSize CharacterGrid::sizeHint() const
{
    const int rows = (m_document->count() + kCellsPerRow - 1) / kCellsPerRow;
    return {cellSize().width() * kCellsPerRow, cellSize().height() * rows};
}

QRect CharacterGrid::cellRect(int index) const
{
    const QSize cell = cellSize();
    return {QPoint(index % kCellsPerRow * cell.width(), index / kCellsPerRow * cell.height()), cell};
}

int CharacterGrid::indexAt(QPoint point) const
{
    const QSize cell = cellSize();
    if (point.x() < 0 || point.y() < 0 || point.x() >= cell.width() * kCellsPerRow)
        return -1;
    const int index = point.y() / cell.height() * kCellsPerRow + point.x() / cell.width();
    return index < m_document->count() ? index : -1;
}

QString CharacterGrid::caption(int index) const
{
    const int code = m_document->firstCode() + index;
    // The space stays a number alone: a blank after it would say nothing.
    const bool ascii =
        m_document->firstCode() == CharacterSet::kAsciiFirst && m_document->count() == CharacterSet::kAsciiCount;
    if (ascii && code > CharacterSet::kAsciiFirst && code <= CharacterSet::kAsciiLastPrintable)
        return QString::number(code) + u' ' + QChar(code);
    return QString::number(code);
}

void CharacterGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    for (int index = 0; index < m_document->count(); ++index) {
        if (cellRect(index).intersects(event->rect()))
            drawCell(painter, index);
    }
}

void CharacterGrid::drawCell(QPainter &painter, int index)
{
    const QRect cell = cellRect(index);
    const bool current = index == m_document->currentIndex();
    const QRect glyph(cell.topLeft() + QPoint(kCellMargin, kCellMargin), GlyphPainting::glyphSize(kPitch));
    if (current)
        painter.fillRect(cell, palette().highlight());
    painter.fillRect(glyph, Qt::black);
    GlyphPainting::drawGlyph(painter, glyph.topLeft(), m_document->glyph(index), kPitch);
    if (current && hasFocus()) {
        painter.setPen(QPen(palette().highlightedText(), 1, Qt::DotLine));
        painter.drawRect(cell.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth - 1, -kFrameWidth - 1));
    }
    painter.setPen(current ? palette().highlightedText().color() : palette().text().color());
    const QRect captionRect(cell.left(), glyph.bottom() + kCellMargin, cell.width(), kCaptionHeight);
    painter.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop, caption(index));
}

void CharacterGrid::mousePressEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        m_document->select(index);
}

void CharacterGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_document->select(index);
    emit activated(index);
}

void CharacterGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int current = m_document->currentIndex();
    int next = current;
    switch (event->key()) {
    case Qt::Key_Left:
        next = current - 1;
        break;
    case Qt::Key_Right:
        next = current + 1;
        break;
    case Qt::Key_Up:
        next = current - kCellsPerRow;
        break;
    case Qt::Key_Down:
        next = current + kCellsPerRow;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = m_document->count() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit activated(current);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_document->select(std::clamp(next, 0, m_document->count() - 1));
}

void CharacterGrid::currentChanged(int index)
{
    update(cellRect(m_shownCurrent));
    update(cellRect(index));
    m_shownCurrent = index;
}

void CharacterGrid::sizeChanged()
{
    m_shownCurrent = m_document->currentIndex();
    setFixedSize(sizeHint());
    update();
}
