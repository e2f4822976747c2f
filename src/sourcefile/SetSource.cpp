// SPDX-License-Identifier: MIT
#include "sourcefile/SetSource.h"

using namespace Qt::StringLiterals;

QString SetSource::SkippedLine::message() const
{
    return u"Zeile %1: %2"_s.arg(lineNumber).arg(reason);
}

SetSource::~SetSource() = default;

// By default every source allows inserting and removing characters and leaves the reason pointer
// untouched.
bool SetSource::canInsertOrRemove(QString *) const { return true; }

// The reason is only filled in when a pointer is given, so callers may pass null to ask without a
// message.
bool SetSource::fixedWidths(QString *reason)
{
    if (reason)
        *reason = u"Die Datei speichert keine Breiten: jedes Zeichen ist 5 Spalten breit."_s;
    return false;
}

QString SetSource::readSummary(const CharacterSet &read) const
{
    QString summary = countMessage();
    // The skipped-lines sentence, worded by the subclass, follows the count on the same line,
    // while each reading note and the descender remark start a new line.
    if (skippedCount() > 0)
        summary += u' ' + skippedLinesSummary(skippedCount());
    for (const QString &note : readingNotes())
        summary += u'\n' + note;
    const qsizetype descenders = read.eighthRowCount();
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

QStringList SetSource::skippedMessages(qsizetype limit) const
{
    const qsizetype count = skippedCount();
    // Example: with 12 skipped and limit 10, ten messages plus "und 2 weitere." come back; a
    // negative limit shows none and only "und 12 weitere.".
    const qsizetype shown = qBound(qsizetype(0), limit, count);
    QStringList messages;
    messages.reserve(shown + 1);
    for (qsizetype index = 0; index < shown; ++index)
        messages.append(skippedLine(index).message());
    if (count > shown)
        messages.append(u"und %1 weitere."_s.arg(count - shown));
    return messages;
}
