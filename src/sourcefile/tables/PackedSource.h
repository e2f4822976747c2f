// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/SetSource.h"
#include "sourcefile/tables/ByteTable.h"
#include "sourcefile/tables/PackedFontScan.h"
#include "sourcefile/tables/WidthForms.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A font of bit-packed glyphs with a record for each (PackedFontScan) as a
// document, edited in place.
//
// Each glyph is placed in the display's cell of 5 × 8 by its offsets: the
// baseline runs below row 7, so that a glyph's pixel row at yOffset -7
// (counted from the baseline, upward negative) is row 1 and yOffset 0 is the
// eighth row, the first below the baseline, where descenders go; xOffset 0 is
// column 1. A character's width is the right edge of its pixel box,
// xOffset + width, which is what the display shows of it; the space the
// file keeps beyond it (xAdvance - xOffset - width) stays as it is, so a
// width change moves the box's width and xAdvance alike. A glyph whose box
// does not fit the cell is kept exactly as read and not edited.
//
// write() rewrites only what an edit changed: the edited glyph's bitmap
// bytes (the array gains or loses numbers where its box grows or shrinks,
// and every later record's bitmapOffset follows), its record's width,
// height, offsets and xAdvance; every number in the form it was written in.
// The file fixes which codes there are: none is inserted or removed.
class PackedSource final : public SetSource
{
public:
    PackedSource(const QByteArray &bytes, const ByteTable &bitmaps, const PackedFontScan::PackedFont &font);

    // The form's readings of the file, for WidthForms: one for each font
    // (only the one whose bitmap array is named table, where given).
    static QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables,
                                    const std::optional<QString> &table);

    qsizetype characterCount() const override { return m_glyphs.size(); }
    CharacterSet characters() const override { return {m_glyphs, m_font.first}; }
    const QList<SkippedLine> &skippedLines() const override { return m_skipped; }

    void setCharacter(qsizetype index, const Glyph &glyph) override { m_glyphs[index] = glyph; }
    bool storesWidths(QString *) const override { return true; }
    QString notEditable(qsizetype index) const override;
    Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) override;
    Taken removeCharacter(qsizetype index, const Taken &taken = {}) override;
    bool canInsertOrRemove(QString *reason = nullptr) const override;

    QByteArray write() const override;
    QStringList readingNotes() const override;

    // A glyph's first pixel row stands in the cell's row kRowAtBaseline +
    // yOffset: yOffset -7 is row 1, yOffset 0 the eighth row.
    static constexpr int kRowAtBaseline = 8;

private:
    QString skippedLinesSummary(qsizetype count) const override;

    QByteArray m_bytes;
    ByteTable m_bitmaps;
    PackedFontScan::PackedFont m_font;
    QList<Glyph> m_read;  // as read: a glyph given back writes its bytes as read
    QList<Glyph> m_glyphs;
    QList<SkippedLine> m_skipped;
    // What a number added to the bitmap array follows: ", ".
    QByteArray m_separator;
};
