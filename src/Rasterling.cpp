// SPDX-License-Identifier: MIT
// Start-up and end: the command line, then the application, the characters
// being edited and their file, the main window, the information dialog
// (hidden until asked for), the character set window (made when first
// wanted), the event loop.
#include "commandline/CommandLine.h"
#include "document/CharacterDocument.h"
#include "document/Commands.h"
#include "document/SetFile.h"
#include "editor/Main_Unit.h"
#include "info/Info_Unit.h"
#include "setwindow/CharacterSetWindow.h"
#include "setwindow/FileQuestions.h"
#include "toolkit/TApplication.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // An export, help or the version need no window and no display. Without
    // arguments there is nothing to parse: the parser and the text streams
    // would only add their code to the start-up's memory.
    QString fileToOpen;
    if (argc > 1) {
        CommandLine::DescriptorOutput out(STDOUT_FILENO);
        QTextStream err(stderr);
        const CommandLine::Outcome outcome = CommandLine::run(CommandLine::argumentsOf(argc, argv),
                                                              QStringLiteral(RASTERLING_VERSION), out, err);
        if (!outcome.startWindow)
            return outcome.exitCode;
        fileToOpen = outcome.fileToOpen;
    }

    if (reportMissingDisplay(argc, argv))
        return 1;
    QApplication application(argc, argv);
    // Qt's dialogs and standard texts in German, as the program's own.
    installQtTranslations(application);
    QCoreApplication::setApplicationName(applicationTitle(QCoreApplication::applicationFilePath()));
    QCoreApplication::setOrganizationName(QStringLiteral("rasterling"));
    // Task bars find the program's name and icon through its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(RASTERLING_DESKTOP_ID));

    // Both windows show one document, and the set window its file.
    CharacterDocument document;
    SetFile setFile(&document);
    TForm1 Form1(&document);
    TfrmInfo frmInfo;
    Form1.setInfoDialog(&frmInfo);
    // The set window asks the user before anything is lost.
    FileQuestions questions;
    std::unique_ptr<CharacterSetWindow> characterSets;
    const auto showCharacterSets = [&characterSets, &setFile, &questions, &Form1] {
        if (!characterSets) {
            characterSets = std::make_unique<CharacterSetWindow>(&setFile, &questions, &Form1);
            QObject::connect(&Form1, &TForm1::closing, characterSets.get(), &CharacterSetWindow::mainWindowClosing);
        }
        characterSets->show();
        characterSets->raise();
        characterSets->activateWindow();
        return characterSets.get();
    };
    QObject::connect(&Form1, &TForm1::characterSetRequested, &Form1, showCharacterSets);
    // The file's keys in the main window: the set window runs them with its
    // questions, coming forward where it was not shown; shown, it stays
    // behind, so that Strg+S leaves the focus on the lamps.
    QObject::connect(&Form1, &TForm1::setFileCommandRequested, &Form1,
                     [&characterSets, &showCharacterSets](Commands::Command command) {
                         const bool shown = characterSets && characterSets->isVisible();
                         if (command == Commands::Command::CloseSet && !shown)
                             return;   // no set window, nothing to close
                         (shown ? characterSets.get() : showCharacterSets())->runFileCommand(command);
                     });
    Form1.show();
    if (!fileToOpen.isEmpty())
        showCharacterSets()->openFile(fileToOpen);
    return application.exec();
}
