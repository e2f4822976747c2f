// SPDX-License-Identifier: MIT
#include "export/CharacterWidths.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace CharacterWidths {

namespace {

// The header holds the first and last code, or the count, in a byte each.
constexpr int kLargestCode = 255;

} // namespace

bool fixedWidth(const CharacterSet &set)
{
    return std::all_of(set.glyphs.begin(), set.glyphs.end(),
                       [](const Glyph &glyph) { return glyph.width() == Glyph::kColumns; });
}

QList<int> of(const CharacterSet &set, int emptyWidth)
{
    const bool fixed = fixedWidth(set);
    QList<int> widths;
    widths.reserve(set.glyphs.size());
    for (const Glyph &glyph : set.glyphs) {
        const int lit = glyph.litWidth();
        widths.append(!fixed ? glyph.width() : lit > 0 ? lit : emptyWidth);
    }
    return widths;
}

std::optional<QString> codesProblem(const CharacterSet &chosen, const QList<int> &codes)
{
    if (!codes.isEmpty())
        return u"Diese Anordnung nennt nur den ersten und den letzten Code: die Zeichen müssen fortlaufende Codes "
               "haben."_s;
    // A count of 256 does not fit its byte either.
    const qsizetype count = chosen.glyphs.size();
    if (chosen.firstCode < 0 || chosen.firstCode + count - 1 > kLargestCode || count > kLargestCode)
        return u"Diese Anordnung schreibt Codes und Anzahl in je ein Byte: höchstens %1 Zeichen mit Codes bis %1."_s
            .arg(kLargestCode);
    return std::nullopt;
}

} // namespace CharacterWidths
