// SPDX-License-Identifier: MIT
#include "pictures/ProgramIcon.h"

#include <array>

namespace {

// Dots around the edge stay transparent; the rim letters w, s and e enclose the black face K, the
// grey line g runs one pixel inside its edge, and each red dot r is a block of two by two pixels,
// three across at the top, middle and bottom of the digit.
constexpr std::array<std::string_view, 32> kMap{
    "................................",
    "....wseeeeeeeeeeeeeeeeeeeesw....",
    "...wKKKKKKKKKKKKKKKKKKKKKKKKw...",
    "...sKggggggggggggggggggggggKs...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKKKKrrKrrKrrKKKKKKgKe...",
    "...eKgKKKKKKrrKrrKrrKKKKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKrrKKKKKKKKKKrrKKKgKe...",
    "...eKgKKKrrKKKKKKKKKKrrKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKrrKKKKKKKKKKrrKKKgKe...",
    "...eKgKKKrrKKKKKKKKKKrrKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKKKKrrKrrKrrKKKKKKgKe...",
    "...eKgKKKKKKrrKrrKrrKKKKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKrrKKKKKKKKKKrrKKKgKe...",
    "...eKgKKKrrKKKKKKKKKKrrKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKrrKKKKKKKKKKrrKKKgKe...",
    "...eKgKKKrrKKKKKKKKKKrrKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKKKKrrKrrKrrKKKKKKgKe...",
    "...eKgKKKKKKrrKrrKrrKKKKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...eKgKKKKKKKKKKKKKKKKKKKKgKe...",
    "...sKggggggggggggggggggggggKs...",
    "...wKKKKKKKKKKKKKKKKKKKKKKKKw...",
    "....wseeeeeeeeeeeeeeeeeeeesw....",
    "................................",
};

} // namespace

namespace ProgramIcon {

// A span over the constant array, valid for the whole run.
PixelRows map() { return kMap; }

QImage picture()
{
    // Every letter but '.' has a colour, so the picture is ARGB32 and transparent only around the
    // rim; make_icons scales this same image to each icon size.
    static const QImage image = renderPixelMap(kMap, {{'K', 0xff000000},
                                                      {'g', 0xff989898},
                                                      {'w', 0xffffffff},
                                                      {'s', 0xfff5f5f5},
                                                      {'e', 0xffececec},
                                                      {'r', 0xffff0000}});
    return image;
}

} // namespace ProgramIcon
