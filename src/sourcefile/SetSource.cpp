// SPDX-License-Identifier: MIT
#include "sourcefile/SetSource.h"

using namespace Qt::StringLiterals;

QString SetSource::SkippedLine::message() const
{
    return u"Zeile %1: %2"_s.arg(lineNumber).arg(reason);
}

SetSource::~SetSource() = default;

bool SetSource::canInsertOrRemove(QString *) const { return true; }

QString SetSource::readSummary() const
{
    QString summary = countMessage();
    if (skippedCount() > 0)
        summary += u' ' + skippedLinesSummary(skippedCount());
    for (const QString &note : readingNotes())
        summary += u'\n' + note;
    const qsizetype descenders = eighthRowCount();
    if (descenders > 0)
        summary += (descenders == 1 ? u"\n1 Zeichen nutzt eine achte Zeile"_s
                                    : u"\n%1 Zeichen nutzen eine achte Zeile"_s.arg(descenders))
            + u"; sie steht unter den sieben und bleibt beim Bearbeiten, wie sie ist."_s;
    return summary;
}

QString SetSource::countMessage() const
{
    return characterCount() == 1 ? u"1 Zeichen gelesen."_s : u"%1 Zeichen gelesen."_s.arg(characterCount());
}

QList<SetSource::SkippedLine> SetSource::firstSkippedLines(qsizetype limit) const
{
    return skippedLines().first(qMin(limit, skippedLines().size()));
}

QStringList SetSource::skippedMessages(qsizetype limit) const
{
    const qsizetype count = skippedCount();
    const QList<SkippedLine> shown = limit >= 0 ? firstSkippedLines(limit) : skippedLines();
    QStringList messages;
    messages.reserve(shown.size() + 1);
    for (const SkippedLine &line : shown)
        messages.append(line.message());
    if (count > shown.size())
        messages.append(u"und %1 weitere."_s.arg(count - shown.size()));
    return messages;
}

