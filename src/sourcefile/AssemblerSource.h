// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/SourceLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A character set file is the firmware's own assembler source. This is that
// file as a document: every line's bytes as read, and in it the character
// lines, each a DEFB or DB with exactly seven numbers 0..255 (an optional
// label before, an optional comment after). Everything else, including DEFB
// lines of another shape, is kept as it is and never touched.
//
// The editor changes the set through setCharacter(), insertCharacter() and
// removeCharacter(); write() then gives the file back with only the changed
// lines changed, and within a changed line only the numbers whose value
// changed, each in the radix, letter case and width it was written in. An
// unchanged document writes back byte for byte as read. The bytes are never
// decoded, so comments in any encoding survive. Lines end at LF, CR LF or a
// CR alone, each keeping its own ending; a UTF-8 byte-order mark is skipped
// and written back.
class AssemblerSource final : public SetSource
{
public:
    struct ReadResult;

    // Reads a source. Refused when it holds a NUL byte (no text) or no
    // character line; name stands for the input in the message.
    static ReadResult read(const QByteArray &bytes, const QString &name = QStringLiteral("Eingabe"));
    // The same on a file, with the checks of FileAccess::readBytes first.
    static ReadResult readFile(const QString &path);
    // A set that has no file yet: it writes as a short comment header and
    // one line per character in the code line's form, "DEFB 0FFH,...;65".
    static AssemblerSource fromCharacterSet(const CharacterSet &set);

    qsizetype characterCount() const override { return m_characterLines.size(); }
    Glyph character(qsizetype index) const;
    // The glyphs from the file. The first code comes from the comments when
    // the first two character lines begin with consecutive numbers (";65",
    // ";66"), as this program writes them; otherwise it is 32.
    CharacterSet characters() const override;
    // DEFB and DB lines that were left alone because they are no character.
    const QList<SkippedLine> &skippedLines() const override { return m_skipped; }
    // What reading found in the file's form, in German: a byte-order mark,
    // lines that end in a CR alone. Both stay as they are when saved.
    QStringList readingNotes() const override;

    void setCharacter(qsizetype index, const Glyph &glyph) override;

    // The new character takes position index (0..characterCount()). Its line
    // follows the line of the character before it, or comes before the first
    // character line when index is 0, in the form of that neighbour line:
    // indentation, directive, spacing and number forms, without label or
    // comment. With no character line to copy, the code line's form is used.
    // Step::Undo gives back the line of the last removal, Step::Redo the line
    // of the last insertion undone, with glyph as its character.
    void insertCharacter(qsizetype index, const Glyph &glyph, Step step = Step::Edit) override;
    // Removes the character's line. A label or a comment on it is no part of
    // the character and stays, on the line without directive and numbers
    // ("FONT:\t; 32 space"): the code that uses the label still assembles.
    // Step::Undo takes back an insertion.
    void removeCharacter(qsizetype index, Step step = Step::Edit) override;

    QByteArray write() const override;

private:
    AssemblerSource() = default;

    QString skippedLinesSummary(qsizetype count) const override;

    // A character line taken out, and where it stood. A removal that kept
    // the line's label or comment left that in its place.
    struct TakenLine
    {
        qsizetype position = 0;
        SourceLine line;
        bool keptLabelOrComment = false;
    };

    void appendLine(const QByteArray &body, const QByteArray &ending);
    void reindex();
    int codeFromComments() const;
    TakenLine takeLine(qsizetype index);
    void giveBack(QList<TakenLine> &taken, qsizetype index, const Glyph &glyph);

    QList<SourceLine> m_lines;
    QList<qsizetype> m_characterLines;  // index into m_lines per character
    QList<SkippedLine> m_skipped;
    QByteArray m_defaultEnding = "\n";
    bool m_finalNewline = true;
    bool m_byteOrderMark = false;
    qsizetype m_loneCarriageReturns = 0;
    int m_firstCode = CharacterSet::kAsciiFirst;
    QList<TakenLine> m_removed;           // removals in effect, the last on top
    QList<TakenLine> m_undoneInsertions;  // insertions undone, the last on top
};

struct AssemblerSource::ReadResult
{
    std::optional<AssemblerSource> source;  // nothing when the input is refused
    QString error;                          // German, when refused
};
