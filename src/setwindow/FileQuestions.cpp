// SPDX-License-Identifier: MIT
#include "setwindow/FileQuestions.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

bool askToReplace(QWidget *parent, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, parent ? parent->windowTitle() : QString(),
                    u"„%1“ gibt es schon.\nMöchten Sie die Datei ersetzen?"_s.arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(u"&Ersetzen"_s);
    box.button(QMessageBox::Cancel)->setText(u"Abbrechen"_s);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Yes;
}
