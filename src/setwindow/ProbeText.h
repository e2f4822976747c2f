// SPDX-License-Identifier: MIT
#pragma once

#include "export/TextColumns.h"

#include <QList>
#include <QWidget>

class CharacterDocument;
class Glyph;
class QPainter;

// A text shown in the set's characters, so that a word can be judged as the
// display will show it: at the display's real size where the width holds
// the text, else smaller down to a least size, and beyond that wider than
// the width (a scroll area around it scrolls). A character the set does
// not hold shows as a dim question mark; a space it does not hold is dark,
// as on the display.
//
// Characters are set as the display libraries set them: each in its own
// width, then the gap's dark columns (TextColumns): a fixed-width font with
// a gap of one shows six columns a character.
class ProbeText : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProbeText)

public:
    // What no code stands for: a character above Latin-1 (€).
    static constexpr int kNoCode = TextColumns::kNoCode;
    // The least lamp pitch a long text shrinks to.
    static constexpr int kSmallestPitch = 5;

    explicit ProbeText(const CharacterDocument *document, QWidget *parent = nullptr);

    // The codes a typed text stands for: each character by Latin-1 (° is
    // 176), and "\xNN" with two hexadecimal digits any code (\x80), so that
    // the set's own symbols can be shown; a backslash without them is a
    // backslash. kNoCode for a character no byte stands for.
    static QList<int> codesOf(const QString &text);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Dark columns after each character, 0..3.
    int gap() const { return m_gap; }
    void setGap(int gap);
    // The lamp pitch the text is drawn at, at the widget's width.
    int pitch() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int widthAt(int pitch) const;
    // The glyph code stands for, or nothing where the set does not have it.
    const Glyph *glyphOf(int code) const;
    // The columns code takes: its glyph's width, 5 for a stand-in.
    int columnsOf(int code) const;
    void drawCharacter(QPainter &painter, QPoint origin, int code, int pitch) const;
    void changed();

    const CharacterDocument *m_document;
    QString m_text;
    QList<int> m_codes;
    int m_gap = TextColumns::kUsualGap;
};
