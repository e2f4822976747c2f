// SPDX-License-Identifier: MIT
// Start-up and end: the application, the main window, the information
// dialog (hidden until asked for), the event loop.
#include "editor/Main_Unit.h"
#include "info/Info_Unit.h"
#include "toolkit/TApplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (reportMissingDisplay(argc, argv))
        return 1;
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(applicationTitle(QCoreApplication::applicationFilePath()));
    // Task bars find the program's name and icon through its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(RASTERLING_DESKTOP_ID));

    TForm1 Form1;
    TfrmInfo frmInfo;
    Form1.setInfoDialog(&frmInfo);
    Form1.show();
    return application.exec();
}
