// SPDX-License-Identifier: MIT
#include "toolkit/TPageControl.h"

#include "toolkit/TColor.h"

#include <QTabBar>

TPageControl::TPageControl(const QString &name, const QRect &bounds, QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(name);
    setGeometry(bounds);
    setTabPosition(QTabWidget::North);
    tabBar()->setAttribute(Qt::WA_Hover);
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
