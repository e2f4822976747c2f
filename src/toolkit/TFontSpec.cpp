// SPDX-License-Identifier: MIT
#include "toolkit/TFontSpec.h"

#include <QStringList>

namespace {

// Liberation Sans is metric-compatible with Arial, so texts come out as wide
// as the layout expects; it also stands in for the old bitmap face "MS Sans
// Serif", which fontconfig would otherwise map to the much wider DejaVu Sans.
// Naming the installed faces first spares the font database a failed lookup
// and a substitution for every font.
QStringList installedFaces(QStringView family)
{
    if (family == kArial || family == kMsSansSerif)
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), family.toString()};
    return {family.toString()};
}

} // namespace

QFont TFontSpec::makeFont() const
{
    QFont font;
    font.setFamilies(installedFaces(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
