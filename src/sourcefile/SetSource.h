// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "fileio/ByteRuns.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>


// A character set as a file holds it, whatever form the file is written in:
// the characters, and everything else in the file, so that write() gives
// the file back with only what was edited changed. Each form of file is one
// implementation in a room of its own (ownform, tables, bdf), made by the
// one way in (reading/SourceReading); the set file (document/SetFile) holds
// one and knows no form.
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

    virtual ~SetSource();

    virtual qsizetype characterCount() const = 0;
    virtual CharacterSet characters() const = 0;
    // How many characters light a lamp of an eighth row; a form that has
    // its glyphs at hand counts them without making the set.
    virtual qsizetype eighthRowCount() const { return characters().eighthRowCount(); }
    virtual const QList<SkippedLine> &skippedLines() const = 0;
    // How many lines skippedLines() holds, and the first limit of them: what
    // a report shows, without a form that keeps only those having to make
    // the whole list.
    virtual qsizetype skippedCount() const { return skippedLines().size(); }
    virtual QList<SkippedLine> firstSkippedLines(qsizetype limit) const;
    // One of them (index 0..skippedCount() - 1), for a list that shows only
    // the rows on screen.
    virtual SkippedLine skippedLine(qsizetype index) const { return skippedLines().at(index); }

    virtual void setCharacter(qsizetype index, const Glyph &glyph) = 0;

    // Where a character's coming or going comes from. The history gives back
    // exactly what it took: undoing a removal brings its bytes back in their
    // place, and so does redoing an insertion. With one linear history, what
    // to give back is always the last thing taken that way.
    enum class Step { Edit, Undo, Redo };
    // Only where canInsertOrRemove(): index is 0..characterCount().
    virtual void insertCharacter(qsizetype index, const Glyph &glyph, Step step = Step::Edit) = 0;
    virtual void removeCharacter(qsizetype index, Step step = Step::Edit) = 0;
    // Whether characters can come and go; where the form of the file fixes
    // their number, reason (if given) says why, in German.
    virtual bool canInsertOrRemove(QString *reason = nullptr) const;

    // The whole file: as read where nothing changed.
    virtual QByteArray write() const = 0;
    // The same as runs: a form that keeps the bytes as read shares them
    // rather than copying the whole file for a save.
    virtual ByteRuns writeRuns() const { return ByteRuns(write()); }
    // Whether write() differs from what was read, saved or made new: an edit
    // that gives back those bytes, by undo or by hand, is none. Asked after
    // every edit; a form that can tell without writing the whole file
    // answers it itself.
    virtual bool isModified() const { return write() != m_unmodified; }
    // The bytes of write() are now what the file holds.
    virtual void markSaved(const ByteRuns &written) { m_unmodified = written.toByteArray(); }

    // What opening found, in German and short, whatever the file's size:
    // "7 Zeichen gelesen.", how many lines were left alone (their messages
    // are skippedMessages()), and the reading notes, each on a line.
    QString readSummary() const;
    // "96 Zeichen gelesen."
    QString countMessage() const;
    // The skipped lines' messages, the first limit of them and then how many
    // more there are ("und 12 weitere."); all of them for a limit below 0.
    QStringList skippedMessages(qsizetype limit = -1) const;
    // What reading found in the file's form that the user should know, in German.
    virtual QStringList readingNotes() const { return {}; }
    // How many lines were left alone, as a sentence in the form's own words,
    // for readSummary() and the command line:
    // "3 DEFB- und DB-Zeilen sind keine Zeichen und bleiben, wie sie sind."
    virtual QString skippedLinesSummary(qsizetype count) const = 0;

protected:
    SetSource() = default;
    SetSource(const SetSource &) = default;
    SetSource(SetSource &&) = default;
    SetSource &operator=(const SetSource &) = default;
    SetSource &operator=(SetSource &&) = default;

    QByteArray m_unmodified;  // the bytes as read, saved or made new
};
