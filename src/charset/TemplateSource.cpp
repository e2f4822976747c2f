// SPDX-License-Identifier: MIT
#include "charset/TemplateSource.h"

#include <QFile>

using namespace Qt::StringLiterals;

QByteArray templateSourceBytes()
{
    QFile file(u":/charset/template.asm"_s);
    // Built into the program: it cannot be missing unless the build is broken.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The character set template is not in the program's resources.");
    return file.readAll();
}
