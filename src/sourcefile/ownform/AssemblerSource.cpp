// SPDX-License-Identifier: MIT
#include "sourcefile/ownform/AssemblerSource.h"

#include "sourcefile/ownform/CodeLine.h"
#include "fileio/LargePages.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kNewSetHeader =
    QByteArrayLiteral("; Zeichensatz für 5×7-LED-Punktmatrix, erstellt mit Rasterling\n"
                      "; Je Zeile ein Zeichen: sieben Zeilencodes von oben nach unten, dahinter sein Code\n");

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
// "DB 0,0,0,0,0,0,0" and its line ending.
constexpr qsizetype kShortestCharacterLine = 17;
// From this size of file on, the two lists of lines are kept in large pages.
// The last large page of each may stay partly unused: up to 2 MiB each, half
// the file at this size, and less the larger the file.
constexpr qsizetype kLargePagesFrom = 8 * 1024 * 1024;

// Asked of every character line by write(): one comparison of the glyphs'
// eight bytes, where Glyph's own == calls memcmp for the rows.
bool differs(const Glyph &one, const Glyph &other)
{
    static_assert(std::has_unique_object_representations_v<Glyph>, "a glyph is its bytes");
    return std::memcmp(&one, &other, sizeof(Glyph)) != 0;
}

// One line of a file as read: its body, where that starts, its ending.
struct Line
{
    QByteArrayView body;
    qsizetype start = 0;
    qsizetype endingLength = 0;
    char endingFirst = 0;  // '\n' or '\r', or 0 for a last line without one
};

// Calls visit(line, lineNumber) for each line of bytes from position from,
// or for the first lines of them. A line ends at LF, at CR LF, or at a CR
// alone: old Macintosh files end every line so, and a stray one would hide
// the line after it. The next LF and the next CR are each looked for once,
// with memchr rather than byte by byte; for a few lines a CR only up to the
// LF, not through the rest of the file.
template<typename Visit>
void forEachLine(QByteArrayView bytes, qsizetype from, Visit visit, qint32 lines = -1)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    // Where the next c is from position at on, before position before.
    const auto next = [data](qsizetype at, qsizetype before, char c) {
        const void *found = std::memchr(data + at, c, std::size_t(before - at));
        return found ? qsizetype(static_cast<const char *>(found) - data) : before;
    };
    qsizetype lineFeed = -1;
    qsizetype carriageReturn = -1;
    qint32 lineNumber = 0;
    while (from < size && lineNumber != lines) {
        // A blank line is a line of its own: no call for it.
        if (lineFeed < from)
            lineFeed = data[from] == '\n' ? from : next(from, size, '\n');
        if (carriageReturn < from && lineFeed > from)
            carriageReturn = next(from, lines < 0 ? size : lineFeed, '\r');
        const qsizetype end = lineFeed == from ? from : std::min(lineFeed, carriageReturn);
        Line line{QByteArrayView(data + from, end - from), from, 0, 0};
        if (end < size) {
            line.endingFirst = data[end];
            line.endingLength = data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1;
        }
        visit(line, ++lineNumber);
        from = end + line.endingLength;
    }
}

} // namespace

QString AssemblerSource::skippedLinesSummary(qsizetype count) const
{
    return count == 1 ? u"1 DEFB- oder DB-Zeile ist kein Zeichen und bleibt, wie sie ist."_s
                      : u"%1 DEFB- und DB-Zeilen sind keine Zeichen und bleiben, wie sie sind."_s.arg(count);
}

AssemblerSource::ReadResult AssemblerSource::read(const QByteArray &bytes, const QString &name)
{
    if (bytes.contains('\0'))
        return {std::nullopt, u"„%1“ ist keine Textdatei (enthält Nullbytes)."_s.arg(name)};
    AssemblerSource source;
    source.m_bytes = bytes;
    if (!source.cut())
        return {std::nullopt, u"„%1“ enthält keine Zeichenzeile (DEFB oder DB mit sieben Werten)."_s.arg(name)};
    source.m_firstCode = source.codeFromComments();
    return {std::move(source), {}};
}

