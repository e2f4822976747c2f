// SPDX-License-Identifier: MIT
#pragma once
// The command line run inside the test, its output kept in memory.

#include "commandline/CommandLine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

// Standard output as a buffer that takes everything.
class BufferOutput final : public CommandLine::Output
{
public:
    int write(QByteArrayView bytes) override
    {
        this->bytes += bytes;
        return 0;
    }
    int finish() override { return 0; }

    QByteArray bytes;
};

struct CommandLineRun
{
    CommandLine::Outcome outcome;
    QString out;
    QString err;
};

inline CommandLineRun runCommandLine(const QStringList &arguments, const QString &version = QStringLiteral("1.2.3"))
{
    CommandLineRun result;
    BufferOutput out;
    QTextStream err(&result.err);
    result.outcome = CommandLine::run(QStringList{QStringLiteral("/usr/bin/rasterling")} + arguments, version, out, err);
    result.out = QString::fromUtf8(out.bytes);
    return result;
}
