// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class QLabel;
class QListView;
class QToolButton;
class SetFile;
class TextRowsModel;

// What opening the set's file found: one short summary, and the lines left
// alone in a list shown on demand. The list asks only for the rows it shows,
// so 200,000 such lines cost no more than ten. Hidden while there is nothing
// to say.
class ReportPanel : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPanel)

public:
    // file must outlive the panel.
    explicit ReportPanel(SetFile *file, QWidget *parent = nullptr);

private:
    void showReport(const QString &summary);
    void showDetails(bool shown);

    SetFile *m_file;
    QLabel *m_summary;
    QToolButton *m_detailsButton;
    QListView *m_details;
    TextRowsModel *m_model;
};
