// SPDX-License-Identifier: MIT
// Draws the information dialog's banner and writes it as a progressive JFIF
// JPEG: a dark display panel showing an "R" in red dots at the top, fading to
// a light ground in the lower part, where the address labels stand.
// Usage: make_banner OUTPUT.jpg. The same build writes the same file.
#include "BannerSize.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

using Banner::kHeight;
using Banner::kWidth;

struct Rgb
{
    int r, g, b;
};

// The letter R on the display's 5 x 7 grid, top row first.
constexpr std::array<const char *, 7> kLetter{"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"};

constexpr int kPanelLeft = 16, kPanelTop = 22, kPitch = 21, kDot = 7;

Rgb mix(Rgb a, Rgb b, double t)
{
    return {int(a.r + (b.r - a.r) * t + 0.5), int(a.g + (b.g - a.g) * t + 0.5), int(a.b + (b.b - a.b) * t + 0.5)};
}

Rgb pixelAt(int x, int y)
{
    const Rgb top{40, 56, 110}, light{244, 244, 238};
    // The ground: blue at the top, light from two fifths of the height on.
    const double t = y < kHeight * 2 / 5 ? double(y) / (kHeight * 2 / 5) : 1.0;
    Rgb ground = mix(top, light, t * t);

    const int panelRight = kPanelLeft + 5 * kPitch, panelBottom = kPanelTop + 7 * kPitch;
    if (x < kPanelLeft || x >= panelRight || y < kPanelTop || y >= panelBottom)
        return ground;
    const int column = (x - kPanelLeft) / kPitch, row = (y - kPanelTop) / kPitch;
    const int dx = (x - kPanelLeft) % kPitch - kPitch / 2, dy = (y - kPanelTop) % kPitch - kPitch / 2;
    if (dx * dx + dy * dy > kDot * kDot)
        return {0, 0, 0};
    return kLetter[row][column] == 'X' ? Rgb{255, 0, 0} : Rgb{64, 0, 64};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> out(std::fopen(argv[1], "wb"), &std::fclose);
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out.get());
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = pixelAt(x, y);
            row[x * 3] = JSAMPLE(p.r);
            row[x * 3 + 1] = JSAMPLE(p.g);
            row[x * 3 + 2] = JSAMPLE(p.b);
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return 0;
}
