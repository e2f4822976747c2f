// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "sourcefile/SetSource.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the forms that keep a width beside each glyph's bytes share: the
// glyphs as read and as edited, a glyph too large for the display kept as
// read (and named in the reading notes), and a number of characters the file
// fixes. A form says which glyph it keeps as read (notEditable()) and writes
// the glyphs that differ from those read.
class WidthSource : public SetSource
{
public:
    qsizetype characterCount() const override { return m_glyphs.size(); }
    CharacterSet characters() const override { return {m_glyphs, m_firstCode}; }
    const QList<SkippedLine> &skippedLines() const override { return m_skipped; }

    // A glyph kept as read stays as it is.
    void setCharacter(qsizetype index, const Glyph &glyph) override;
    bool storesWidths(QString *reason = nullptr) const override;

    Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) override;
    Taken removeCharacter(qsizetype index, const Taken &taken = {}) override;
    bool canInsertOrRemove(QString *reason = nullptr) const override;

    // One note for each character kept as read, with its code.
    QStringList readingNotes() const override;

    // Why a glyph width columns wide and height rows high is kept as read;
    // empty where it fits the display (at most 5 columns and 8 rows).
    static QString tooLarge(int width, int height);

protected:
    // read: the glyphs as the file holds them.
    WidthSource(const QByteArray &bytes, const QList<Glyph> &read, int firstCode);

    // Whether the glyph at index is another than the one read.
    bool edited(qsizetype index) const { return m_glyphs[index] != m_read[index]; }
    const Glyph &glyph(qsizetype index) const { return m_glyphs[index]; }
    int firstCode() const { return m_firstCode; }

private:
    QString skippedLinesSummary(qsizetype count) const override;

    QList<Glyph> m_read;
    QList<Glyph> m_glyphs;
    int m_firstCode = 0;
    QList<SkippedLine> m_skipped;
};