bool AssemblerSource::cut()
{
    // Some editors begin UTF-8 files with a byte-order mark; read as part of
    // the first line it would hide that line's character.
    m_byteOrderMark = m_bytes.startsWith(kByteOrderMark);
    const qsizetype from = m_byteOrderMark ? kByteOrderMark.size() : 0;
    // Room for as many character lines as the bytes can hold, each with a
    // run of other lines before it: the lists never grow, so no piece is
    // copied and no page is touched twice. Room not used is never touched
    // and takes no memory.
    const qsizetype mostCharacters = (m_bytes.size() - from) / kShortestCharacterLine + 1;
    m_characterPieces.reserve(mostCharacters);
    m_pieces.reserve(2 * mostCharacters + 1);
    if (m_bytes.size() >= kLargePagesFrom) {
        LargePages::prefer(m_characterPieces.data(), m_characterPieces.capacity() * sizeof(qint32));
        LargePages::prefer(m_pieces.data(), m_pieces.capacity() * sizeof(Piece));
    }
    qsizetype textStart = from;
    bool endingSeen = false;
    m_finalNewline = false;
    const auto appendText = [this, &textStart](qsizetype end) {
        if (end > textStart)
            m_pieces.push_back(
                {qint32(textStart), qint32(end - textStart), {}, {}, {}, Kind::Text, Ending::None, false, true});
    };
    forEachLine(m_bytes, from, [&](const Line &line, qint32 lineNumber) {
        const Ending ending = line.endingLength == 2 ? Ending::CarriageReturnLineFeed
            : line.endingFirst == '\n'              ? Ending::LineFeed
            : line.endingFirst == '\r'              ? Ending::CarriageReturn
                                                    : Ending::None;
        if (ending == Ending::CarriageReturn)
            ++m_loneCarriageReturns;
        // New lines end the way the file's first line does.
        if (!endingSeen && ending != Ending::None) {
            m_defaultEnding = ending;
            endingSeen = true;
        }
        m_finalNewline = ending != Ending::None;
        const LineClass scan = line.body.isEmpty() ? LineClass() : SourceFile::classifyLine(line.body);
        if (scan.kind == LineClass::Kind::Skipped)
            m_skipped.append({lineNumber, qint32(line.start)});
        if (scan.kind != LineClass::Kind::Character)
            return;
        appendText(line.start);
        const Glyph written = scan.written;
        m_characterPieces.push_back(qint32(m_pieces.size()));
        m_pieces.push_back({qint32(line.start), qint32(line.body.size()), written, written, written, Kind::Character,
                            ending, false, true});
        textStart = line.start + line.body.size() + line.endingLength;
    });
    appendText(m_bytes.size());
    markSaved(ByteRuns(m_bytes));
    return !m_characterPieces.empty();
}

QByteArrayView AssemblerSource::bodyOf(const Piece &piece) const
{
    return QByteArrayView(piece.added ? m_added : m_bytes).sliced(piece.start, piece.length);
}

SourceLine AssemblerSource::lineOf(const Piece &piece) const
{
    SourceLine line{bodyOf(piece).toByteArray(), endingBytes(piece.ending).toByteArray(), std::nullopt};
    if (piece.kind == Kind::Character) {
        line.character = SourceFile::scanLine(line.body).character;
        Q_ASSERT(line.character && line.character->written == piece.written);
        line.character->glyph = piece.glyph;
    }
    return line;
}

QByteArrayView AssemblerSource::endingBytes(Ending ending)
{
    switch (ending) {
    case Ending::None:
        return {};
    case Ending::LineFeed:
        return "\n";
    case Ending::CarriageReturnLineFeed:
        return "\r\n";
    case Ending::CarriageReturn:
        return "\r";
    }
    return {};
}

