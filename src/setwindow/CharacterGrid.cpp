// SPDX-License-Identifier: MIT
#include "setwindow/CharacterGrid.h"

#include "charset/CharacterSet.h"
#include "document/CharacterDocument.h"
#include "setwindow/GlyphPainting.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Space around the glyph picture inside each cell; the caption starts this far below the picture.
constexpr int kCellMargin = 5;
// Room kept for the code caption below the picture.
constexpr int kCaptionHeight = 16;
// How far the dotted focus frame sits inside the cell's edge.
constexpr int kFrameWidth = 2;
// A character kept as read shows through a veil of the window's colour.
constexpr int kVeilAlpha = 170;
// Pen width of the cross over a character kept as read.
constexpr int kCrossWidth = 2;

} // namespace

// m_shownCurrent starts at the document's current character, so the first currentChanged repaints
// the cell that really shows the highlight.
CharacterGrid::CharacterGrid(CharacterDocument *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_shownCurrent(document->currentIndex())
{
    // Strong focus lets clicks and Tab give the grid the keyboard, which arrow keys and typed
    // characters need.
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The column count depends on the width, so the layout must ask for the height that goes with
    // a given width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(QStringLiteral("Zeichen des Zeichensatzes"));
    // A changed glyph repaints only its own cell.
    connect(document, &CharacterDocument::glyphChanged, this, [this](int index) { update(cellRect(index)); });
    connect(document, &CharacterDocument::currentChanged, this, &CharacterGrid::currentChanged);
    connect(document, &CharacterDocument::characterInserted, this, [this](int index) {
        // The eighth-row flag is only raised here. A removal leaves it as it is; only
        // charactersReset recomputes it from every glyph.
        m_eighthRow = m_eighthRow || m_document->glyph(index).usesEighthRow();
        sizeChanged();
    });
    connect(document, &CharacterDocument::characterRemoved, this, &CharacterGrid::sizeChanged);
    connect(document, &CharacterDocument::charactersReset, this, &CharacterGrid::charactersReset);
    // Every caption names another code.
    connect(document, &CharacterDocument::firstCodeChanged, this, [this] { update(); });
}

// Picture size at this pitch, plus the margin on both sides, plus the caption strip below.
QSize CharacterGrid::cellSizeAt(int pitch)
{
    const QSize glyph = GlyphPainting::glyphSize(pitch);
    return {glyph.width() + 2 * kCellMargin, glyph.height() + 2 * kCellMargin + kCaptionHeight};
}

// At least one column even when the width is narrower than a cell, so the divisions by the column
// count never divide by zero. A width of 500 with 60-pixel cells gives 8 columns.
int CharacterGrid::columnsFor(int width) const { return std::max(1, width / cellSize().width()); }

// kCellsPerRow columns wide, and as tall as all rows need at that width.
QSize CharacterGrid::sizeHint() const
{
    return {cellSize().width() * kCellsPerRow, heightForWidth(cellSize().width() * kCellsPerRow)};
}

QSize CharacterGrid::minimumSizeHint() const
{
    return {cellSize().width() * kFewestColumns, cellSize().height()};
}

int CharacterGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    // Rows round up: 100 characters in 16 columns give (100 + 15) / 16 = 7 rows. An empty set
    // gives a height of 0.
    return cellSize().height() * ((m_document->count() + columns - 1) / columns);
}

QRect CharacterGrid::cellRect(int index) const
{
    const QSize cell = cellSize();
    const int columns = this->columns();
    // Row-major placement: with 16 columns, index 17 is column 1 of row 1.
    return {QPoint(index % columns * cell.width(), index / columns * cell.height()), cell};
}

QRect CharacterGrid::glyphRect(int index) const
{
    // The picture sits at the top left of the cell, inset by the margin, sized by the current
    // pitch.
    return {cellRect(index).topLeft() + QPoint(kCellMargin, kCellMargin), GlyphPainting::glyphSize(m_pitch)};
}

int CharacterGrid::indexAt(QPoint point) const
{
    const QSize cell = cellSize();
    const int columns = this->columns();
    // Only the right edge is tested here: a point below the last row yields an index past the
    // count and is rejected next.
    if (point.x() < 0 || point.y() < 0 || point.x() >= cell.width() * columns)
        return -1;
    const int index = point.y() / cell.height() * columns + point.x() / cell.width();
    return index < m_document->count() ? index : -1;
}

void CharacterGrid::setPitch(int pitch)
{
    // Snaps to the nearest entry of kPitches; on a tie the earlier entry wins, as min_element
    // keeps the first smallest.
    const int *nearest = std::min_element(std::begin(kPitches), std::end(kPitches),
                                          [pitch](int a, int b) { return std::abs(a - pitch) < std::abs(b - pitch); });
    // An unchanged pitch skips the relayout.
    if (*nearest == m_pitch)
        return;
    m_pitch = *nearest;
    sizeChanged();
}

