// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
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

// The stretch in which two byte strings (or two lists of lines) differ, from
// the first differing item to the last, in each of them.
template<typename Sequence>
std::pair<Sequence, Sequence> differingStretch(const Sequence &a, const Sequence &b)
{
    qsizetype front = 0;
    while (front < a.size() && front < b.size() && a[front] == b[front])
        ++front;
    qsizetype back = 0;
    while (back < a.size() - front && back < b.size() - front && a[a.size() - 1 - back] == b[b.size() - 1 - back])
        ++back;
    return {a.mid(front, a.size() - front - back), b.mid(front, b.size() - front - back)};
}

// The lines of after that differ from before, as "-old" and "+new"; lines
// added or taken out shift the rest, so the comparison is of whole texts.
inline QList<QByteArray> changedLines(const QByteArray &before, const QByteArray &after)
{
    const auto [was, is] = differingStretch(before.split('\n'), after.split('\n'));
    QList<QByteArray> result;
    for (const QByteArray &line : was)
        result << "-" + line;
    for (const QByteArray &line : is)
        result << "+" + line;
    return result;
}

// What Form::read makes of arguments; a refusal ends the test run with its reason.
template<typename Form, typename... Arguments>
Form readOrFail(Arguments &&...arguments)
{
    auto result = Form::read(std::forward<Arguments>(arguments)...);
    if (!result.source)
        qFatal("%s", qPrintable(result.error));
    return std::move(*result.source);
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
