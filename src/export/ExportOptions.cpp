// SPDX-License-Identifier: MIT
#include "export/ExportOptions.h"

#include <QFileInfo>

bool ExportOptions::isHeaderPath(const QString &path)
{
    static const QStringList sourceSuffixes{QStringLiteral("c"), QStringLiteral("cc"), QStringLiteral("cpp"),
                                            QStringLiteral("cxx")};
    return !sourceSuffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}
