// SPDX-License-Identifier: MIT
#include "pictures/LampPictures.h"

#include <array>

namespace {

// A black ring about two pixels thick; the figure is 29 rows high, the last
// row is background.
constexpr std::array<std::string_view, 30> kGridMap{
    "............XXXXXX............",
    ".........XXXXXXXXXXXX.........",
    ".......XXXXXooooooXXXXX.......",
    "......XXXooooooooooooXXX......",
    "....XXXooooooooooooooooXXX....",
    "....XXooooooooooooooooooXX....",
    "...XXooooooooooooooooooooXX...",
    "..XXooooooooooooooooooooooXX..",
    "..XXooooooooooooooooooooooXX..",
    ".XXooooooooooooooooooooooooXX.",
    ".XXooooooooooooooooooooooooXX.",
    ".XXooooooooooooooooooooooooXX.",
    "XXooooooooooooooooooooooooooXX",
    "XXooooooooooooooooooooooooooXX",
    "XXooooooooooooooooooooooooooXX",
    "XXooooooooooooooooooooooooooXX",
    "XXooooooooooooooooooooooooooXX",
    ".XXooooooooooooooooooooooooXX.",
    ".XXooooooooooooooooooooooooXX.",
    ".XXooooooooooooooooooooooooXX.",
    "..XXooooooooooooooooooooooXX..",
    "..XXooooooooooooooooooooooXX..",
    "...XXooooooooooooooooooooXX...",
    "....XXooooooooooooooooooXX....",
    "....XXXooooooooooooooooXXX....",
    "......XXXooooooooooooXXX......",
    ".......XXXXXooooooXXXXX.......",
    ".........XXXXXXXXXXXX.........",
    "............XXXXXX............",
    "..............................",
};

// A disc ten pixels across, rows and columns 3 to 12.
constexpr std::array<std::string_view, 16> kPreviewMap{
    "................",
    "................",
    "................",
    "......oooo......",
    "....oooooooo....",
    "....oooooooo....",
    "...oooooooooo...",
    "...oooooooooo...",
    "...oooooooooo...",
    "...oooooooooo...",
    "....oooooooo....",
    "....oooooooo....",
    "......oooo......",
    "................",
    "................",
    "................",
};

} // namespace

namespace LampPictures {

// Spans over the constant arrays, which live as long as the program, so a caller may keep them.
PixelRows gridMap() { return kGridMap; }
PixelRows previewMap() { return kPreviewMap; }

QImage gridLit()
{
    // Every letter of the grid map has a colour here, '.' included, so the picture comes out
    // opaque as RGB32; it is made on the first call and kept.
    static const QImage picture = renderPixelMap(kGridMap, {{'X', kBlack}, {'o', kRed}, {'.', kSilver}});
    return picture;
}

QImage gridUnlit()
{
    // The same ring with its inside in the background's silver: only the black ring shows, as for
    // a lamp that is off.
    static const QImage picture = renderPixelMap(kGridMap, {{'X', kBlack}, {'o', kSilver}, {'.', kSilver}});
    return picture;
}

QImage previewLit()
{
    // In the preview the background is black and the disc red; both letters have colours, so this
    // one is opaque too.
    static const QImage picture = renderPixelMap(kPreviewMap, {{'o', kRed}, {'.', kBlack}});
    return picture;
}

QImage previewUnlit()
{
    // Differs from the lit preview only in the disc's colour, dark purple instead of red, so the
    // two swap without the black ground changing.
    static const QImage picture = renderPixelMap(kPreviewMap, {{'o', kDarkPurple}, {'.', kBlack}});
    return picture;
}

} // namespace LampPictures
