// SPDX-License-Identifier: MIT
#include "setwindow/TextRowsModel.h"

#include <limits>

TextRowsModel::TextRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void TextRowsModel::reset(qsizetype count, Text text)
{
    beginResetModel();
    // Qt models count rows in int, so a larger count is clamped to the largest int.
    m_rows = int(qMin(count, qsizetype(std::numeric_limits<int>::max())));
    m_text = std::move(text);
    endResetModel();
}

// A flat list: no row has children.
int TextRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

QVariant TextRowsModel::data(const QModelIndex &index, int role) const
{
    // Only the display role has text, and rows past the count have none.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows)
        return {};
    return m_text(index.row());
}
