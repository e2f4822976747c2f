// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStringView>

// A font as a window design gives it: family, character height in pixels
// and weight. The families are those of the original design; makeFont maps
// them onto the nearest faces installed here.
struct TFontSpec
{
    QStringView family;
    int pixelHeight = 0;
    bool bold = false;

    QFont makeFont() const;
};

inline constexpr QStringView kMsSansSerif = u"MS Sans Serif";
inline constexpr QStringView kArial = u"Arial";

// The windows' own font, 8 points at 96 dpi, and its bold cut.
inline constexpr TFontSpec kWindowFont{kMsSansSerif, 11, false};
inline constexpr TFontSpec kWindowFontBold{kMsSansSerif, 11, true};
