// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// The information dialog's banner: a progressive JPEG kept in the program's
// resources, decoded with libjpeg.
namespace Banner {

QImage picture();

// A damaged, truncated or foreign file gives an empty picture, never a crash
// and never a message on the console.
QImage decodeJpeg(const QByteArray &data);

inline constexpr int kWidth = 143;
inline constexpr int kHeight = 432;

} // namespace Banner