int CharacterGrid::zoomedPitch(int pitch, int steps)
{
    // lower_bound needs kPitches in ascending order. A pitch missing from the table starts from
    // the next larger entry, and the result is clamped to the first and last entries, so zooming
    // past either end stays there.
    const auto *at = std::lower_bound(std::begin(kPitches), std::end(kPitches), pitch);
    const qsizetype index = std::clamp<qsizetype>(std::distance(std::begin(kPitches), at) + steps, 0,
                                                  std::size(kPitches) - 1);
    return kPitches[index];
}

QString CharacterGrid::caption(int index) const
{
    // The code shown is the document's first code plus the index, so a changed first code renames
    // every caption.
    const int code = m_document->firstCode() + index;
    // A space stays a number alone: a blank after it would say nothing.
    if (const std::optional<QChar> sign = CharacterSet::signOfCode(code))
        return QString::number(code) + u' ' + *sign;
    return QString::number(code);
}

QString CharacterGrid::namedCaption(int index) const
{
    const QString name = m_document->name(index);
    // Empty when the character has no name, which lets toolTipOf tell the two cases apart.
    return name.isEmpty() ? QString() : caption(index) + u": " + name;
}

// A character's name would not fit below its picture: it shows on pointing.
bool CharacterGrid::event(QEvent *event)
{
    // Only tooltip requests are handled here; every other event goes to QWidget.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const int index = indexAt(help->pos());
    const QString text = index < 0 ? QString() : toolTipOf(index);
    // With nothing to show, any open tooltip is hidden and the event is marked ignored.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // Passing the cell's rectangle makes the tooltip close once the pointer leaves that cell,
        // so the next cell is asked afresh.
        QToolTip::showText(help->globalPos(), text, this, cellRect(index));
    }
    return true;
}

// The name line alone, or, when the character is kept as read, a heading (the name line, else the
// bare caption) with the text notEditable returns on a second line.
QString CharacterGrid::toolTipOf(int index) const
{
    const QString name = namedCaption(index);
    const QString keptAsRead = m_document->notEditable(index);
    if (keptAsRead.isEmpty())
        return name;
    return (name.isEmpty() ? caption(index) : name) + u'\n' + keptAsRead;
}

void CharacterGrid::paintEvent(QPaintEvent *event)
{
    // Only the rows and columns exposed: a set may have 400,000 characters.
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Only the exposed area is cleared to the base colour; cells outside it keep their pixels.
    painter.fillRect(exposed, palette().base());
    const QSize cell = cellSize();
    const int columns = this->columns();
    // The exposed rectangle is turned into row and column ranges by integer division; columns stop
    // at the last real column, and rows past the end are stopped by the count test below.
    const int firstRow = std::max(0, exposed.top() / cell.height());
    const int lastRow = exposed.bottom() / cell.height();
    const int firstColumn = std::max(0, exposed.left() / cell.width());
    const int lastColumn = std::min(columns - 1, exposed.right() / cell.width());
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Computed in 64 bits so that row times columns cannot overflow before it is compared
            // with the count.
            const qint64 index = qint64(row) * columns + column;
            // Indices grow row by row, so the first index past the count means no later cell
            // exists and painting can end.
            if (index >= m_document->count())
                return;
            drawCell(painter, int(index));
        }
    }
}

// The order of steps matters: highlight, black ground, lamps, eighth row, then the past-width band
// and the veil over them, then the focus frame and the caption.
void CharacterGrid::drawCell(QPainter &painter, int index)
{
    const QRect cell = cellRect(index);
    const bool current = index == m_document->currentIndex();
    const QRect glyph = glyphRect(index);
    if (current)
        painter.fillRect(cell, palette().highlight());
    const Glyph &shown = m_document->glyph(index);
    painter.fillRect(glyph, Qt::black);
    GlyphPainting::drawGlyph(painter, glyph.topLeft(), shown, m_pitch);
    QRect picture = glyph;
    if (m_eighthRow) {
        // The eighth row gets its own black strip half a pitch below the picture, and the picture
        // grows by eighthRowRoom so that band and veil cover it too.
        painter.fillRect(QRect(glyph.left(), glyph.bottom() + 1 + m_pitch / 2, glyph.width(), m_pitch), Qt::black);
        GlyphPainting::drawEighthRow(painter, glyph.topLeft(), shown, m_pitch);
        picture.setHeight(glyph.height() + eighthRowRoom(m_pitch));
    }
    // Only a character narrower than the matrix gets the hatched band.
    if (shown.width() < Glyph::kColumns)
        drawPastWidth(painter, picture, shown.width());
    if (!m_document->notEditable(index).isEmpty())
        drawKeptAsRead(painter, picture);
    const int below = picture.bottom();
    // The dotted frame marks the current cell only while the grid has focus; the extra -1 on the
    // right and bottom keeps the one-pixel pen inside the cell.
    if (current && hasFocus()) {
        painter.setPen(QPen(palette().highlightedText(), 1, Qt::DotLine));
        painter.drawRect(cell.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth - 1, -kFrameWidth - 1));
    }
    // On the highlighted cell the caption takes the highlighted-text colour so it stays readable.
    painter.setPen(current ? palette().highlightedText().color() : palette().text().color());
    const QRect captionRect(cell.left(), below + kCellMargin, cell.width(), kCaptionHeight);
    painter.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop, caption(index));
}

