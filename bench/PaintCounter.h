// SPDX-License-Identifier: MIT
#pragma once

#include "Timing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Counts the paint events of every widget, to make sure each measured step
// was drawn; installed on the application.
class PaintCounter : public QObject
{
public:
    using QObject::QObject;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Everything a step made the windows do, their repaint included.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs step the given number of times, each followed by the repaint, and
// returns the median in µs; fails unless every run was drawn.
template<typename Step>
double medianRepaintedMicroseconds(int runs, Step step)
{
    PaintCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    const double median = medianMicroseconds(runs, [&](int run) {
        step(run);
        settle();
    });
    QCoreApplication::instance()->removeEventFilter(&counter);
    if (counter.paints < runs)
        qFatal("only %d paints for %d runs", counter.paints, runs);
    return median;
}
