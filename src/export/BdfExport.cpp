// SPDX-License-Identifier: MIT
#include "export/BdfExport.h"

#include "sourcefile/notation/BdfText.h"

namespace BdfExport {

namespace {

// XLFD gives point size and average width in tenths, so the pixel values are multiplied by this
// for those two fields.
constexpr int kDecipoints = 10;

QByteArray number(int value) { return QByteArray::number(value); }

} // namespace

QList<QByteArray> headLines(const CharacterSet &set, const QString &family)
{
    using namespace BdfText;
    const QByteArray name = family.toUtf8().replace('-', ' ');
    QByteArray text = "STARTFONT 2.1\nCOMMENT 5x7-Zeichensatz von Rasterling, " + number(set.glyphs.size())
        + " Zeichen ab Code " + number(set.firstCode) + '\n';
    text += "FONT -Rasterling-" + name + "-Medium-R-Normal--" + number(kPixelSize) + '-'
        + number(kPixelSize * kDecipoints) + '-' + number(kResolution) + '-' + number(kResolution) + "-C-"
        + number(kCellWidth * kDecipoints) + "-ISO10646-1\n";
    text += "SIZE " + number(kPixelSize) + ' ' + number(kResolution) + ' ' + number(kResolution) + '\n';
    // The box is kEighthRow high and starts one row below the baseline, the row that FONT_DESCENT
    // 1 reserves.
    text += "FONTBOUNDINGBOX " + number(Glyph::kColumns) + ' ' + number(Glyph::kEighthRow) + " 0 -1\n";
    text += "STARTPROPERTIES 3\nFONT_ASCENT " + number(Glyph::kRows) + "\nFONT_DESCENT 1\nSPACING \"C\"\n"
            "ENDPROPERTIES\n";
    // No line end after CHARS, so split leaves no empty last line; exportSet adds the line end
    // when it joins.
    text += "CHARS " + number(set.glyphs.size());
    return text.split('\n');
}

QList<QByteArray> glyphLines(const Glyph &glyph, int code)
{
    using namespace BdfText;
    // The width lines do not depend on the glyph, so they are built once and shared by every call.
    static const QByteArray widths = widthLines("\n");
    QByteArray block = glyphBlock(glyph, code, Cell(), widths, "\n");
    // Dropping the block's final line end keeps split from adding an empty line, so each glyph
    // yields the same number of lines.
    block.chop(1);
    return block.split('\n');
}

QByteArray exportSet(const CharacterSet &set, const QString &family)
{
    QByteArray text = headLines(set, family).join('\n') + '\n';
    for (qsizetype index = 0; index < set.glyphs.size(); ++index)
        text += glyphLines(set.glyphs[index], set.code(index)).join('\n') + '\n';
    return text + kLastLine + '\n';
}

} // namespace BdfExport
