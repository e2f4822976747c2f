// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/bdf/BdfFont.h"

#include <QByteArrayView>

#include <concepts>
#include <optional>
#include <span>
#include <vector>

namespace BdfTokens {
class Lines;
}

// Reads the bytes of a BDF font line by line as BDF is written: the font's
// own keywords outside a glyph, the glyph's inside it, and in a bitmap every
// line but ENDCHAR a row. Lines it does not know are passed over; it refuses
// nothing, the one it hands the font to judges what it found.
//
// Each glyph of a range of codes is handed on as its ENDCHAR line is read,
// with its rows, rather than collected: the one who keeps it keeps only
// what it needs, in one array made once, where a list of every glyph and
// row grown as the font is read touched five times the memory and made a
// font of 4,096 glyphs slower to open. Its rows are read again, where they
// stand, when they are to be written.
class BdfParser
{
public:
    // Where each glyph of the range goes, with the rows of its bitmap that
    // could be read and what the font said outside its glyphs before it:
    // any callable, referred to, not copied, and called through one plain
    // function pointer with the callable inlined into it: one indirect call
    // a glyph, without a std::function's wrapping around it.
    class GlyphSink
    {
    public:
        // Implicit, so that a lambda is passed as it is.
        template<typename Take>
            requires std::invocable<const Take &, const BdfGlyph &, std::span<const BdfRowBits>, const BdfHeader &>
        GlyphSink(const Take &take)
            : m_take(&take)
            , m_call([](const void *callable, const BdfGlyph &glyph, std::span<const BdfRowBits> rows,
                        const BdfHeader &before) { (*static_cast<const Take *>(callable))(glyph, rows, before); })
        {
        }

        void operator()(const BdfGlyph &glyph, std::span<const BdfRowBits> rows, const BdfHeader &before) const
        {
            m_call(m_take, glyph, rows, before);
        }

    private:
        const void *m_take;
        void (*m_call)(const void *, const BdfGlyph &, std::span<const BdfRowBits>, const BdfHeader &);
    };

    // Whether the bytes begin as a BDF font does.
    static bool isBdf(QByteArrayView bytes);
    // What the font in bytes says outside its glyphs; each glyph of codes
    // firstCode..lastCode goes to sink, in the order of the file.
    static BdfHeader parse(QByteArrayView bytes, int firstCode, int lastCode, const GlyphSink &sink);
    // The rows of a glyph that parse() handed on, in its bitmap's order.
    static std::vector<BdfRow> rowsOf(QByteArrayView bytes, const BdfGlyph &glyph);
    // Where the first line of that glyph's bitmap stands that is no row;
    // nothing where every line is one.
    static std::optional<qsizetype> firstLineNoRow(QByteArrayView bytes, const BdfGlyph &glyph);

private:
    struct GlyphHead;

    BdfParser(QByteArrayView bytes, int firstCode, int lastCode, const GlyphSink &sink);

    // The head of a glyph at p as nearly every font writes it, or nothing.
    static std::optional<GlyphHead> glyphHead(QByteArrayView text, qsizetype p);

    void readLines();
    // The line from its first word on: what a line of the font's own, or
    // of a glyph's head, says.
    void handle(QByteArrayView words, const BdfTokens::Lines &lines, int number);
    void handleFontLine(QByteArrayView words, const BdfTokens::Lines &lines, int number);
    void boundingBox(const BdfBox &box, int number);

    // What the lines of a glyph note, one by one or in one go.
    void startChar(qsizetype start, int number);
    void widthLines(qsizetype start, qsizetype end);
    void setBox(const BdfBox &box, qsizetype start, qsizetype end);
    void startBitmap(qsizetype start);
    void readHead(const GlyphHead &head, int number);
    void addRow(const std::optional<BdfRow> &row);
    void endChar(qsizetype start, qsizetype end, bool closed = true);

    QByteArrayView m_bytes;
    int m_firstCode = 0;
    int m_lastCode = 0;
    GlyphSink m_sink;
    BdfHeader m_header;
    bool m_inGlyph = false;
    bool m_inBitmap = false;
    BdfGlyph m_glyph;  // the one being read
    std::vector<BdfRowBits> m_rows;  // what its rows light; kept, not freed, from glyph to glyph
    std::optional<int> m_code;
    QByteArray m_widthLines;  // its SWIDTH and DWIDTH lines, while the font has none
};
