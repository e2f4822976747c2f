// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// A character set as a file holds it, whatever form the file is written in:
// the characters, and everything else in the file, so that write() gives
// the file back with only what was edited changed. Each form of file is one
// implementation (AssemblerSource: the firmware's assembler source); the
// set file (document/SetFile) holds one and knows no form.
class SetSource
{
public:
    // A line that looks like a character but is none, left as it is.
    struct SkippedLine
    {
        int lineNumber = 0;  // counted from 1 in the file as read
        QString reason;      // German, e.g. "8 Werte statt 7"
        // "Zeile 12: 8 Werte statt 7"
        QString message() const;
    };

    struct ReadResult
    {
        std::unique_ptr<SetSource> source;  // nothing when the input is refused
        QString error;                      // German, when refused
    };

    // The set in bytes, in the form they are written in; name stands for
    // the input in the message when they are refused.
    static ReadResult read(const QByteArray &bytes, const QString &name);
    // A set that has no file yet, in the form this program writes new sets.
    static std::unique_ptr<SetSource> fromCharacterSet(const CharacterSet &set);

    virtual ~SetSource();

    virtual qsizetype characterCount() const = 0;
    virtual CharacterSet characters() const = 0;
    virtual const QList<SkippedLine> &skippedLines() const = 0;

    virtual void setCharacter(qsizetype index, const Glyph &glyph) = 0;
    // Only where canInsertOrRemove(): index is 0..characterCount().
    virtual void insertCharacter(qsizetype index, const Glyph &glyph) = 0;
    virtual void removeCharacter(qsizetype index) = 0;
    // Whether characters can come and go; where the form of the file fixes
    // their number, reason (if given) says why, in German.
    virtual bool canInsertOrRemove(QString *reason = nullptr) const;

    // The whole file: as read where nothing changed.
    virtual QByteArray write() const = 0;

    // What opening found, in German: "7 Zeichen gelesen.", and the lines left
    // alone with why.
    QString readReport() const;

protected:
    SetSource() = default;
    SetSource(const SetSource &) = default;
    SetSource(SetSource &&) = default;
    SetSource &operator=(const SetSource &) = default;
    SetSource &operator=(SetSource &&) = default;

    // The words before the list of skipped lines in readReport().
    virtual QString skippedLinesHeading() const = 0;
};
