// SPDX-License-Identifier: MIT
#include "sourcefile/AssemblerSource.h"

#include "sourcefile/CodeLine.h"
#include "sourcefile/FileAccess.h"

using namespace Qt::StringLiterals;

namespace {

// The header lines of a set written from scratch, one comment line each.
const QByteArray kNewSetHeader =
    QByteArrayLiteral("; Zeichensatz für 5×7-LED-Punktmatrix, erstellt mit Rasterling\n"
                      "; Je Zeile ein Zeichen: sieben Zeilencodes von oben nach unten, dahinter sein Code\n");

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace

QString AssemblerSource::skippedLinesSummary(qsizetype count) const
{
    return count == 1 ? u"1 DEFB- oder DB-Zeile ist kein Zeichen und bleibt, wie sie ist."_s
                      : u"%1 DEFB- und DB-Zeilen sind keine Zeichen und bleiben, wie sie sind."_s.arg(count);
}

AssemblerSource::ReadResult AssemblerSource::read(const QByteArray &bytes, const QString &name)
{
    // A null byte marks the file as not text, and nothing is read.
    if (bytes.contains('\0'))
        return {std::nullopt, u"„%1“ ist keine Textdatei (enthält Nullbytes)."_s.arg(name)};
    AssemblerSource source;
    // Cleared so that the loop can tell whether any line ending has been seen yet.
    source.m_defaultEnding.clear();
    qsizetype start = 0;
    // Some editors begin UTF-8 files with a byte-order mark; read as part of
    // the first line it would hide that line's character.
    if (bytes.startsWith(kByteOrderMark)) {
        source.m_byteOrderMark = true;
        start = kByteOrderMark.size();
    }
    while (start < bytes.size()) {
        // A line ends at LF, at CR LF, or at a CR alone: old Macintosh files
        // end every line so, and a stray one would hide the line after it.
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        // The last line has no ending of its own and is stored with an empty one.
        if (end == bytes.size()) {
            source.appendLine(bytes.sliced(start), {});
            break;
        }
        // CR LF takes two bytes and LF or CR alone one: for "a\r\nb" the ending "\r\n" starts at 1
        // and the next line at 3.
        const QByteArray ending = bytes.sliced(end, bytes.sliced(end).startsWith("\r\n") ? 2 : 1);
        if (ending == "\r")
            ++source.m_loneCarriageReturns;
        source.appendLine(bytes.sliced(start, end - start), ending);
        // New lines end the way the file's first line does.
        if (source.m_defaultEnding.isEmpty())
            source.m_defaultEnding = ending;
        start = end + ending.size();
    }
    // A file with no line ending at all gets LF for new lines.
    if (source.m_defaultEnding.isEmpty())
        source.m_defaultEnding = "\n";
    // write() adds an ending after the last line only if this is set.
    source.m_finalNewline = !source.m_lines.isEmpty() && !source.m_lines.constLast().ending.isEmpty();
    // Without at least one character line the file is refused.
    if (source.m_characterLines.isEmpty())
        return {std::nullopt, u"„%1“ enthält keine Zeichenzeile (DEFB oder DB mit sieben Werten)."_s.arg(name)};
    source.m_firstCode = source.codeFromComments();
    // The bytes as read, kept beside the parsed lines.
    source.m_unmodified = bytes;
    return {std::move(source), {}};
}

QStringList AssemblerSource::readingNotes() const
{
    QStringList notes;
    if (m_byteOrderMark)
        notes.append(u"Die Datei beginnt mit einer Byte-Order-Mark (UTF-8); sie bleibt beim Speichern erhalten."_s);
    if (m_loneCarriageReturns == 1)
        notes.append(u"1 Zeile endet mit einem einzelnen CR (ohne LF); es gilt als Zeilenende und bleibt beim "
                     "Speichern, wie es ist."_s);
    else if (m_loneCarriageReturns > 1)
        notes.append(u"%1 Zeilen enden mit einem einzelnen CR (ohne LF); jedes gilt als Zeilenende und bleibt beim "
                     "Speichern, wie es ist."_s.arg(m_loneCarriageReturns));
    return notes;
}

AssemblerSource::ReadResult AssemblerSource::readFile(const QString &path)
{
    QString error;
    const std::optional<QByteArray> bytes = FileAccess::readBytes(path, &error);
    if (!bytes)
        return {std::nullopt, error};
    return read(*bytes, FileAccess::displayName(path));
}

AssemblerSource AssemblerSource::fromCharacterSet(const CharacterSet &set)
{
    AssemblerSource source;
    // Splitting at the header's final newline leaves an empty last piece, which the check skips.
    for (const QByteArray &line : kNewSetHeader.split('\n')) {
        if (!line.isEmpty())
            source.appendLine(line, "\n");
    }
    for (qsizetype index = 0; index < set.glyphs.size(); ++index)
        source.appendLine(CodeLine::body(set.glyphs[index]) + ';' + QByteArray::number(set.code(index)), "\n");
    source.m_firstCode = set.firstCode;
    // The set's starting text is what write() gives for it.
    source.m_unmodified = source.write();
    return source;
}

void AssemblerSource::appendLine(const QByteArray &body, const QByteArray &ending)
{
    LineScan scan = SourceFile::scanLine(body);
    if (scan.skipReason)
        m_skipped.append({int(m_lines.size() + 1), *scan.skipReason});
    // The index is taken before the append, so it is the new line's position.
    if (scan.character)
        m_characterLines.append(m_lines.size());
    m_lines.append({body, ending, std::move(scan.character)});
}

void AssemblerSource::reindex()
{
    m_characterLines.clear();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].character)
            m_characterLines.append(i);
    }
}

