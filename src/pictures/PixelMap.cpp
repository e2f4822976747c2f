// SPDX-License-Identifier: MIT
#include "pictures/PixelMap.h"

#include <algorithm>

QImage renderPixelMap(PixelRows rows, PixelLegend legend)
{
    const int height = int(rows.size());
    // The first row sets the width: longer rows are cut to it, and an empty map gives a 0 x 0
    // image.
    const int width = height ? int(rows.front().size()) : 0;
    // A linear search in which the first entry for a letter wins; a letter not found gives
    // transparent black and false.
    const auto colourOf = [&legend](char letter) -> std::pair<bool, QRgb> {
        const auto it = std::find_if(legend.begin(), legend.end(),
                                     [letter](const auto &entry) { return entry.first == letter; });
        return it == legend.end() ? std::pair{false, qRgba(0, 0, 0, 0)} : std::pair{true, it->second};
    };
    // One letter without a colour anywhere makes the whole image ARGB32.
    const bool opaque = std::all_of(rows.begin(), rows.end(), [&](std::string_view row) {
        return std::all_of(row.begin(), row.end(), [&](char letter) { return colourOf(letter).first; });
    });

    QImage image(width, height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = colourOf(x < int(rows[y].size()) ? rows[y][x] : '\0').second;
    }
    return image;
}
