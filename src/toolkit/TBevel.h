// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// A lowered, etched line along the top edge of its rectangle; the rest of the
// rectangle is transparent.
class TBevel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBevel)

public:
    TBevel(const QString &name, const QRect &bounds, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
