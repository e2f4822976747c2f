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
