// SPDX-License-Identifier: MIT
#include "toolkit/TApplication.h"

#include <QFileInfo>

QString applicationTitle(const QString &programFilePath)
{
    const QString name = QFileInfo(programFilePath).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}
