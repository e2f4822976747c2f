// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "charset/CharacterSet.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/tables/GlyphPieces.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A font spread over many small tables, one glyph each (GlyphPieces: arrays,
// labels, macro calls, #defines), all in one layout, as a document. Each
// character keeps its name; its code is the one the macro call gives, else
// the names' letters where they count up (CHAR_A, CHAR_B), else the place
// in order from the first code (0 for a display's eight-byte custom
// characters, 32 otherwise).
//
// write() rewrites only the numbers whose value changed, each in its own
// form; an unchanged set writes back byte for byte. The file fixes how many
// characters there are: none is inserted or removed.
class GlyphTables final : public SetSource
{
public:
    // pieces: at least one, each of layout.bytesPerCharacter() numbers.
    // layout.firstCode is taken as it is; firstCodeOf() proposes one.
    GlyphTables(const QByteArray &bytes, const QList<GlyphPiece> &pieces, const ByteLayout &layout);

    // The code of the first piece, and whether the others follow it one by
    // one (where it comes from the calls or the names).
    static int firstCodeOf(const QList<GlyphPiece> &pieces, int bytesPerGlyph, bool *consecutive = nullptr);

    qsizetype characterCount() const override { return m_glyphs.size(); }
    CharacterSet characters() const override { return {m_glyphs, m_layout.firstCode}; }
    QString characterName(qsizetype index) const override { return m_pieces.at(index).name; }
    const QList<SkippedLine> &skippedLines() const override { return m_skipped; }

    void setCharacter(qsizetype index, const Glyph &glyph) override { m_glyphs[index] = glyph; }
    Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) override;
    Taken removeCharacter(qsizetype index, const Taken &taken = {}) override;
    bool canInsertOrRemove(QString *reason = nullptr) const override;

    QByteArray write() const override;
    QStringList readingNotes() const override;

private:
    QString skippedLinesSummary(qsizetype count) const override;

    QByteArray m_bytes;
    QList<GlyphPiece> m_pieces;
    // The pieces in the order of the file, as write() meets them.
    QList<qsizetype> m_inFileOrder;
    ByteLayout m_layout;
    QList<Glyph> m_glyphs;
    QList<SkippedLine> m_skipped;
    bool m_codesInOrder = true;
};
