// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "sourcefile/bdf/BdfFont.h"
#include "sourcefile/notation/BdfText.h"
#include "sourcefile/SetSource.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <span>

// A BDF font as a character set over a range of codes: every glyph of the
// range that fits the display (up to 5 wide and 8 tall in the font's cell)
// as a character, the others left alone and named in the report, codes the
// font lacks as dark characters. The file's bytes are kept as read.
//
// write() gives the font back with only the changed glyphs' bitmap rows
// rewritten, each row in the hex digits and letter case it had and with the
// bits beyond the glyph's width as they were; every property, comment and
// other glyph stays byte for byte. A glyph whose new lamps leave its
// bounding box gets the cell as its box (its BBX line and bitmap anew); a
// code the font lacked gets a glyph of its own, with the CHARS count
// following. An unchanged set writes back byte for byte.
class BdfSource final : public SetSource
{
public:
    struct ReadResult;

    static constexpr int kFirstPrintable = 32;
    static constexpr int kLastPrintable = 126;

    // Whether the bytes begin as a BDF font does.
    static bool isBdf(const QByteArray &bytes);
    // The glyphs of codes firstCode..lastCode. Refused when the bytes are no
    // BDF font, hold no FONTBOUNDINGBOX or two that differ; name stands for
    // the input in the message.
    static ReadResult read(const QByteArray &bytes, int firstCode = kFirstPrintable, int lastCode = kLastPrintable,
                           const QString &name = QStringLiteral("Eingabe"));

    qsizetype characterCount() const override { return m_glyphs.size(); }
    Glyph character(qsizetype index) const { return m_glyphs[index].now; }
    CharacterSet characters() const override;
    // Glyphs of the range left alone: too large, or not to be read.
    const QList<SkippedLine> &skippedLines() const override { return m_skipped; }
    // A glyph left alone, not drawn over yet: what it is, and that an edit
    // puts a glyph of the cell in its place.
    QString replacingLoses(qsizetype index) const override;

    // Every character of a BDF font belongs to its code: none is inserted
    // or removed, and the calls for it must not be made.
    bool canInsertOrRemove(QString *reason = nullptr) const override;

    void setCharacter(qsizetype index, const Glyph &glyph) override { m_glyphs[index].now = glyph; }
    Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) override;
    Taken removeCharacter(qsizetype index, const Taken &taken = {}) override;

    QByteArray write() const override;

private:
    QString skippedLinesSummary(qsizetype count) const override;

    // A code of the range and the glyph of the font it stands for.
    struct Entry
    {
        enum class State : quint8 { Missing, Read, LeftAlone };
        State state = State::Missing;
        BdfGlyph glyph;  // where the font has one
        Glyph asRead;
        Glyph now;
    };
    // Bytes of the font replaced (or, of no length, text inserted).
    struct Edit
    {
        qsizetype offset = 0;
        qsizetype length = 0;
        QByteArray text;
    };

    BdfSource() = default;

    bool claim(const BdfGlyph &glyph);
    void judge(qsizetype index, std::span<const BdfRowBits> rows, const BdfText::Cell &cell);
    void skip(const BdfGlyph &glyph, const QString &reason);
    // What writing the entry of index needs; added counts the glyphs added.
    void addEdits(qsizetype index, QList<Edit> &edits, int &added) const;
    void rewriteRows(const BdfGlyph &glyph, const Glyph &now, QList<Edit> &edits) const;
    void redraw(const BdfGlyph &glyph, const Glyph &now, int code, QList<Edit> &edits) const;
    // Where the glyph of a code the font lacks goes.
    qsizetype placeOfMissing(qsizetype index) const;
    QByteArray edited(QList<Edit> edits) const;
    // The bytes as the parser reads them.
    QByteArrayView lines() const { return m_lines.isEmpty() ? QByteArrayView(m_bytes) : QByteArrayView(m_lines); }
    void takeLoneCrs();

    QByteArray m_bytes;
    // Where a line ends in a CR alone: the bytes with an LF in its place.
    QByteArray m_lines;
    BdfHeader m_header;
    int m_firstCode = kFirstPrintable;
    QList<Entry> m_glyphs;  // one a code of the range
    BdfText::Cell m_cell;
    QByteArray m_widths;  // of the first glyph, for new ones
    QList<SkippedLine> m_skipped;
    std::optional<QString> m_noInsertOrRemove;
};

struct BdfSource::ReadResult
{
    std::optional<BdfSource> source;  // nothing when refused
    QString error;                    // German, when refused
};
