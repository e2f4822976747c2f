// SPDX-License-Identifier: MIT
#pragma once
// Files on disk as the tests look at them and lay them out.

#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// One file, quelle/font.inc in a folder of its own, and the ways to reach
// it by another name: a test's table of them, and the file made for a row.
class SpelledFile
{
public:
    // The column "spelling": a path in the folder that leads to the file.
    static void addRows()
    {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("its own path") << QStringLiteral("quelle/font.inc");
        QTest::newRow("another spelling of it") << QStringLiteral("quelle/./unter/../font.inc");
        QTest::newRow("a symbolic link to it") << QStringLiteral("verweis.inc");
        QTest::newRow("a hard link to it") << QStringLiteral("zweiter-name.inc");
    }

    explicit SpelledFile(const QByteArray &bytes)
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("quelle/unter"));
        m_made = writeFileBytes(path(), bytes) && QFile::link(path(), spelled(QStringLiteral("verweis.inc")))
            && ::link(QFile::encodeName(path()).constData(),
                      QFile::encodeName(spelled(QStringLiteral("zweiter-name.inc"))).constData())
                == 0;
    }

    bool isMade() const { return m_made; }
    QString path() const { return spelled(QStringLiteral("quelle/font.inc")); }
    QString spelled(const QString &spelling) const { return m_folder.filePath(spelling); }

private:
    QTemporaryDir m_folder;
    bool m_made = false;
};
