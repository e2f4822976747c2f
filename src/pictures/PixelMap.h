// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRgb>

#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

// A picture written as text: one string per pixel row, top row first, one
// letter per pixel. The legend gives each letter's colour; a letter missing
// from it is transparent.
using PixelRows = std::span<const std::string_view>;
using PixelLegend = std::initializer_list<std::pair<char, QRgb>>;

// Opaque pictures come out as RGB32, pictures with transparent letters as
// ARGB32.
QImage renderPixelMap(PixelRows rows, PixelLegend legend);
