// SPDX-License-Identifier: MIT
#include "toolkit/CrispIcon.h"

#include <QImage>
#include <QPixmap>

QIcon crispIcon(const QImage &picture)
{
    QIcon icon;
    for (int factor : {1, 2, 3}) {
        QPixmap pixmap = QPixmap::fromImage(
            picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(factor);
        icon.addPixmap(pixmap);
    }
    return icon;
}
