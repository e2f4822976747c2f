// SPDX-License-Identifier: MIT
#include "pictures/OkGlyph.h"


#include <array>

namespace {

// Eighteen rows of eighteen letters; the tick rises from the lower left to the upper right.
constexpr std::array<std::string_view, 18> kMap{
    "..................",
    "..................",
    "..............g...",
    ".............ggd..",
    "............gggd..",
    "...........gggd...",
    "..........gggd....",
    "..g......gggd.....",
    ".ggg....gggd......",
    ".gggg..gggd.......",
    "..gggggggd........",
    "...gggggd.........",
    "....gggd..........",
    ".....gd...........",
    "......d...........",
    "..................",
    "..................",
    "..................",
};

} // namespace

namespace OkGlyph {

PixelRows map() { return kMap; }

QImage picture()
{
    // '.' has no colour in the legend, so the glyph renders as ARGB32 with a transparent ground;
    // made once and kept.
    static const QImage image = renderPixelMap(kMap, {{'g', kGreen}, {'d', kDarkGreen}});
    return image;
}

} // namespace OkGlyph
