// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TColor.h"
#include "toolkit/TFontSpec.h"

#include <QWidget>

// A transparent text label that is always as wide as its text. A left-aligned
// label keeps its left edge when the text changes, a right-aligned one its
// right edge. It keeps the clicks on it to itself.
class TLabel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLabel)

public:
    enum class Alignment { Left, Right };

    struct Design
    {
        QString name;
        QString text;
        QRect bounds;          // as designed; the width follows the text
        TFontSpec font = {};   // no family: the parent's font
        TColor color = clWindowText;
        Alignment alignment = Alignment::Left;
    };

    TLabel(const Design &design, QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);

    TColor fontColor() const { return m_color; }
    void setFontColor(TColor color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // bounds narrowed or widened to the text, from the edge the alignment keeps.
    QRect fitted(const QRect &bounds) const;
    void fitWidth();

    QString m_text;
    TColor m_color;
    Alignment m_alignment;
    bool m_placed = false;
};
