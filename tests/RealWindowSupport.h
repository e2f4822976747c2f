// SPDX-License-Identifier: MIT
#pragma once
// What the real-window tests ask the X display about the program's windows.

#include <QElapsedTimer>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

#include <optional>

// What the program printed, or nothing when it failed.
inline std::optional<QString> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// xdotool's output, or "failed".
inline QString xdotool(const QStringList &arguments)
{
    return run(QStringLiteral("xdotool"), arguments).value_or(QStringLiteral("failed"));
}

// The pattern xdotool finds a window of exactly this title by.
inline QString titlePattern(const QString &title)
{
    // Only the extended regular expression's own characters: a backslash
    // before any other character has no defined meaning there.
    static const QString special = QStringLiteral(".^$*+?()[]{}|\\");
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (special.contains(c))
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'$';
}

// The first visible window of that title, waiting up to waitSeconds for it
// to show; empty when there is none. With no wait, only what shows now.
inline QString windowTitled(const QString &title, int waitSeconds = 20)
{
    QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                          titlePattern(title)};
    std::optional<QString> found;
    if (waitSeconds > 0) {
        arguments.insert(1, QStringLiteral("--sync"));
        found = run(QStringLiteral("timeout"), QStringList{QString::number(waitSeconds), QStringLiteral("xdotool")}
                                                   + arguments);
    } else {
        found = run(QStringLiteral("xdotool"), arguments);
    }
    return found.value_or(QString()).section(u'\n', 0, 0);
}

// Where a window's client area lies on the screen and the frame around it
// (the frame is the client area where no window manager frames it).
struct Placement
{
    QRect client;
    QRect frame;
};

inline std::optional<Placement> placementOf(const QString &window)
{
    const std::optional<QString> info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!info)
        return std::nullopt;
    const auto field = [&info](const QString &name) {
        const QRegularExpression pattern(QStringLiteral("^\\s*") + QRegularExpression::escape(name)
                                             + QStringLiteral(":\\s*(-?\\d+)"),
                                         QRegularExpression::MultilineOption);
        return pattern.match(*info).captured(1).toInt();
    };
    Placement placement;
    placement.client = QRect(field(QStringLiteral("Absolute upper-left X")), field(QStringLiteral("Absolute upper-left Y")),
                             field(QStringLiteral("Width")), field(QStringLiteral("Height")));
    // left, right, top, bottom; "not found" where nothing frames the window.
    const QString extents =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")})
            .value_or(QString());
    const QStringList sides = extents.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
    const QMargins frame = sides.size() == 4 ? QMargins(sides[0].trimmed().toInt(), sides[2].trimmed().toInt(),
                                                        sides[1].trimmed().toInt(), sides[3].trimmed().toInt())
                                             : QMargins();
    placement.frame = placement.client.marginsAdded(frame);
    return placement;
}


// An X display of its own with one screen of a given size and openbox
// managing its windows, for as long as this lives. Meanwhile the programs
// the test starts (the program under test, xdotool, xwininfo) use it; the
// test's own connection stays where it was.
class ScreenOfSize
{
public:
    // As long as a busy machine may take to start a server or its window manager.
    static constexpr int kStartSeconds = 40;

    ScreenOfSize(QSize size, const QString &windowManagerScript)
        : m_previous(qgetenv("DISPLAY"))
    {
        // Xvfb writes the number of the display it chose, once it accepts
        // connections. -noreset: a server resets when its last client leaves,
        // and the window manager's connection, made while a poll of ours had
        // just left, then now and then failed.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                        QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForReadyRead(kStartSeconds * 1000)) {
            qWarning("Xvfb gave no display number within %d s", kStartSeconds);
            return;
        }
        qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
        // The script keeps openbox running until its command, cat, reads the end of its input.
        m_manager.start(QStringLiteral("bash"), {windowManagerScript, QStringLiteral("cat")});
        QElapsedTimer waited;
        waited.start();
        while (!m_ready && waited.elapsed() < kStartSeconds * 1000) {
            m_ready = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                          .value_or(QString())
                          .contains(QStringLiteral("window id"));
            if (!m_ready && m_manager.waitForFinished(100)) {
                qWarning("the window manager stopped: %s", m_manager.readAllStandardError().constData());
                return;
            }
        }
    }
    ~ScreenOfSize()
    {
        m_manager.closeWriteChannel();
        m_manager.waitForFinished(10000);
        qputenv("DISPLAY", m_previous);
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
    Q_DISABLE_COPY_MOVE(ScreenOfSize)

    bool ready() const { return m_ready; }

    // The area windows may cover, as the window manager says (_NET_WORKAREA,
    // set a moment after it announced itself); empty if it never says.
    QRect availableArea() const
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString area =
                run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")})
                    .value_or(QString());
            const QStringList numbers = area.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
            if (numbers.size() >= 4)
                return {numbers[0].trimmed().toInt(), numbers[1].trimmed().toInt(), numbers[2].trimmed().toInt(),
                        numbers[3].trimmed().toInt()};
            QThread::msleep(100);
        }
        return {};
    }

private:
    QByteArray m_previous;
    QProcess m_server;
    QProcess m_manager;
    bool m_ready = false;
};
