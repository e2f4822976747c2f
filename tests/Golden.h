// SPDX-License-Identifier: MIT
#pragma once

#include "TestSupport.h"

#include <QFile>
#include <QString>
#include <QTest>

// Compares text output with a file in tests/golden byte for byte. With
// RASTERLING_UPDATE_GOLDEN set, the file is written instead, to be looked at
// and committed by hand.
#define COMPARE_GOLDEN(actual, name)                                                                              \
    do {                                                                                                          \
        QFile golden_(QStringLiteral(RASTERLING_TESTS_DIR "/golden/") + (name));                                  \
        if (qEnvironmentVariableIsSet("RASTERLING_UPDATE_GOLDEN")) {                                              \
            QVERIFY(golden_.open(QIODevice::WriteOnly | QIODevice::Truncate));                                    \
            golden_.write(actual);                                                                                \
            QSKIP("golden file written");                                                                         \
        }                                                                                                         \
        QVERIFY2(golden_.open(QIODevice::ReadOnly), qPrintable(golden_.fileName()));                              \
        QCOMPARE(QByteArray(actual), golden_.readAll());                                                          \
    } while (false)

inline QByteArray fixtureBytes(const QString &name)
{
    return fileBytes(QStringLiteral(RASTERLING_TESTS_DIR "/fixtures/") + name);
}
