// SPDX-License-Identifier: MIT
#include "setwindow/ExportPreview.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>

namespace {

// Pixels of viewport left clear on every side; textWidth and visibleLines both take it off twice.
constexpr int kMargin = 4;  // between the frame and the text
// Tab stops fall every 8 columns.
constexpr int kTabWidth = 8;
// Caps the width sizeHint asks for, so one very long line does not make the dialog as wide.
constexpr qsizetype kWidestHint = 80;  // columns

// Turns a line's bytes, each taken as Latin-1, into text with each tab padded to the next tab
// stop: "ab\tc" gives "ab", six spaces, then "c".
QString expandedTabs(const QByteArray &line)
{
    QString text;
    text.reserve(line.size() + kTabWidth);
    for (const char character : line) {
        // text.size() counts the columns already expanded, so a tab after 3 columns adds 5 spaces
        // and one at column 0 adds 8.
        if (character == '\t')
            text += QString(kTabWidth - text.size() % kTabWidth, u' ');
        else
            text += QLatin1Char(character);
    }
    return text;
}

} // namespace

ExportPreview::ExportPreview(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // A fixed-width font lets textWidth count every character as wide as '0'.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void ExportPreview::setText(const SetExport::ExportText &text)
{
    // The longest line is read once here; sizeHint and updateScrollBars use it on every resize.
    m_text = text;
    m_longestLine = text.longestLine();
    updateScrollBars();
    updateGeometry();
    viewport()->update();
}

qsizetype ExportPreview::firstVisibleLine() const { return verticalScrollBar()->value(); }

int ExportPreview::lineHeight() const { return fontMetrics().lineSpacing(); }

// At least 1, so the page step stays positive and the last line can still be scrolled to when the
// viewport is shorter than a line.
int ExportPreview::visibleLines() const { return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight()); }

int ExportPreview::textWidth(qsizetype columns) const
{
    // Column count times the width of '0', plus the margin on both sides: 10 columns at 7 pixels
    // is 78.
    return int(columns) * fontMetrics().horizontalAdvance(u'0') + 2 * kMargin;
}

QSize ExportPreview::sizeHint() const
{
    // Only a data line's first character is a tab.
    const int text = textWidth(std::min(m_longestLine + kTabWidth - 1, kWidestHint));
    return {text + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(), QAbstractScrollArea::sizeHint().height()};
}

void ExportPreview::updateScrollBars()
{
    const qsizetype lines = m_text ? m_text->lineCount() : 0;
    // Scrolled by lines: a set of any size stays within the scroll bar's range.
    verticalScrollBar()->setRange(0, int(std::max<qsizetype>(0, lines - visibleLines())));
    verticalScrollBar()->setPageStep(visibleLines());
    verticalScrollBar()->setSingleStep(1);
    const int width = textWidth(m_longestLine + kTabWidth - 1);
    // Unlike the vertical bar this one counts pixels, so paintEvent can shift the text by its
    // value.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(u'0'));
}

void ExportPreview::paintEvent(QPaintEvent *)
{
    if (!m_text)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics = fontMetrics();
    const qsizetype first = firstVisibleLine();
    // One line more than fits, so a line cut off at the bottom is still drawn partly.
    const qsizetype last = std::min(m_text->lineCount(), first + visibleLines() + 1);
    // Lines start further left as the view scrolls right.
    const int left = kMargin - horizontalScrollBar()->value();
    int baseline = kMargin + metrics.ascent();
    for (qsizetype index = first; index < last; ++index, baseline += lineHeight())
        painter.drawText(left, baseline, expandedTabs(m_text->line(index)));
}

void ExportPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes how many lines fit and how far the text overhangs, and with them
    // both ranges.
    updateScrollBars();
}

void ExportPreview::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Another font changes the line height and the column width that the ranges are counted in.
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}