AssemblerSource::Piece AssemblerSource::addedPiece(Kind kind, QByteArrayView body, Ending ending, const Glyph &glyph)
{
    Piece piece{qint32(m_added.size()), qint32(body.size()), glyph, glyph, glyph, kind, ending, true, false};
    m_added += body;
    if (kind == Kind::Character) {
        const LineScan scan = SourceFile::scanLine(body);
        Q_ASSERT(scan.character);
        piece.written = scan.character->written;
    }
    return piece;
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

SetSource::SkippedLine AssemblerSource::skippedLine(qsizetype index) const
{
    const Skipped &skipped = m_skipped.at(index);
    QByteArrayView body = QByteArrayView(m_bytes).sliced(skipped.start);
    forEachLine(body, 0, [&body](const Line &line, qint32) { body = line.body; }, 1);
    return {skipped.lineNumber, SourceFile::skipReason(body)};
}

const QList<SetSource::SkippedLine> &AssemblerSource::skippedLines() const
{
    if (!m_allSkipped) {
        QList<SkippedLine> lines;
        lines.reserve(skippedCount());
        for (qsizetype index = 0; index < skippedCount(); ++index)
            lines.append(skippedLine(index));
        m_allSkipped = lines;
    }
    return *m_allSkipped;
}

AssemblerSource AssemblerSource::fromCharacterSet(const CharacterSet &set)
{
    AssemblerSource source;
    source.m_bytes = kNewSetHeader;
    for (qsizetype index = 0; index < set.glyphs.size(); ++index)
        source.m_bytes += CodeLine::lineOfCode(set.glyphs[index], set.code(index)) + '\n';
    source.cut();
    source.m_firstCode = set.firstCode;
    return source;
}

int AssemblerSource::codeFromComments() const
{
    const auto numberOf = [this](qsizetype index) {
        return lineOf(m_pieces[m_characterPieces[index]]).character->commentNumber;
    };
    const std::optional<int> first = numberOf(0);
    if (!first)
        return CharacterSet::kAsciiFirst;
    // One number alone could mean anything; a count that goes on is a code.
    if (characterCount() > 1 && numberOf(1) != *first + 1)
        return CharacterSet::kAsciiFirst;
    return *first;
}

Glyph AssemblerSource::character(qsizetype index) const { return m_pieces[m_characterPieces[index]].glyph; }

CharacterSet AssemblerSource::characters() const
{
    CharacterSet set;
    set.firstCode = m_firstCode;
    // Written in place rather than appended: this is part of every opening.
    set.glyphs.resize(characterCount());
    Glyph *glyph = set.glyphs.data();
    for (const qint32 piece : m_characterPieces)
        *glyph++ = m_pieces[piece].glyph;
    return set;
}

void AssemblerSource::count(const Piece &piece, int sign)
{
    if (!piece.inSaved) {
        m_newPieces += sign;
        return;
    }
    m_savedPiecesLeft += sign;
    if (piece.kind == Kind::Character && piece.glyph != piece.saved)
        m_changedCharacters += sign;
}

void AssemblerSource::setGlyph(Piece &piece, const Glyph &glyph)
{
    count(piece, -1);
    piece.glyph = glyph;
    count(piece, +1);
}

void AssemblerSource::setCharacter(qsizetype index, const Glyph &glyph)
{
    setGlyph(m_pieces[m_characterPieces[index]], glyph);
}

void AssemblerSource::insertPiece(qsizetype index, qsizetype at, Piece piece)
{
    count(piece, +1);
    m_pieces.insert(m_pieces.begin() + at, piece);
    // The characters from index on come after it.
    for (std::size_t i = std::size_t(index); i < m_characterPieces.size(); ++i)
        ++m_characterPieces[i];
    m_characterPieces.insert(m_characterPieces.begin() + index, qint32(at));
}

SetSource::Taken AssemblerSource::insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken)
{
    Q_ASSERT(index >= 0 && index <= characterCount());
    if (const auto *line = std::any_cast<TakenLine>(&taken))
        return giveBack(*line, index, glyph);
    QByteArray body;
    Ending ending = m_defaultEnding;
    qsizetype at = qsizetype(m_pieces.size());
    if (m_characterPieces.empty()) {
        body = CodeLine::body(glyph);
    } else {
        const qsizetype neighbour = m_characterPieces[index == 0 ? 0 : index - 1];
        const Piece &model = m_pieces[neighbour];
        body = SourceFile::bodyInFormOf(lineOf(model), glyph, m_firstCode + int(index == 0 ? 0 : index - 1),
                                        m_firstCode + int(index));
        if (model.ending != Ending::None)
            ending = model.ending;
        at = index == 0 ? neighbour : neighbour + 1;
    }
    insertPiece(index, at, addedPiece(Kind::Character, body, ending, glyph));
    return {};
}

SetSource::Taken AssemblerSource::removeCharacter(qsizetype index, const Taken &taken)
{
    // The very piece the removal left before, so that the counts of
    // isModified() see the line that was saved rather than a new one.
    std::optional<Piece> left;
    if (const auto *kept = std::any_cast<LeftInPlace>(&taken))
        left = cameBack(kept->piece, kept->saves);
    return takeLine(index, left);
}

