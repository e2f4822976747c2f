// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Runs step once ready() holds, polled from inside whatever event loop runs
// then: a drop-down's, a modal dialog's, a message box's.
inline void whenReady(QObject *context, std::function<bool()> ready, std::function<void()> step)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, ready, step] {
        if (!ready())
            return;
        poll->stop();
        poll->deleteLater();
        step();
    });
    poll->start(1);
}
