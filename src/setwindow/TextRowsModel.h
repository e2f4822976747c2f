// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>

#include <functional>

// A list of rows whose texts are made only when a view shows them: a file
// may give hundreds of thousands of rows (lines left alone, tables), and a
// view with uniform item sizes asks only for those on screen.
class TextRowsModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextRowsModel)

public:
    using Text = std::function<QString(int row)>;

    explicit TextRowsModel(QObject *parent = nullptr);

    // Rows 0..count-1, each row's text from text; the views start anew.
    void reset(qsizetype count, Text text);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int m_rows = 0;
    Text m_text;
};
