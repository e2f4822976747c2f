// SPDX-License-Identifier: MIT
#include "toolkit/CrispIcon.h"

#include <QImage>
#include <QPixmap>

namespace {

// Every pixel repeated factor times in each direction, in the picture's own
// format: what QImage::scaled() makes of it without smoothing, but without
// its general transformation, whose code and buffers made up most of what
// the window's icon cost at start-up.
QImage blownUp(const QImage &picture, int factor)
{
    const QImage source = picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    QImage large(source.size() * factor, source.format());
    for (int y = 0; y < large.height(); ++y) {
        const auto *from = reinterpret_cast<const quint32 *>(source.constScanLine(y / factor));
        auto *to = reinterpret_cast<quint32 *>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x)
            to[x] = from[x / factor];
    }
    return large;
}

} // namespace

QIcon crispIcon(const QImage &picture)
{
    QIcon icon;
    for (int factor : {1, 2, 3}) {
        QPixmap pixmap = QPixmap::fromImage(factor == 1 ? picture : blownUp(picture, factor));
        pixmap.setDevicePixelRatio(factor);
        icon.addPixmap(pixmap);
    }
    return icon;
}