int AssemblerSource::codeFromComments() const
{
    // The comment number of the character line at that index, if it has one.
    const auto numberOf = [this](qsizetype index) { return m_lines[m_characterLines[index]].character->commentNumber; };
    const std::optional<int> first = numberOf(0);
    if (!first)
        return CharacterSet::kAsciiFirst;
    // One number alone could mean anything; a count that goes on is a code.
    if (characterCount() > 1 && numberOf(1) != *first + 1)
        return CharacterSet::kAsciiFirst;
    return *first;
}

Glyph AssemblerSource::character(qsizetype index) const
{
    return m_lines[m_characterLines[index]].character->glyph;
}

CharacterSet AssemblerSource::characters() const
{
    CharacterSet set;
    set.firstCode = m_firstCode;
    set.glyphs.reserve(characterCount());
    for (const qsizetype line : m_characterLines)
        set.glyphs.append(m_lines[line].character->glyph);
    return set;
}

void AssemblerSource::setCharacter(qsizetype index, const Glyph &glyph)
{
    m_lines[m_characterLines[index]].character->glyph = glyph;
}

void AssemblerSource::insertCharacter(qsizetype index, const Glyph &glyph, Step step)
{
    Q_ASSERT(index >= 0 && index <= characterCount());
    // Undoing a removal gives back the line taken last, with its label and comment.
    if (step == Step::Undo && !m_removed.isEmpty())
        return giveBack(m_removed, index, glyph);
    // Redoing an insertion puts back the line that the undo took.
    if (step == Step::Redo && !m_undoneInsertions.isEmpty())
        return giveBack(m_undoneInsertions, index, glyph);
    // A new edit: the insertions undone before can no longer be redone.
    m_undoneInsertions.clear();
    QByteArray body;
    QByteArray ending = m_defaultEnding;
    qsizetype at = m_lines.size();
    // With no character line the new one goes at the end in plain form.
    if (m_characterLines.isEmpty()) {
        body = CodeLine::body(glyph);
    } else {
        // The new line copies the form and ending of the character line before it, or of the first
        // one when inserting at 0; it goes before that line at 0 and after it otherwise.
        const qsizetype neighbour = m_characterLines[index == 0 ? 0 : index - 1];
        const SourceLine &model = m_lines[neighbour];
        body = SourceFile::bodyInFormOf(model, glyph);
        // A last line has an empty ending, so the default ending stays.
        if (!model.ending.isEmpty())
            ending = model.ending;
        at = index == 0 ? neighbour : neighbour + 1;
    }
    SourceLine line{body, ending, SourceFile::scanLine(body).character};
    Q_ASSERT(line.character);
    m_lines.insert(at, std::move(line));
    // Every position after the insert moved, so the character index is rebuilt.
    reindex();
}

void AssemblerSource::removeCharacter(qsizetype index, Step step)
{
    if (step == Step::Edit)
        m_undoneInsertions.clear();
    (step == Step::Undo ? m_undoneInsertions : m_removed).append(takeLine(index));
}

AssemblerSource::TakenLine AssemblerSource::takeLine(qsizetype index)
{
    const qsizetype position = m_characterLines[index];
    TakenLine taken{position, m_lines[position], false};
    // A line with a label or comment stays as that text alone, without a character, so that
    // neither is lost.
    if (const std::optional<QByteArray> kept = SourceFile::labelAndCommentOf(taken.line)) {
        m_lines[position] = {*kept, taken.line.ending, std::nullopt};
        taken.keptLabelOrComment = true;
    } else {
        m_lines.removeAt(position);
    }
    reindex();
    return taken;
}

void AssemblerSource::giveBack(QList<TakenLine> &taken, qsizetype index, const Glyph &glyph)
{
    // Last in, first out, so the line given back is the one taken last.
    TakenLine last = taken.takeLast();
    // A kept line replaces the stripped one in place; a line taken whole is inserted back.
    if (last.keptLabelOrComment)
        m_lines[last.position] = std::move(last.line);
    else
        m_lines.insert(last.position, std::move(last.line));
    // The line gets the glyph passed in, not the one it held when taken.
    m_lines[last.position].character->glyph = glyph;
    reindex();
    // The line given back must be the character at the index asked for.
    Q_ASSERT(m_characterLines.value(index, -1) == last.position);
}

QByteArray AssemblerSource::write() const
{
    // A byte-order mark read from the file is written back.
    QByteArray bytes = m_byteOrderMark ? kByteOrderMark : QByteArray();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const SourceLine &line = m_lines[i];
        bytes += SourceFile::currentBody(line);
        // A file read without an ending after its last line is written the same way.
        if (i == m_lines.size() - 1 && !m_finalNewline)
            break;
        // Only a line that was last when read has no ending of its own.
        bytes += line.ending.isEmpty() ? m_defaultEnding : line.ending;
    }
    return bytes;
}
