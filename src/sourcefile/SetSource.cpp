// SPDX-License-Identifier: MIT
#include "sourcefile/SetSource.h"

#include "sourcefile/AssemblerSource.h"

using namespace Qt::StringLiterals;

QString SetSource::SkippedLine::message() const
{
    return u"Zeile %1: %2"_s.arg(lineNumber).arg(reason);
}

SetSource::ReadResult SetSource::read(const QByteArray &bytes, const QString &name)
{
    AssemblerSource::ReadResult result = AssemblerSource::read(bytes, name);
    if (!result.source)
        return {nullptr, result.error};
    return {std::make_unique<AssemblerSource>(std::move(*result.source)), {}};
}

std::unique_ptr<SetSource> SetSource::fromCharacterSet(const CharacterSet &set)
{
    return std::make_unique<AssemblerSource>(AssemblerSource::fromCharacterSet(set));
}

SetSource::~SetSource() = default;

bool SetSource::canInsertOrRemove(QString *) const { return true; }

QString SetSource::readReport() const
{
    const qsizetype count = characterCount();
    QString report = count == 1 ? u"1 Zeichen gelesen."_s : u"%1 Zeichen gelesen."_s.arg(count);
    if (!skippedLines().isEmpty()) {
        report += u' ' + skippedLinesHeading();
        for (const SkippedLine &line : skippedLines())
            report += u"\n" + line.message();
    }
    return report;
}
