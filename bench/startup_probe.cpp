// SPDX-License-Identifier: MIT
// Starts as the program does and reports on standard output, once the main
// window's first paint has been handled and flushed, the monotonic clock in
// nanoseconds and the peak memory so far in KiB:
//     paint NANOSECONDS PEAK_KIB
// The program's probe then presses Ctrl+I as a user would and reports how
// long the dialog took to its first paint, and beside it how long a bare
// window of the dialog's size takes to its first paint in the same process,
// both in microseconds:
//     dialog MICROSECONDS BARE_MICROSECONDS
// With BARE_WINDOW it shows a plain window of the main window's size instead
// (with TEXT_LABEL also one line of text, so that it loads a font), and
// reports only its first paint.
#ifdef BARE_WINDOW
#include <QLabel>
#else
#include "editor/Main_Unit.h"
#include "info/Info_Unit.h"
#include "toolkit/TApplication.h"

#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#endif

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Runs then once the widget's first paint has been handled and flushed to
// the screen: the call is queued behind the paint.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *widget, std::function<void()> then)
        : QObject(widget)
        , m_then(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_then)
            QTimer::singleShot(0, this, std::exchange(m_then, nullptr));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void reportFirstPaint()
{
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
    std::printf("paint %lld %ld\n", static_cast<long long>(now.count()), peakKiB());
    std::fflush(stdout);
}

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

#ifndef BARE_WINDOW
// A plain window of the dialog's size with one line of text: how long any new
// window of that size takes from show() to its first paint here.
double bareWindowFirstShowing(QSize size)
{
    QWidget window;
    window.setFixedSize(size);
    QLabel text(QStringLiteral("Information"), &window);
    double microseconds = 0;
    const Clock::time_point start = Clock::now();
    new AfterFirstPaint(&window, [&] {
        microseconds = microsecondsSince(start);
        window.close();
    });
    window.show();
    while (window.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return microseconds;
}

// The program does not load QtTest, so neither does its probe: the
// library's own pages would count in the probe's memory.
bool waitForActive(QWidget *window)
{
    const QDeadlineTimer deadline(5000);
    while (!window->isActiveWindow() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return window->isActiveWindow();
}

// Ctrl+I on the main window, as a user presses it: the time to the dialog's
// first paint. The dialog is closed again right after it. A key press sent
// by the program goes to the shortcuts first, as the user's does.
double firstCtrlI(QWidget *window, TForm *dialog)
{
    double microseconds = 0;
    const Clock::time_point start = Clock::now();
    new AfterFirstPaint(dialog, [&] {
        microseconds = microsecondsSince(start);
        dialog->close();
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_I, Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &release);
    return microseconds;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef BARE_WINDOW
    QWidget window;
    window.setFixedSize(436, 478);
#ifdef TEXT_LABEL
    QLabel text(QStringLiteral("Alles Löschen"), &window);
#endif
    new AfterFirstPaint(&window, [] {
        reportFirstPaint();
        QCoreApplication::quit();
    });
#else
    // As src/Rasterling.cpp starts the program.
    installQtTranslations(application);
    QCoreApplication::setApplicationName(applicationTitle(QCoreApplication::applicationFilePath()));
    TForm1 window;
    TfrmInfo frmInfo;
    window.setInfoDialog(&frmInfo);
    new AfterFirstPaint(&window, [&] {
        reportFirstPaint();
        const double bare = bareWindowFirstShowing(frmInfo.size());
        window.activateWindow();
        if (!waitForActive(&window)) {
            std::fprintf(stderr, "the main window did not become active again\n");
            QCoreApplication::exit(1);
            return;
        }
        const double dialog = firstCtrlI(&window, &frmInfo);
        std::printf("dialog %.1f %.1f\n", dialog, bare);
        QCoreApplication::quit();
    });
#endif
    window.show();
    return application.exec();
}
