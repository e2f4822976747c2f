// SPDX-License-Identifier: MIT
#include "toolkit/FileChooser.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeView>

namespace FileChooser {

namespace {

// Qt sizes the detail view's columns for English samples ("128.88 GB",
// "10/29/81 02:02PM"); German sizes, types and dates are wider and were cut
// ("10....KiB"). The columns take the width of what they show, and the
// name the rest.
void fitColumns(QFileDialog &dialog)
{
    // A desktop's own dialog (a platform theme's) has no such view.
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QString chosenFile(QFileDialog &dialog)
{
    fitColumns(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filters)
{
    QFileDialog dialog(parent, caption, folder, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filters)
{
    QFileDialog dialog(parent, caption, start, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller knows whether the chosen file is one to ask about.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt adds the default suffix to a name typed without one.
    const auto takeSuffixOf = [&dialog](const QString &filter) { dialog.setDefaultSuffix(firstSuffix(filter)); };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffixOf);
    takeSuffixOf(dialog.selectedNameFilter());
    return chosenFile(dialog);
}

QString firstSuffix(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s*?()\\[\\]]+)"));
    return pattern.match(filter).captured(1);
}

} // namespace FileChooser
