// SPDX-License-Identifier: MIT
#include "setwindow/FileQuestions.h"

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

std::optional<SourceReading::CodeRange> askBdfCodes(QWidget *parent, const QString &fileName,
                                                    const SourceReading::CodeRange &proposed)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(u"BDF-Schrift lesen – %1"_s.arg(fileName));
    auto *first = new QSpinBox(&dialog);
    first->setObjectName(u"firstCode"_s);
    auto *last = new QSpinBox(&dialog);
    last->setObjectName(u"lastCode"_s);
    first->setRange(0, SourceReading::CodeRange::kHighest);
    last->setRange(0, SourceReading::CodeRange::kHighest);
    first->setValue(proposed.first);
    last->setValue(proposed.last);
    // The range never runs backwards: each end holds the other back.
    QObject::connect(first, &QSpinBox::valueChanged, last, [last](int value) { last->setMinimum(value); });
    QObject::connect(last, &QSpinBox::valueChanged, first, [first](int value) { first->setMaximum(value); });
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
    return SourceReading::CodeRange{first->value(), last->value()};
}
