// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "charset/CharacterSet.h"
#include "fileio/ByteRuns.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <any>
#include <optional>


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
    virtual const QList<SkippedLine> &skippedLines() const = 0;
    // How many lines skippedLines() holds: what a report counts, without a
    // form that keeps only where they are having to make the whole list.
    virtual qsizetype skippedCount() const { return skippedLines().size(); }
    // One of them (index 0..skippedCount() - 1), for a list that shows only
    // the rows on screen.
    virtual SkippedLine skippedLine(qsizetype index) const { return skippedLines().at(index); }

    // The name the file gives the character at index (a glyph's array,
    // label or macro argument); empty where the form names none.
    virtual QString characterName(qsizetype index) const
    {
        Q_UNUSED(index);
        return {};
    }

    // glyph.width() is the character's width where storesWidths(), and 5
    // where not.
    virtual void setCharacter(qsizetype index, const Glyph &glyph) = 0;
    // Whether the form keeps a width for each character (a proportional
    // font's form), so that a character can be narrower than 5 columns;
    // where it does not, reason (if given) says why, in German.
    virtual bool storesWidths(QString *reason = nullptr) const { return fixedWidths(reason); }
    // False, and why, for a form (or a set without a file) that keeps no widths.
    static bool fixedWidths(QString *reason);
    // Why the character at index is not edited, in German, where the file
    // holds more of it than a glyph shows (one wider than 5 columns or
    // taller than 8 rows, kept exactly as read); empty where it can be.
    virtual QString notEditable(qsizetype index) const
    {
        Q_UNUSED(index);
        return {};
    }
    // What the file holds for character index that an edit of it would
    // replace unseen (a font's glyph too large to show, left alone so far),
    // in German, for a question before the edit; empty where nothing is lost.
    virtual QString replacingLoses(qsizetype) const { return {}; }

    // What one undo step holds out of the file, opaque to all but the form
    // that made it: removing a character hands over its bytes and where they
    // stood; handing them to insertCharacter() puts them back there, byte for
    // byte. What is handed back in turn (a label the removal had left in the
    // character's place) is what the next removal of that character takes
    // again. The undo step keeps it; the form keeps no history of its own.
    using Taken = std::any;
    // Only where canInsertOrRemove(): index is 0..characterCount(). Without
    // taken, a new character; with what removing this very character took
    // (undoing its removal, redoing its insertion), those bytes again, with
    // glyph as their character.
    virtual Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) = 0;
    // taken: what giving this character back handed over, if it was.
    virtual Taken removeCharacter(qsizetype index, const Taken &taken = {}) = 0;
    // Whether characters can come and go; where the form of the file fixes
    // their number, reason (if given) says why, in German.
    virtual bool canInsertOrRemove(QString *reason = nullptr) const;
    // Whether a character's code is its place in the set, so that inserting
    // or removing one gives every later one another code: in the program's
    // own form and every table it is; a form whose characters name their
    // codes themselves says no.
    virtual bool codesFollowPosition() const { return true; }

    // How the characters' bytes are written in the file where they are a
    // table of byte values (the layout they were read in, and whether the
    // table is a C array), so that an export can start from what the set
    // has; nothing for a form that is no such table.
    struct TableLayout
    {
        // Where a proportional font keeps its widths: before each
        // character's columns, in a table of widths behind a header, or
        // beside rows or columns of a fixed size.
        enum class Widths { None, BeforeColumns, InHeaderTable, Beside };

        ByteLayout layout;
        bool cArray = false;
        Widths widths = Widths::None;
    };
    virtual std::optional<TableLayout> tableLayout() const { return std::nullopt; }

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
    // are skippedMessages()), the reading notes and how many characters use
    // an eighth row, each on a line. read: characters(), as the opener made
    // it already; counting in it spares a second copy of every glyph.
    QString readSummary(const CharacterSet &read) const;
    // "96 Zeichen gelesen."
    QString countMessage() const;
    // The skipped lines' messages, the first limit of them and then how many
    // more there are ("und 12 weitere."), each made from skippedLine().
    QStringList skippedMessages(qsizetype limit) const;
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
