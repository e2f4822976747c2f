// SPDX-License-Identifier: MIT
#include "toolkit/TToolButton.h"

#include "toolkit/Edges.h"
#include "toolkit/TMenu.h"
#include "toolkit/TToolBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCaptionPadding = 4;   // each side of an auto-sized button's caption

QString withoutAccessMarks(QString caption)
{
    // Each "&&" is parked as \x01 while single ampersands are removed: "Save && &Exit" becomes
    // "Save & Exit".
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

} // namespace

TToolButton::TToolButton(TToolBar *bar)
    : QWidget(bar)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(bar->buttonSize());
}

TToolButton::~TToolButton()
{
    // While the bar itself is being destroyed it is no TToolBar any more.
    if (auto *bar = qobject_cast<TToolBar *>(parentWidget()))
        bar->removeButton(this);
}

void TToolButton::setCaption(const QString &caption)
{
    m_caption = caption;
    // The caption's width can change the button's size, so the bar lays its buttons out again.
    if (m_autoSize)
        resize(sizeHint());
    if (auto *bar = qobject_cast<TToolBar *>(parentWidget()))
        bar->relayout();
    update();
}

void TToolButton::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    // Goes through setCaption to resize the button and lay the bar out again under the new rule.
    setCaption(m_caption);
}

void TToolButton::setMenuItem(TMenuItem *item)
{
    m_item = item;
    // Passing null only unbinds; the caption and states copied earlier stay as they are.
    if (!item)
        return;
    m_imageIndex = item->imageIndex();
    m_down = item->isChecked();
    setEnabled(item->isEnabled());
    setToolTip(item->hint());
    setVisible(item->isVisible());
    setCaption(item->caption());   // lays the bar out anew, with the visibility just set
}

void TToolButton::setDown(bool down)
{
    m_down = down;
    update();
}

void TToolButton::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

QChar TToolButton::accessLetter() const
{
    // The bound i + 1 < size ignores a trailing "&". Example: "&&Tom &File" skips "&&" and returns
    // 'F'. A caption without a single "&" yields a null QChar.
    for (qsizetype i = 0; i + 1 < m_caption.size(); ++i) {
        if (m_caption.at(i) != u'&')
            continue;
        if (m_caption.at(i + 1) != u'&')
            return m_caption.at(i + 1).toUpper();
        ++i;   // "&&" is a plain ampersand
    }
    return {};
}

QSize TToolButton::sizeHint() const
{
    const QSize standard = parentWidget() ? qobject_cast<TToolBar *>(parentWidget())->buttonSize() : size();
    if (!m_autoSize)
        return standard;
    // The auto width is the caption's drawn width plus 4 px on each side, so text 40 px wide gives
    // a button 48 px wide. The height stays the bar's standard.
    return {fontMetrics().horizontalAdvance(withoutAccessMarks(m_caption)) + 2 * kCaptionPadding,
            standard.height()};
}

bool TToolButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QWidget::event(event);
}

void TToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto *bar = qobject_cast<const TToolBar *>(parentWidget());
    const bool flat = !bar || bar->isFlat();
    // On a bar that is not flat, every button is framed. On a flat one, a button is framed only
    // while it is enabled and either highlighted or under the pointer. Being down takes precedence
    // and draws it lowered, with the text shifted by one pixel.
    const bool lit = !flat || (isEnabled() && (m_highlighted || underMouse()));
    if (m_down)
        drawBevel(painter, rect(), TBevelCut::Lowered, palette());
    else if (lit)
        drawBevel(painter, rect(), TBevelCut::Raised, palette());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(m_down ? rect().translated(1, 1) : rect(), Qt::AlignCenter | Qt::TextShowMnemonic, m_caption);
}

void TToolButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The press is always accepted, but only an enabled button's left-button press emits
    // pressed().
    if (event->button() == Qt::LeftButton && isEnabled())
        emit pressed();
}
