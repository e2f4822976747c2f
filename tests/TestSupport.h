// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

// What a file holds; nothing when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the file hold bytes, as another program would write it: in place,
// not atomically.
inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The stretch in which two byte strings differ, from the first differing
// byte to the last, in each of them.
inline std::pair<QByteArray, QByteArray> differingStretch(const QByteArray &a, const QByteArray &b)
{
    qsizetype front = 0;
    while (front < a.size() && front < b.size() && a[front] == b[front])
        ++front;
    qsizetype back = 0;
    while (back < a.size() - front && back < b.size() - front && a[a.size() - 1 - back] == b[b.size() - 1 - back])
        ++back;
    return {a.mid(front, a.size() - front - back), b.mid(front, b.size() - front - back)};
}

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

// Settings in a folder of their own, renewed for each test (from init()):
// what one test keeps, the next never sees.
class FreshSettings
{
public:
    void renew()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder->path());
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
