// SPDX-License-Identifier: MIT
#include "pictures/InfoGlyph.h"

#include <array>

namespace {

// Sixteen rows of sixteen letters. The dots have no legend entry, so renderPixelMap leaves them
// transparent and returns an ARGB32 image.
constexpr std::array<std::string_view, 16> kMap{
    ".....bbbbcc.....",
    "...bbbbbccccc...",
    "..bbbbbcccccdd..",
    ".bbbbbceeccdddd.",
    ".bbbbcceeccdddf.",
    "bbbcccfeebdddfff",
    "bbcccffeebbdffff",
    "bbccffdeedbbffff",
    "bcccffdeedbbffff",
    "bccccffeebbfffff",
    "ccccdcfeebffffff",
    ".ccdddddfffffff.",
    ".cdddddeeffffff.",
    "..ddddfeefffff..",
    "...dfffffffff...",
    ".....ffffff.....",
};

} // namespace

namespace InfoGlyph {

PixelRows map() { return kMap; }

QImage picture()
{
    // Drawn on the first call only; later calls return the same static image.
    static const QImage image = renderPixelMap(
        kMap, {{'b', 0xffe0c040}, {'c', 0xffe0a040}, {'d', 0xffe08040}, {'f', 0xffe06040}, {'e', 0xff0000c0}});
    return image;
}

} // namespace InfoGlyph
