// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TColor.h"
#include "toolkit/TFontSpec.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QTextLayout;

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
    ~TLabel() override;

    QString text() const { return m_text; }
    void setText(const QString &text);

    TColor fontColor() const { return m_color; }
    void setFontColor(TColor color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOutText();
    // Keeps the current text's shape for a later return to it.
    void rememberLayout();
    int textWidth() const;
    // bounds narrowed or widened to the text, from the edge the alignment keeps.
    QRect fitted(const QRect &bounds) const;
    void fitWidth();

    QString m_text;
    // The text shaped for the current font: shaping costs more than drawing,
    // so the width and every paint share it. A label whose text changes
    // mostly goes back and forth among a few texts, so the shapes of earlier
    // texts are kept too, up to a bound.
    std::shared_ptr<const QTextLayout> m_layout;
    QHash<QString, std::shared_ptr<const QTextLayout>> m_earlierLayouts;
    TColor m_color;
    Alignment m_alignment;
    bool m_placed = false;
};
