// SPDX-License-Identifier: MIT
#pragma once

#include "export/SetExport.h"

#include <QAbstractScrollArea>

#include <optional>

// The export dialog's preview: a read-only view of an export's lines that
// makes only the lines it shows, so that a set of any size previews as fast
// as a small one. The whole text is made only when it is written.
class ExportPreview : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportPreview)

public:
    explicit ExportPreview(QWidget *parent = nullptr);

    void setText(const SetExport::ExportText &text);
    const SetExport::ExportText *text() const { return m_text ? &*m_text : nullptr; }
    // The first line shown, from 0.
    qsizetype firstVisibleLine() const;
    // Wide enough for the text's lines up to a terminal's width; a longer
    // one (the line that describes the table) scrolls.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateScrollBars();
    int lineHeight() const;
    int visibleLines() const;
    int textWidth(qsizetype columns) const;

    std::optional<SetExport::ExportText> m_text;
    qsizetype m_longestLine = 0;
};
