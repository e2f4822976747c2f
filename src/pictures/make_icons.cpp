// SPDX-License-Identifier: MIT
// Writes the program icon for the hicolor theme at the desktop's usual sizes,
// scaled from the 32 x 32 picture by nearest neighbour so the pixel art stays
// crisp. Usage: make_icons OUTPUT_FOLDER ICON_NAME
#include "pictures/ProgramIcon.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER ICON_NAME\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int side : {16, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(side);
        const QImage icon = ProgramIcon::picture().scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!out.mkpath(folder) || !icon.save(out.filePath(folder + u'/' + name + u".png"))) {
            std::fprintf(stderr, "cannot write the %d-pixel icon\n", side);
            return 1;
        }
    }
    return 0;
}
