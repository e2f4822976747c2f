// SPDX-License-Identifier: MIT
#include "toolkit/TFontSpec.h"

#include <QStringList>

namespace {

// Liberation Sans is metric-compatible with Arial, so texts come out as wide
// as the layout expects; it also stands in for the old bitmap face "MS Sans
// Serif", which fontconfig would otherwise map to the much wider DejaVu Sans.
void registerSubstitutes()
{
    static const bool registered = [] {
        const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        QFont::insertSubstitutions(kArial.toString(), sans);
        QFont::insertSubstitutions(kMsSansSerif.toString(), sans);
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

QFont TFontSpec::makeFont() const
{
    registerSubstitutes();
    QFont font(family.toString());
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
