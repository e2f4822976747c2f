// SPDX-License-Identifier: MIT
#include "sourcefile/bdf/GlyphFaults.h"

#include "charset/Glyph.h"
#include "sourcefile/bdf/BdfParser.h"
#include "sourcefile/bdf/BdfTokens.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace GlyphFaults {

namespace {

// The line at start, without its line ending and the blanks around it.
QByteArrayView lineAt(QByteArrayView lines, qsizetype start)
{
    // Lines walks the text from start. When next() finds no line there, an empty view is returned.
    BdfTokens::Lines line(lines, start);
    if (!line.next())
        return {};
    return line.text().trimmed();
}

// "1 Bitmap-Zeile", "2 Bitmap-Zeilen"
QString counted(qsizetype count, const QString &one, const QString &many)
{
    // The count comes first, then the singular label for exactly one and the plural for any other
    // count, zero included.
    return u"%1 "_s.arg(count) % (count == 1 ? one : many);
}

} // namespace

QString title(QByteArrayView lines, const BdfGlyph &glyph)
{
    const QByteArrayView startChar = lineAt(lines, glyph.start);
    // The name is what follows the nine bytes of the STARTCHAR keyword, trimmed. qMin keeps a line
    // shorter than the keyword from slicing past its end, leaving an empty name.
    const QByteArrayView name = startChar.sliced(qMin(startChar.size(), qsizetype(sizeof("STARTCHAR") - 1))).trimmed();
    const QString code = u"Zeichen %1"_s.arg(glyph.code);
    return name.isEmpty() ? code : code % u" „"_s % QString::fromUtf8(name) % u"“"_s;
}

QString incomplete(QByteArrayView lines, const BdfGlyph &glyph)
{
    const QString what = title(lines, glyph);
    // Only the first fault found is named, so a glyph without ENDCHAR is reported for that even if
    // BBX or BITMAP is missing too.
    if (!glyph.closed)
        return what % u" endet ohne ENDCHAR"_s;
    if (glyph.bbxStart < 0)
        return what % u" hat keine BBX-Zeile"_s;
    if (glyph.bitmapStart < 0)
        return what % u" hat keine BITMAP-Zeile"_s;
    if (const auto noRow = BdfParser::firstLineNoRow(lines, glyph)) {
        const int number = glyph.lineNumber + int(lines.sliced(glyph.start, *noRow - glyph.start).count('\n'));
        return what % u": „"_s % QString::fromUtf8(lineAt(lines, *noRow)) % u"“ in Zeile %1 ist keine Bitmap-Zeile aus Hex-Ziffern"_s.arg(number);
    }
    if (glyph.rowCount != glyph.box.height)
        return what % u" hat "_s % counted(glyph.rowCount, u"Bitmap-Zeile"_s, u"Bitmap-Zeilen"_s)
             % u" statt %1"_s.arg(glyph.box.height);
    return what % u" hat Bitmap-Zeilen von "_s % counted(glyph.fewestDigits, u"Hex-Ziffer"_s, u"Hex-Ziffern"_s)
         % u" für %1 Punkte Breite"_s.arg(glyph.box.width);
}

QString outsideCell(QByteArrayView lines, const BdfGlyph &glyph, const BdfText::Cell &cell)
{
    const BdfBox &box = glyph.box;
    const QString what = title(lines, glyph);
    // A box wider than five columns or taller than the cell fits nowhere, so only the sizes are
    // named. Otherwise its size fits but it stands off the cell, and both positions are given.
    if (box.width > Glyph::kColumns || box.height > cell.rows)
        return what % u" (%1 × %2 Punkte) passt nicht in %3 × %4"_s.arg(box.width).arg(box.height).arg(Glyph::kColumns).arg(cell.rows);
    return what % u" (%1 × %2 Punkte bei x = %3, y = %4) liegt außerhalb der Zelle (%5 × %6 Punkte bei x = %7, y = %8)"_s
                      .arg(box.width)
                      .arg(box.height)
                      .arg(box.x)
                      .arg(box.y)
                      .arg(Glyph::kColumns)
                      .arg(cell.rows)
                      .arg(cell.left)
                      .arg(cell.bottom);
}

} // namespace GlyphFaults
