// SPDX-License-Identifier: MIT
#pragma once

#include "pictures/BannerSize.h"

#include <QByteArray>
#include <QImage>

// The information dialog's banner: a progressive JPEG kept in the program's
// resources, decoded with libjpeg, which is loaded by the first decoding.
namespace Banner {

QImage picture();

// A damaged, truncated or foreign file gives an empty picture, never a crash
// and never a message on the console.
QImage decodeJpeg(const QByteArray &data);

} // namespace Banner
