// SPDX-License-Identifier: MIT
#pragma once

#include <QTabWidget>

// Pages behind tabs on top; the tab under the pointer is highlighted (hot
// tracking), whatever the style draws for it. Each page is a plain surface
// on which controls are placed.
class TPageControl : public QTabWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPageControl)

public:
    TPageControl(const QString &name, const QRect &bounds, QWidget *parent);

    QWidget *addPage(const QString &name, const QString &caption);
};
