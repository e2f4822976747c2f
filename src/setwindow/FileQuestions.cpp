// SPDX-License-Identifier: MIT
#include "setwindow/FileQuestions.h"

#include "setwindow/ReadTableDialog.h"
#include "toolkit/FramedPlacement.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

FileQuestions::~FileQuestions() = default;

// The buttons get German labels whatever Qt translations are installed; Save is the default.
FileQuestions::UnsavedChanges FileQuestions::askToSave(QWidget *parent, const QString &name)
{
    QMessageBox box(QMessageBox::Warning, u"Zeichensatz"_s,
                    u"Der Zeichensatz „%1“ wurde geändert.\nMöchten Sie die Änderungen speichern?"_s.arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(u"&Speichern"_s);
    box.button(QMessageBox::Discard)->setText(u"&Verwerfen"_s);
    box.button(QMessageBox::Cancel)->setText(u"Abbrechen"_s);
    box.setDefaultButton(QMessageBox::Save);
    // exec returns the standard button pressed; Cancel, and anything else such as closing the box,
    // falls through to Cancel.
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChanges::Save;
    case QMessageBox::Discard:
        return UnsavedChanges::Discard;
    default:
        return UnsavedChanges::Cancel;
    }
}

// Cancel is the default, so Enter alone never saves over the other program's changes.
bool FileQuestions::askToOverwrite(QWidget *parent, const QString &name)
{
    QMessageBox box(QMessageBox::Warning, u"Zeichensatz speichern"_s,
                    u"„%1“ wurde seit dem Öffnen oder Speichern von einem anderen Programm geändert.\n"
                    "Trotzdem speichern und diese Änderungen überschreiben?"_s.arg(name),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(u"Ü&berschreiben"_s);
    box.button(QMessageBox::Cancel)->setText(u"Abbrechen"_s);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

// The box takes its title from the parent window, or none without a parent, and names only the
// file, not its folder.
bool FileQuestions::askToReplace(QWidget *parent, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, parent ? parent->windowTitle() : QString(),
                    u"„%1“ gibt es schon.\nMöchten Sie die Datei ersetzen?"_s.arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(u"&Ersetzen"_s);
    box.button(QMessageBox::Cancel)->setText(u"Abbrechen"_s);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Yes;
}

bool FileQuestions::confirm(QWidget *parent, const QString &question, const QString &confirm)
{
    QMessageBox box(QMessageBox::Question, u"Zeichensatz"_s, question, QMessageBox::Cancel, parent);
    // The button that goes on is added with AcceptRole and set as default, so Enter confirms.
    QPushButton *goOn = box.addButton(confirm, QMessageBox::AcceptRole);
    box.button(QMessageBox::Cancel)->setText(u"Abbrechen"_s);
    box.setDefaultButton(goOn);
    box.exec();
    // With a custom button exec's return says nothing useful, so the button clicked decides;
    // closing the box or Abbrechen gives false.
    return box.clickedButton() == goOn;
}

void FileQuestions::tellFailure(QWidget *parent, const QString &title, const QString &message)
{
    // One box with just an OK button; nothing is returned.
    QMessageBox::warning(parent, title, message);
}

std::optional<SourceReading::TableChoice> FileQuestions::chooseTable(
    QWidget *parent, const QString &fileName, const FoundTables &tables, const LayoutGuess::Guess &guess,
    const std::optional<SourceReading::TableChoice> &before)
{
    ReadTableDialog dialog(tables, guess, fileName, parent);
    // A choice from before overrides where the dialog would start.
    if (before)
        dialog.setChoice(*before);
    // The choice is read only when the dialog was accepted; a cancel gives nothing.
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.choice()) : std::nullopt;
}

std::optional<SourceReading::CodeRange> FileQuestions::chooseCodes(QWidget *parent, const QString &fileName,
                                                                   const SourceReading::CodeRange &proposed)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(u"BDF-Schrift lesen – %1"_s.arg(fileName));
    auto *first = new QSpinBox(&dialog);
    first->setObjectName(u"firstCode"_s);
    auto *last = new QSpinBox(&dialog);
    last->setObjectName(u"lastCode"_s);
    // Both ends share one range; setValue below clamps a proposal outside it.
    first->setRange(0, SourceReading::CodeRange::kHighest);
    last->setRange(0, SourceReading::CodeRange::kHighest);
    first->setValue(proposed.first);
    last->setValue(proposed.last);
    // The range never runs backwards: each end holds the other back.
    QObject::connect(first, &QSpinBox::valueChanged, last, [last](int value) { last->setMinimum(value); });
    QObject::connect(last, &QSpinBox::valueChanged, first, [first](int value) { first->setMaximum(value); });
    // The values were set before the connections existed, so the bounds are set once by hand. A
    // proposal of 100..50 raises last to 100, which then moves first's maximum to 100.
    last->setMinimum(first->value());
    first->setMaximum(last->value());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(u"Ö&ffnen"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Abbrechen"_s);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QFormLayout(&dialog);
    auto *text = new QLabel(u"Welche Codes der Schrift werden zum Zeichensatz? Zeichen, die die Schrift nicht hat, "
                            "bleiben dunkel; größere als 5\u00A0×\u00A08 Punkte bleiben, wie sie sind."_s,
                            &dialog);
    text->setWordWrap(true);
    layout->addRow(text);
    layout->addRow(u"&Erster Code:"_s, first);
    layout->addRow(u"&Letzter Code:"_s, last);
    layout->addRow(buttons);
    // The file's name is in the title, and the window manager cuts off what
    // does not fit.
    dialog.setMinimumWidth(FramedPlacement::titleWidth(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The bounds keep first at or below last here.
    return SourceReading::CodeRange{first->value(), last->value()};
}
