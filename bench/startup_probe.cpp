// SPDX-License-Identifier: MIT
// Shows a window and ends as soon as it has been painted once: the main
// window of the program (with its information dialog created hidden), or with BARE_WINDOW a plain window of its size
// (with TEXT_LABEL also one line of text, so that it loads the fonts).
#ifdef BARE_WINDOW
#include <QLabel>
#else
#include "editor/Main_Unit.h"
#include "info/Info_Unit.h"
#endif

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Ends the event loop once the window's first paint has been handled and
// flushed to the screen: the quit is queued behind the paint.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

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
#else
    // As the program starts: the main window, then the dialog, hidden.
    TForm1 window;
    TfrmInfo frmInfo;
#endif
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.show();
    return application.exec();
}
