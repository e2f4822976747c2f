// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/bdf/BdfFont.h"
#include "sourcefile/notation/BdfText.h"

#include <QByteArrayView>
#include <QString>

// Why a glyph of a BDF font is not read as a character, in German, with
// its code and its name as the font gives them: what the report and the
// command line say of it, and the question before an edit replaces it.
// Made only for the glyphs left alone, so each may look at the glyph's
// lines again. lines: the font's bytes as the parser read them.
namespace GlyphFaults {

// "Zeichen 65 „A“", or without a name "Zeichen 65".
QString title(QByteArrayView lines, const BdfGlyph &glyph);
// Why a glyph that is not complete() cannot be read:
// "Zeichen 65 „A“ endet ohne ENDCHAR".
QString incomplete(QByteArrayView lines, const BdfGlyph &glyph);
// Why a complete glyph does not fit the display's cell, too large or off it:
// "Zeichen 65 „A“ (6 × 9 Punkte) passt nicht in 5 × 8".
QString outsideCell(QByteArrayView lines, const BdfGlyph &glyph, const BdfText::Cell &cell);

} // namespace GlyphFaults