AssemblerSource::TakenLine AssemblerSource::takeLine(qsizetype index, std::optional<Piece> left)
{
    const qsizetype position = m_characterPieces[index];
    TakenLine taken{position, m_pieces[position], false, m_saves};
    count(taken.piece, -1);
    m_characterPieces.erase(m_characterPieces.begin() + index);
    // A line this program added holds nothing of the user's: its count comment goes with it.
    if (!left && !taken.piece.added) {
        if (const std::optional<QByteArray> kept = SourceFile::labelAndCommentOf(lineOf(taken.piece)))
            left = addedPiece(Kind::Kept, *kept, taken.piece.ending, {});
    }
    if (left) {
        m_pieces[position] = *left;
        count(*left, +1);
        taken.keptLabelOrComment = true;
    } else {
        m_pieces.erase(m_pieces.begin() + position);
        for (std::size_t i = std::size_t(index); i < m_characterPieces.size(); ++i)
            --m_characterPieces[i];
    }
    return taken;
}

SetSource::Taken AssemblerSource::giveBack(const TakenLine &taken, qsizetype index, const Glyph &glyph)
{
    const Piece piece = cameBack(taken.piece, taken.saves);
    Taken left;
    if (taken.keptLabelOrComment) {
        Piece &place = m_pieces[taken.position];
        left = LeftInPlace{place, m_saves};
        count(place, -1);
        place = piece;
        count(piece, +1);
        m_characterPieces.insert(m_characterPieces.begin() + index, qint32(taken.position));
    } else {
        insertPiece(index, taken.position, piece);
    }
    setGlyph(m_pieces[taken.position], glyph);
    Q_ASSERT(index == 0 || m_characterPieces[index - 1] < taken.position);
    Q_ASSERT(index + 1 == characterCount() || m_characterPieces[index + 1] > taken.position);
    return left;
}

AssemblerSource::Piece AssemblerSource::cameBack(Piece piece, int saves) const
{
    if (saves != m_saves)
        piece.inSaved = false;
    return piece;
}

ByteRuns AssemblerSource::writeRuns() const
{
    ByteRuns bytes;
    if (m_byteOrderMark)
        bytes.append(kByteOrderMark);
    // The lines as read follow each other in m_bytes, endings included: a
    // run of them is shared from there at once rather than line by line, so
    // that a save after one change writes the file from the bytes as read
    // and the line that changed, with no copy of the file made first.
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    const auto shareRun = [&] {
        bytes.appendShared(m_bytes, runStart, runEnd - runStart);
        runStart = runEnd;
    };
    const auto copyAsRead = [&](qsizetype start, qsizetype length) {
        if (start != runEnd) {
            shareRun();
            runStart = runEnd = start;
        }
        runEnd += length;
    };
    const auto append = [&](QByteArrayView other) {
        shareRun();
        bytes.append(other);
    };
    const qsizetype last = qsizetype(m_pieces.size()) - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const Piece &piece = m_pieces[std::size_t(i)];
        const bool ends = piece.kind != Kind::Text && (i != last || m_finalNewline);
        // Only a line that was last when read has no ending of its own; a
        // line as read has it right after its body in m_bytes.
        const bool ownEnding = !piece.added && piece.ending != Ending::None;
        const qsizetype ownEndingLength = piece.ending == Ending::CarriageReturnLineFeed ? 2 : 1;
        Q_ASSERT(!ownEnding
                 || QByteArrayView(m_bytes).sliced(piece.start + piece.length, ownEndingLength)
                     == endingBytes(piece.ending));
        if (piece.kind == Kind::Character && differs(piece.glyph, piece.written)) {
            append(SourceFile::currentBody(lineOf(piece)));
        } else if (piece.added) {
            append(bodyOf(piece));
        } else {
            // Most lines: as read, their ending joining the same run below.
            copyAsRead(piece.start, piece.length);
        }
        if (!ends)
            continue;
        if (ownEnding)
            copyAsRead(piece.start + piece.length, ownEndingLength);
        else
            append(endingBytes(piece.ending == Ending::None ? m_defaultEnding : piece.ending));
    }
    shareRun();
    return bytes;
}

bool AssemblerSource::isModified() const
{
    return m_newPieces > 0 || m_savedPiecesLeft != m_savedPieces || m_changedCharacters > 0;
}

void AssemblerSource::markSaved(const ByteRuns &)
{
    for (Piece &piece : m_pieces) {
        piece.inSaved = true;
        piece.saved = piece.glyph;
    }
    // What the undo history holds out of the file was no part of what was
    // saved: cameBack() tells by this count.
    ++m_saves;
    m_savedPieces = m_savedPiecesLeft = qsizetype(m_pieces.size());
    m_newPieces = m_changedCharacters = 0;
}
