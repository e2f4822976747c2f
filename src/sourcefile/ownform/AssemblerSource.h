// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/ownform/SourceLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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
    // A set that has no file yet: it writes as a short comment header and
    // one line per character in the code line's form, "DEFB 0FFH,...;65".
    static AssemblerSource fromCharacterSet(const CharacterSet &set);

    qsizetype characterCount() const override { return qsizetype(m_characterPieces.size()); }
    Glyph character(qsizetype index) const;
    // The glyphs from the file. The first code comes from the comments when
    // the first two character lines begin with consecutive numbers (";65",
    // ";66"), as this program writes them; otherwise it is 32.
    CharacterSet characters() const override;
    // DEFB and DB lines that were left alone because they are no character.
    // Reading keeps where each one is, in a few bytes; its reason is made
    // when it is asked for. The whole list is made only for skippedLines();
    // a report needs no more than skippedCount() and skippedLine().
    const QList<SkippedLine> &skippedLines() const override;
    qsizetype skippedCount() const override { return m_skipped.size(); }
    SkippedLine skippedLine(qsizetype index) const override;
    // What reading found in the file's form, in German: a byte-order mark,
    // lines that end in a CR alone. Both stay as they are when saved.
    QStringList readingNotes() const override;

    void setCharacter(qsizetype index, const Glyph &glyph) override;

    // The new character takes position index (0..characterCount()). Its line
    // follows the line of the character before it, or comes before the first
    // character line when index is 0, in the form of that neighbour line:
    // indentation, directive, spacing and number forms, without label or
    // comment. With no character line to copy, the code line's form is used.
    // With what removing this character took, its very line comes back in
    // its place, with glyph as its character.
    Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) override;
    // Removes the character's line. A label or a comment on it is no part of
    // the character and stays, on the line without directive and numbers
    // ("FONT:\t; 32 space"): the code that uses the label still assembles.
    // That line is the one giving the character back handed over, if it was.
    Taken removeCharacter(qsizetype index, const Taken &taken = {}) override;

    QByteArray write() const override { return writeRuns().toByteArray(); }
    ByteRuns writeRuns() const override;
    // Told by counts that each edit keeps up to date, never by writing the
    // file: see Piece.
    bool isModified() const override;
    void markSaved(const ByteRuns &written) override;

private:
    AssemblerSource() = default;

    QString skippedLinesSummary(qsizetype count) const override;

    enum class Ending : quint8 { None, LineFeed, CarriageReturnLineFeed, CarriageReturn };
    enum class Kind : quint8 {
        Text,       // lines that are no character, endings included, as read
        Character,  // one character line
        Kept,       // the label or comment a removed character line left
    };

    // The file is the bytes as read, cut into pieces: each character line,
    // and between them the runs of other lines, which are never edited. A
    // piece holds where its bytes are, not the bytes, so that a file costs
    // little more than its bytes whatever its lines. Lines made by edits
    // have their bytes in m_added.
    //
    // Whether the file is modified: the pieces of the saved file (inSaved)
    // that are still there, those that were not there then, and the saved
    // characters whose glyph is another now. Undo gives back the very piece
    // it took, so these counts go back with it.
    struct Piece
    {
        qint32 start = 0;   // of the body, in m_bytes or m_added
        qint32 length = 0;  // of the body; a Text piece's endings are in it
        Glyph written;      // Character: what the line's bytes say
        Glyph glyph;        // Character: what the editor made of it
        Glyph saved;        // Character: its glyph when inSaved was set
        Kind kind = Kind::Text;
        Ending ending = Ending::None;
        bool added = false;
        bool inSaved = true;
    };

    // A character line taken out, and where it stood; and the label or
    // comment that giving it back took out of its place. Each knows the
    // save it was taken under: a piece out of the file when the file was
    // saved is no part of what was saved.
    struct TakenLine
    {
        qsizetype position = 0;  // in m_pieces
        Piece piece;
        bool keptLabelOrComment = false;
        int saves = 0;
    };
    struct LeftInPlace
    {
        Piece piece;
        int saves = 0;
    };

    struct Skipped
    {
        qint32 lineNumber = 0;
        qint32 start = 0;   // of its body in m_bytes
    };

    // Cuts m_bytes into pieces; false when it holds no character line.
    bool cut();
    QByteArrayView bodyOf(const Piece &piece) const;
    SourceLine lineOf(const Piece &piece) const;
    Piece addedPiece(Kind kind, QByteArrayView body, Ending ending, const Glyph &glyph);
    static QByteArrayView endingBytes(Ending ending);
    int codeFromComments() const;
    TakenLine takeLine(qsizetype index, std::optional<Piece> left);
    Taken giveBack(const TakenLine &taken, qsizetype index, const Glyph &glyph);
    // A piece that was out of the file, as it comes back into it.
    Piece cameBack(Piece piece, int saves) const;
    void insertPiece(qsizetype index, qsizetype at, Piece piece);
    void setGlyph(Piece &piece, const Glyph &glyph);
    // Counts the piece in or out of the file for isModified().
    void count(const Piece &piece, int sign);

    QByteArray m_bytes;  // as read, or as made new
    QByteArray m_added;  // the lines that edits made
    // Vectors: every line of a file being opened appends to them.
    std::vector<Piece> m_pieces;
    std::vector<qint32> m_characterPieces;  // index into m_pieces per character
    QList<Skipped> m_skipped;
    mutable std::optional<QList<SkippedLine>> m_allSkipped;
    Ending m_defaultEnding = Ending::LineFeed;
    bool m_finalNewline = true;
    bool m_byteOrderMark = false;
    qsizetype m_loneCarriageReturns = 0;
    int m_firstCode = CharacterSet::kAsciiFirst;
    int m_saves = 0;                      // markSaved() calls
    qsizetype m_savedPieces = 0;          // in the file when it was read or saved
    qsizetype m_savedPiecesLeft = 0;      // of those, still in it
    qsizetype m_newPieces = 0;            // in it, but not in the saved file
    qsizetype m_changedCharacters = 0;    // saved pieces whose glyph changed
};

struct AssemblerSource::ReadResult
{
    std::optional<AssemblerSource> source;  // nothing when the input is refused
    QString error;                          // German, when refused
};
