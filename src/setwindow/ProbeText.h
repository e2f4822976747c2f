// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class CharacterDocument;
class QPainter;

// A text shown in the set's characters at the display's real size, so that
// a word can be judged as the display will show it. A character the set
// does not hold shows as a dim question mark; a space it does not hold is
// dark, as on the display.
class ProbeText : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProbeText)

public:
    explicit ProbeText(const CharacterDocument *document, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawCharacter(QPainter &painter, QPoint origin, QChar character) const;

    const CharacterDocument *m_document;
    QString m_text;
};
