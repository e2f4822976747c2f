// SPDX-License-Identifier: MIT
#include "toolkit/TPageControl.h"

#include "toolkit/TColor.h"

#include <QHoverEvent>
#include <QPainter>
#include <QTabBar>

namespace {

// The hot tab's tint: the selection colour, faint enough that the caption
// stays as readable as on the others, with a stripe of it along the top.
constexpr int kHotFillAlpha = 56;
constexpr int kHotStripeHeight = 2;
constexpr int kHotInset = 2;   // inside the tab's drawn edge

// A tab bar that paints the hot tab itself: styles such as Fusion draw a
// tab under the pointer as they draw the others.
class THotTrackTabBar : public QTabBar
{
public:
    explicit THotTrackTabBar(QWidget *parent)
        : QTabBar(parent)
    {
        setAttribute(Qt::WA_Hover);
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            setHot(tabAt(static_cast<QHoverEvent *>(event)->position().toPoint()));
            break;
        case QEvent::HoverLeave:
        case QEvent::Hide:
            setHot(-1);
            break;
        default:
            break;
        }
        return QTabBar::event(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QTabBar::paintEvent(event);
        // The selected tab stands out already.
        if (m_hot < 0 || m_hot >= count() || m_hot == currentIndex() || !isTabEnabled(m_hot))
            return;
        QPainter painter(this);
        drawHotTab(painter, tabRect(m_hot).adjusted(kHotInset, kHotInset, -kHotInset, 0));
    }

private:
    void drawHotTab(QPainter &painter, const QRect &area) const
    {
        QColor tint = palette().color(QPalette::Highlight);
        painter.fillRect(QRect(area.topLeft(), QSize(area.width(), kHotStripeHeight)), tint);
        tint.setAlpha(kHotFillAlpha);
        painter.fillRect(area.adjusted(0, kHotStripeHeight, 0, 0), tint);
    }

    void setHot(int index)
    {
        if (index == m_hot)
            return;
        m_hot = index;
        update();
    }

    int m_hot = -1;
};

} // namespace

TPageControl::TPageControl(const QString &name, const QRect &bounds, QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new THotTrackTabBar(this));
    setObjectName(name);
    setGeometry(bounds);
    setTabPosition(QTabWidget::North);
    // Keyboard focus belongs to the tabs, not to the pages.
    setFocusPolicy(Qt::TabFocus);
}

QWidget *TPageControl::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    // Pages have the button face of the window, as the panels on them do.
    fillWithButtonFace(page);
    addTab(page, caption);
    return page;
}
