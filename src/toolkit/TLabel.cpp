// SPDX-License-Identifier: MIT
#include "toolkit/TLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// Enough for a label that shows one of a few dozen values (a byte's five
// low bits); past it the keep starts afresh.
constexpr qsizetype kMaxEarlierLayouts = 32;

} // namespace

TLabel::TLabel(const Design &design, QWidget *parent)
    : QWidget(parent)
    , m_text(design.text)
    , m_color(design.color)
    , m_alignment(design.alignment)
{
    setObjectName(design.name);
    // A label has no click action, but a click on it must not count as a
    // click on whatever lies behind it.
    setAttribute(Qt::WA_NoMousePropagation);
    // Measured once, with its own font and the designed bounds: the font
    // change on the way is not fitted (see changeEvent).
    if (!design.font.family.isEmpty())
        setFont(design.font.makeFont());
    layOutText();
    setGeometry(fitted(design.bounds));
    m_placed = true;
}

TLabel::~TLabel() = default;

void TLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    rememberLayout();
    m_text = text;
    layOutText();
    fitWidth();
    update();
}

void TLabel::setFontColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize TLabel::sizeHint() const
{
    return {textWidth(), height()};
}

void TLabel::layOutText()
{
    if (const auto earlier = m_earlierLayouts.constFind(m_text); earlier != m_earlierLayouts.constEnd()) {
        m_layout = *earlier;
        return;
    }
    // One line, never wrapped, as QPainter::drawText lays out a single line.
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(layoutDirection());
    auto layout = std::make_shared<QTextLayout>(m_text, font(), this);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setPosition({0, 0});
    layout->endLayout();
    m_layout = std::move(layout);
}

void TLabel::rememberLayout()
{
    // Only a label whose text changes keeps earlier shapes: most labels
    // never change, and an empty keep costs nothing.
    if (m_earlierLayouts.size() >= kMaxEarlierLayouts)
        m_earlierLayouts.clear();
    m_earlierLayouts.insert(m_text, m_layout);
}

int TLabel::textWidth() const
{
    const QTextLine line = m_layout->lineCount() > 0 ? m_layout->lineAt(0) : QTextLine();
    return line.isValid() ? qRound(line.horizontalAdvance()) : 0;
}

QRect TLabel::fitted(const QRect &bounds) const
{
    const int width = textWidth();
    const int left = m_alignment == Alignment::Right ? bounds.right() + 1 - width : bounds.x();
    return {left, bounds.y(), width, bounds.height()};
}

void TLabel::fitWidth() { setGeometry(fitted(geometry())); }

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && m_placed) {
        m_earlierLayouts.clear();
        layOutText();
        fitWidth();
    }
    QWidget::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent *)
{
    // Transparent: only the text is drawn, the parent's surface shows around it.
    QPainter painter(this);
    painter.setPen(m_color.resolve(palette()));
    // The line itself, as the layout draws it when nothing is selected: the
    // layout's own drawing first works out selections in painter paths,
    // whose code is a page of Qt's the start-up need not read.
    if (m_layout->lineCount() > 0)
        m_layout->lineAt(0).draw(&painter, m_layout->position());
}
