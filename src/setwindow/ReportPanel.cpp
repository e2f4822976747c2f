// SPDX-License-Identifier: MIT
#include "setwindow/ReportPanel.h"

#include "document/SetFile.h"
#include "setwindow/TextRowsModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDetailRows = 8;   // lines the list shows at once

} // namespace

ReportPanel::ReportPanel(SetFile *file, QWidget *parent)
    : QFrame(parent)
    , m_file(file)
    , m_summary(new QLabel(this))
    , m_detailsButton(new QToolButton(this))
    , m_details(new QListView(this))
    , m_model(new TextRowsModel(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_summary->setObjectName(u"lblReport"_s);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_detailsButton->setObjectName(u"btnReportDetails"_s);
    m_detailsButton->setText(u"&Zeilen zeigen"_s);
    m_detailsButton->setCheckable(true);
    m_detailsButton->setArrowType(Qt::RightArrow);
    m_detailsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_detailsButton->setAutoRaise(true);

    m_details->setObjectName(u"lstSkippedLines"_s);
    m_details->setAccessibleName(u"Zeilen, die keine Zeichen sind"_s);
    m_details->setModel(m_model);
    // Every row one line of one height: the view need not measure 200,000 of them.
    m_details->setUniformItemSizes(true);
    m_details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The height of eight text lines plus the top and bottom frame; a longer list scrolls.
    m_details->setMaximumHeight(kDetailRows * m_details->fontMetrics().height() + 2 * m_details->frameWidth());
    // Shown only when the button is checked, through showDetails.
    m_details->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_summary, 0, 0);
    layout->addWidget(m_detailsButton, 0, 1, Qt::AlignTop);
    layout->addWidget(m_details, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    connect(m_detailsButton, &QToolButton::toggled, this, &ReportPanel::showDetails);
    // Every new report replaces the summary and the rows.
    connect(file, &SetFile::reportChanged, this, &ReportPanel::showReport);
    // The panel starts with the report the file already holds.
    showReport(file->report());
}

void ReportPanel::showReport(const QString &summary)
{
    m_summary->setText(summary);
    // The file's set holds where the lines are, not their texts.
    m_model->reset(m_file->skippedCount(), [file = m_file](int row) {
        return row < file->skippedCount() ? file->skippedLine(row).message() : QString();
    });
    m_detailsButton->setVisible(m_file->skippedCount() > 0);
    // Each new report starts collapsed; if the button was checked, toggled runs
    // showDetails(false).
    m_detailsButton->setChecked(false);
    // The whole panel hides while the summary is empty.
    setVisible(!summary.isEmpty());
}

void ReportPanel::showDetails(bool shown)
{
    // The arrow and text follow the state: down with "verbergen" while shown, right with "zeigen"
    // while hidden.
    m_detailsButton->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    m_detailsButton->setText(shown ? u"&Zeilen verbergen"_s : u"&Zeilen zeigen"_s);
    m_details->setVisible(shown);
}
