// SPDX-License-Identifier: MIT
#pragma once

// The banner picture's size in pixels: the program that draws the picture
// and the code that shows it agree on it here. Nothing but the language, so
// that the drawing program needs no Qt.
namespace Banner {

inline constexpr int kWidth = 143;
inline constexpr int kHeight = 432;

} // namespace Banner