// The columns past the width are no part of the character: no lamps there,
// not even dark ones, so that a narrow character does not look shifted.
void CharacterGrid::drawPastWidth(QPainter &painter, const QRect &picture, int width) const
{
    // The band starts where the character's width ends and covers the remaining columns: a width
    // of 3 hides columns 4 and 5, from left + 3 * pitch for 2 * pitch.
    const QRect band(picture.left() + width * m_pitch, picture.top(), (Glyph::kColumns - width) * m_pitch,
                     picture.height());
    // The window colour first hides the lamps beneath; the hatching then goes over it.
    painter.fillRect(band, palette().window());
    painter.fillRect(band, QBrush(palette().mid().color(), Qt::BDiagPattern));
}

void CharacterGrid::drawKeptAsRead(QPainter &painter, const QRect &picture) const
{
    // The window colour at alpha 170 of 255 lets the character show through faintly, and a cross
    // runs from corner to corner of the picture.
    QColor veil = palette().window().color();
    veil.setAlpha(kVeilAlpha);
    painter.fillRect(picture, veil);
    // save and restore keep antialiasing and the thick pen from reaching the cells drawn after
    // this one.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().text(), kCrossWidth));
    painter.drawLine(picture.topLeft(), picture.bottomRight());
    painter.drawLine(picture.bottomLeft(), picture.topRight());
    painter.restore();
}

void CharacterGrid::mousePressEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    // Only the left button selects, and only on a character.
    if (event->button() == Qt::LeftButton && index >= 0)
        m_document->select(index);
}

void CharacterGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    // Other buttons, or a double click beside the characters, go to QWidget.
    if (event->button() != Qt::LeftButton || index < 0) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Selecting first means receivers of activated see that character as current.
    m_document->select(index);
    emit activated(index);
}

void CharacterGrid::keyPressEvent(QKeyEvent *event)
{
    // Typed characters come first, so a printable key chooses its character before any key below
    // is looked at.
    if (chooseTypedCharacter(*event))
        return;
    // Any modifier other than the keypad's sends the key to QWidget, so Shift or Ctrl with an
    // arrow moves nothing here.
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
        // Up and Down move by one row of the current column count.
        next = current - columns();
        break;
    case Qt::Key_Down:
        next = current + columns();
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = m_document->count() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return activates the current character without moving the selection.
        emit activated(current);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The clamp keeps the choice in range: Left on the first character stays there, and Down from
    // the last row lands on the last character.
    m_document->select(std::clamp(next, 0, m_document->count() - 1));
}

// True when the key was used up, which includes the beep for a character the set lacks; false lets
// keyPressEvent treat the key as navigation.
bool CharacterGrid::chooseTypedCharacter(const QKeyEvent &event)
{
    // Shift and AltGr make the character; with Strg or Alt the key is a command's.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = event.text();
    // Exactly one printable character; keys that give none or several are left to navigation.
    if (typed.size() != 1 || !typed.front().isPrint())
        return false;
    const std::optional<int> code = CharacterSet::codeOfCharacter(typed.front());
    if (!code)
        return false;
    // The character's code is turned into an index by the set's first code.
    const int index = *code - m_document->firstCode();
    // A character the set does not have chooses nothing, and says so.
    if (index >= 0 && index < m_document->count())
        m_document->select(index);
    else
        QApplication::beep();
    return true;
}

void CharacterGrid::currentChanged(int index)
{
    // The old highlight is repainted away before m_shownCurrent moves on to the new cell.
    update(cellRect(m_shownCurrent));
    update(cellRect(index));
    m_shownCurrent = index;
}

void CharacterGrid::charactersReset()
{
    m_eighthRow = false;
    // The scan stops at the first glyph that uses the eighth row.
    for (int index = 0; index < m_document->count() && !m_eighthRow; ++index)
        m_eighthRow = m_document->glyph(index).usesEighthRow();
    sizeChanged();
}

void CharacterGrid::sizeChanged()
{
    // The scroll area gives the grid its width and follows its height.
    m_shownCurrent = m_document->currentIndex();
    // updateGeometry tells the layout the size hints changed; the resize sets the new height at
    // once for the present width.
    updateGeometry();
    resize(width(), heightForWidth(width()));
    // Cells may all have moved, so the whole grid is repainted.
    update();
}
