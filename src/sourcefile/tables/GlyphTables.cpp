// SPDX-License-Identifier: MIT
#include "sourcefile/tables/GlyphTables.h"

#include "sourcefile/tables/NumberRewrite.h"

#include <algorithm>
#include <array>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// First code for layouts other than eight-byte custom characters when neither calls nor names give
// one.
constexpr int kAsciiSpace = 32;
// A display's custom characters (eight row bytes) are numbered from 0.
constexpr int kCustomCharacterBytes = 8;

// The code a name ends in: "CHAR_A" and "glyph_7" stand for 'A' and '7'.
std::optional<int> codeOfName(const QString &name)
{
    // The underscore must stand second to last: "CHAR_A" gives 65, "CHAR_AB" and "A" give nothing;
    // the last character must be an ASCII letter or digit.
    const qsizetype underscore = name.lastIndexOf(u'_');
    if (underscore < 0 || underscore != name.size() - 2)
        return std::nullopt;
    const QChar sign = name.back();
    return sign.isLetterOrNumber() && sign.unicode() < 0x80 ? std::optional<int>(sign.unicode()) : std::nullopt;
}

// The codes of the pieces where all of them have one, counted up one by one
// from the first; the first one's where they do not.
std::optional<int> countedCodes(const QList<std::optional<int>> &codes, bool *consecutive)
{
    // Empty input or one piece without a code gives nothing and leaves consecutive untouched;
    // codes 65, 66, 68 give 65 with consecutive false.
    if (codes.isEmpty() || !std::all_of(codes.cbegin(), codes.cend(), [](const auto &code) { return code.has_value(); }))
        return std::nullopt;
    bool inOrder = true;
    for (qsizetype i = 1; i < codes.size(); ++i)
        inOrder = inOrder && *codes[i] == *codes[0] + i;
    if (consecutive)
        *consecutive = inOrder;
    return codes.constFirst();
}

} // namespace

GlyphTables::GlyphTables(const QByteArray &bytes, const QList<GlyphPiece> &pieces, const ByteLayout &layout)
    : m_bytes(bytes), m_pieces(pieces), m_layout(layout)
{
    Q_ASSERT(!pieces.isEmpty());
    m_inFileOrder.resize(pieces.size());
    std::iota(m_inFileOrder.begin(), m_inFileOrder.end(), 0);
    // Pieces may arrive in the order of a pointer table; write() needs them by offset.
    std::sort(m_inFileOrder.begin(), m_inFileOrder.end(), [this](qsizetype a, qsizetype b) {
        return m_pieces[a].places.constFirst().offset < m_pieces[b].places.constFirst().offset;
    });
    m_glyphs.reserve(pieces.size());
    for (const GlyphPiece &piece : pieces) {
        Q_ASSERT(piece.values.size() == layout.bytesPerCharacter());
        m_glyphs.append(layout.decode(reinterpret_cast<const quint8 *>(piece.values.constData())));
    }
    // Only the consecutive flag is kept; the first code used is layout.firstCode as given.
    firstCodeOf(pieces, layout.bytesPerCharacter(), &m_codesInOrder);
    m_unmodified = bytes;
}

int GlyphTables::firstCodeOf(const QList<GlyphPiece> &pieces, int bytesPerGlyph, bool *consecutive)
{
    if (consecutive)
        *consecutive = true;
    QList<std::optional<int>> given;
    QList<std::optional<int>> named;
    for (const GlyphPiece &piece : pieces) {
        given.append(piece.code);
        named.append(codeOfName(piece.name));
    }
    // Codes from macro calls win even when they do not count up; the flag then reports whether
    // they do.
    if (const auto first = countedCodes(given, consecutive))
        return *first;
    bool namesInOrder = false;
    // Names count only when they run on one by one, as CHAR_A, CHAR_B; otherwise the default
    // applies and consecutive stays true.
    if (const auto first = countedCodes(named, &namesInOrder); first && namesInOrder)
        return *first;
    return bytesPerGlyph == kCustomCharacterBytes ? 0 : kAsciiSpace;
}

QByteArray GlyphTables::write() const
{
    QByteArray out;
    qsizetype cursor = 0;
    for (const qsizetype index : m_inFileOrder) {
        const GlyphPiece &piece = m_pieces[index];
        const auto *was = reinterpret_cast<const quint8 *>(piece.values.constData());
        std::array<quint8, ByteLayout::kMaxBytes> now{};
        // The old bytes are passed along with the glyph to encode.
        m_layout.encode(m_glyphs[index], now.data(), was);
        // An unchanged glyph is skipped, so its numbers are copied later as they stand.
        if (std::equal(now.begin(), now.begin() + piece.values.size(), was))
            continue;
        if (out.isEmpty())
            out.reserve(m_bytes.size() + m_bytes.size() / 16);
        // cursor is where the copy of m_bytes has reached; it only moves forward, as the pieces
        // are visited by offset.
        cursor = appendRewritten(out, m_bytes, cursor, piece.places, now.data(), was);
    }
    if (cursor == 0)
        return m_bytes;
    // Everything after the last rewritten piece is copied unchanged.
    out += QByteArrayView(m_bytes).sliced(cursor);
    return out;
}

SetSource::Taken GlyphTables::insertCharacter(qsizetype, const Glyph &, const Taken &)
{
    Q_ASSERT_X(false, "GlyphTables", "the file fixes the number of characters");
    return {};
}

SetSource::Taken GlyphTables::removeCharacter(qsizetype, const Taken &)
{
    Q_ASSERT_X(false, "GlyphTables", "the file fixes the number of characters");
    return {};
}

bool GlyphTables::canInsertOrRemove(QString *reason) const
{
    if (reason)
        *reason = u"Jedes Zeichen steht unter seinem eigenen Namen in der Datei; ihre Anzahl legt die Datei fest."_s;
    return false;
}

QStringList GlyphTables::readingNotes() const
{
    QStringList notes{u"Jedes Zeichen steht unter seinem eigenen Namen in der Datei."_s};
    // The note is added only when the calls' codes do not run on one by one.
    if (!m_codesInOrder)
        notes.append(u"Die Codes in der Datei folgen nicht lückenlos aufeinander; die Zeichen stehen in ihrer Reihenfolge ab Code %1."_s
                         .arg(m_layout.firstCode));
    return notes;
}

QString GlyphTables::skippedLinesSummary(qsizetype count) const
{
    return count == 1 ? u"1 Stelle ist kein Zeichen und bleibt, wie sie ist."_s
                      : u"%1 Stellen sind keine Zeichen und bleiben, wie sie sind."_s.arg(count);
}
