// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "charset/CharacterSet.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/tables/FoundTables.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

// A font kept as a table of byte values in a C or assembler source, read in
// a chosen layout, as a document: the file's bytes as read, once, and the
// edits made since. Everything else in the file (other tables, code,
// comments, header bytes) is never touched.
//
// write() gives the file back with only the numbers whose value changed
// rewritten, each in the radix, letter case and width it was written in;
// an unchanged set writes back byte for byte. A new character is written
// in the form of its neighbour (numbers, separators, braces, directives;
// comments are not copied). A two-dimensional C array keeps the number in
// its first brackets right; a flat one grows and shrinks by whole
// characters, with its size in brackets too. Where the table's shape does
// not allow inserting and removing, canInsertOrRemove() says why.
//
// A removal hands over the character's text, and giving it back puts it
// back byte for byte; an insertion undone and done again writes the very
// text it wrote first.
class TableSource final : public SetSource
{
public:
    struct ReadResult;

    // The characters of tables.table(table) in layout. Refused when the
    // table holds no whole character in that layout; name stands for the
    // input in the message.
    static ReadResult read(const FoundTables &tables, qsizetype table, const ByteLayout &layout,
                           const QString &name = QStringLiteral("Eingabe"));

    qsizetype characterCount() const override { return m_count; }
    Glyph character(qsizetype index) const;
    // The glyphs from the table, from the layout's first code on.
    CharacterSet characters() const override;
    // What is left alone: header bytes, numbers after the last whole
    // character, the file's other tables.
    const QList<SkippedLine> &skippedLines() const override { return m_skipped; }
    // Where the header's fields or the codes the file names disagree with
    // how the table is read.
    QStringList readingNotes() const override { return m_notes; }

    // Where the table's shape fixes the number of characters, reason says
    // why, in German.
    bool canInsertOrRemove(QString *reason = nullptr) const override;

    void setCharacter(qsizetype index, const Glyph &glyph) override;
    // Only where canInsertOrRemove(); index from 0 to characterCount().
    // With what removing this character took, its text as it was then.
    Taken insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken = {}) override;
    // Only where canInsertOrRemove() and more than one character is left.
    Taken removeCharacter(qsizetype index, const Taken &taken = {}) override;

    QByteArray write() const override;
    std::optional<TableLayout> tableLayout() const override;

private:
    QString skippedLinesSummary(qsizetype count) const override;

    // A character that was not in the file: its text and its numbers'
    // places in it.
    struct Added
    {
        QByteArray head;       // from its first number to the end of its last
        QByteArray separator;  // before the next character, when one follows
        QList<NumberPlace> places;
        std::array<quint8, ByteLayout::kMaxBytes> values{};
        Glyph glyph;
    };
    // Characters in order: an item >= 0 is the character of that index as
    // read, an item < 0 the added one at -1 - item. A run is count items
    // from first on; an added character is a run of its own.
    struct Run
    {
        qint32 first = 0;
        qint32 count = 0;
    };
    // A character taken out: its item, and an added character's text when
    // it was the newest, whose place in m_added is free again meanwhile.
    struct TakenItem
    {
        qint32 item = 0;
        std::optional<Added> added;
    };

    TableSource() = default;

    qsizetype numberIndex(qint32 original) const { return m_layout.characterStart(original); }
    Glyph readGlyph(qint32 original) const;
    Glyph glyphOf(qint32 item) const;
    qint32 itemAt(qsizetype index) const;
    qsizetype splitAt(qsizetype index);
    void mergeAt(qsizetype run);
    void insertItem(qsizetype index, qint32 item);
    qint32 takeItem(qsizetype index);

    qsizetype headStart(qint32 original) const;
    qsizetype headEnd(qint32 original) const;
    QByteArray separatorAfter(qint32 item) const;
    void appendOriginals(QByteArray &out, qint32 first, qint32 count) const;
    void appendPrefix(QByteArray &out) const;
    Added addedLike(qint32 model, const Glyph &glyph) const;
    void findLimits();
    qsizetype noteWhatTheFileSays(const FoundTables &tables, qsizetype table, qsizetype whole);

    ByteTable m_table;
    ByteLayout m_layout;
    int m_bytesPerCharacter = 0;
    qint32 m_originalCount = 0;
    qsizetype m_count = 0;
    QList<Run> m_runs;
    QMap<qint32, Glyph> m_changed;  // characters as read, edited
    QList<Added> m_added;
    QByteArray m_appendSeparator;
    // The number in a C array's first brackets, and how much it grows with
    // each character.
    struct SizeInBrackets
    {
        int value = 0;
        NumberForm form;
        qsizetype length = 0;
        int step = 0;
    };
    std::optional<SizeInBrackets> m_size;
    QList<SkippedLine> m_skipped;
    QStringList m_notes;
    std::optional<QString> m_noInsertOrRemove;
};

struct TableSource::ReadResult
{
    std::optional<TableSource> source;  // nothing when refused
    QString error;                      // German, when refused
};
