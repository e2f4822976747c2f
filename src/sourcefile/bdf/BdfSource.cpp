// SPDX-License-Identifier: MIT
#include "sourcefile/bdf/BdfSource.h"

#include "sourcefile/bdf/BdfParser.h"
#include "sourcefile/bdf/BoxInCell.h"
#include "sourcefile/bdf/GlyphFaults.h"

#include <QStringBuilder>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kHex = 16;
const QByteArray kByteOrderMark = "\xEF\xBB\xBF";

// Where the display's rows stand in the font's FONTBOUNDINGBOX; a font
// without one so far is taken as this program's.
BdfText::Cell cellOf(const BdfHeader &header)
{
    if (!header.boundingBox)
        return {};
    const BdfBox &box = *header.boundingBox;
    return {box.x, box.y, qMin(box.height, int(Glyph::kEighthRow))};
}

// The bytes with each CR that ends a line alone made an LF, as the other
// forms read such lines, byte for byte in place so that every offset holds
// for the bytes as read; empty where there is no such CR.
QByteArray lineFeedsForLoneCrs(const QByteArray &bytes)
{
    qsizetype cr = bytes.indexOf('\r');
    if (cr < 0)
        return {};
    QByteArray lines;
    for (; cr >= 0; cr = bytes.indexOf('\r', cr + 1)) {
        if (cr + 1 < bytes.size() && bytes[cr + 1] == '\n')
            continue;
        if (lines.isEmpty())
            lines = bytes;
        lines[cr] = '\n';
    }
    return lines;
}

// Why the font has no FONTBOUNDINGBOX it can be read in.
QString noBoundingBox(const BdfHeader &header, const QString &name)
{
    if (header.emptyBoxLine == 0)
        return u"„%1“ ist keine BDF-Schrift: FONTBOUNDINGBOX fehlt."_s.arg(name);
    if (!header.emptyBox)
        return u"„%1“, Zeile %2: die FONTBOUNDINGBOX hat nicht vier Zahlen."_s.arg(name).arg(header.emptyBoxLine);
    return u"„%1“, Zeile %2: die FONTBOUNDINGBOX ist %3 × %4 Punkte groß und hält kein Zeichen."_s.arg(name)
        .arg(header.emptyBoxLine)
        .arg(header.emptyBox->width)
        .arg(header.emptyBox->height);
}

} // namespace

bool BdfSource::isBdf(const QByteArray &bytes)
{
    // A byte-order mark is no part of the font's first line.
    return BdfParser::isBdf(bytes.startsWith(kByteOrderMark) ? QByteArrayView(bytes).sliced(kByteOrderMark.size())
                                                             : QByteArrayView(bytes));
}

BdfSource::ReadResult BdfSource::read(const QByteArray &bytes, int firstCode, int lastCode, const QString &name)
{
    Q_ASSERT(firstCode >= 0 && lastCode >= firstCode);
    if (bytes.contains('\0'))
        return {std::nullopt, u"„%1“ ist keine Textdatei (enthält Nullbytes)."_s.arg(name)};
    if (!isBdf(bytes))
        return {std::nullopt, u"„%1“ ist keine BDF-Schrift: STARTFONT fehlt."_s.arg(name)};
    BdfSource source;
    source.m_bytes = bytes;
    source.m_lines = lineFeedsForLoneCrs(bytes);
    source.m_firstCode = firstCode;
    source.m_glyphs.resize(lastCode - firstCode + 1, Entry());
    source.m_noInsertOrRemove =
        u"In einer BDF-Schrift gehört jedes Zeichen zu seinem Code; es kann nicht eingefügt oder entfernt werden."_s;
    // One cell for reading and writing: the font's FONTBOUNDINGBOX. A glyph
    // that stands before it is judged once the font is read, its rows read
    // again where they stand.
    std::vector<qsizetype> judgedLater;
    const auto take = [&source, &judgedLater](const BdfGlyph &glyph, std::span<const BdfRowBits> rows,
                                              const BdfHeader &before) {
        if (!source.claim(glyph))
            return;
        if (before.boundingBox)
            source.judge(glyph.code - source.m_firstCode, rows, cellOf(before));
        else
            judgedLater.push_back(glyph.code - source.m_firstCode);
    };
    source.m_header = BdfParser::parse(source.lines(), firstCode, lastCode, take);
    const BdfHeader &header = source.m_header;
    if (!header.boundingBox)
        return {std::nullopt, noBoundingBox(header, name)};
    if (header.secondBoxLine > 0) {
        return {std::nullopt, u"„%1“, Zeile %2: zweite FONTBOUNDINGBOX, anders als die in Zeile %3."_s.arg(name)
                                  .arg(header.secondBoxLine)
                                  .arg(header.boundingBoxLine)};
    }
    source.m_cell = cellOf(header);
    for (const qsizetype index : judgedLater) {
        const BdfGlyph &glyph = source.m_glyphs[index].glyph;
        const std::vector<BdfRow> rows = BdfParser::rowsOf(source.lines(), glyph);
        source.judge(index, std::vector<BdfRowBits>(rows.cbegin(), rows.cend()), source.m_cell);
    }
    // The report names the glyphs in the order of the file.
    if (!judgedLater.empty()) {
        std::stable_sort(source.m_skipped.begin(), source.m_skipped.end(),
                         [](const SkippedLine &a, const SkippedLine &b) { return a.lineNumber < b.lineNumber; });
    }
    if (!source.m_lines.isEmpty())
        source.takeLoneCrs();
    source.m_widths = source.m_header.widthLines.isEmpty() ? BdfText::widthLines(source.m_header.ending)
                                                           : source.m_header.widthLines;
    source.m_unmodified = bytes;
    return {std::move(source), {}};
}

// The first glyph of a code is its character; a later one is named in the
// report and left alone.
Q_ALWAYS_INLINE bool BdfSource::claim(const BdfGlyph &read)
{
    Entry &entry = m_glyphs[read.code - m_firstCode];
    if (entry.state != Entry::State::Missing) {
        skip(read, GlyphFaults::title(lines(), read) % u" steht doppelt in der Schrift; es gilt das erste"_s);
        return false;
    }
    entry.glyph = read;
    entry.state = Entry::State::LeftAlone;
    return true;
}

// The glyph claimed for index as its character: read where it is complete
// and fits the cell, left alone and named in the report otherwise.
Q_ALWAYS_INLINE void BdfSource::judge(qsizetype index, std::span<const BdfRowBits> rows, const BdfText::Cell &cell)
{
    Entry &entry = m_glyphs[index];
    const BdfGlyph &read = entry.glyph;
    if (!read.complete()) {
        skip(read, GlyphFaults::incomplete(lines(), read));
        return;
    }
    const BoxInCell placed(cell, read.box);
    if (!placed.fits()) {
        skip(read, GlyphFaults::outsideCell(lines(), read, cell));
        return;
    }
    entry.state = Entry::State::Read;
    entry.asRead = placed.lamps(rows);
    entry.now = entry.asRead;
}

void BdfSource::skip(const BdfGlyph &glyph, const QString &reason) { m_skipped.append({glyph.lineNumber, reason}); }

CharacterSet BdfSource::characters() const
{
    CharacterSet set;
    set.firstCode = m_firstCode;
    // Written in place: appending thousands of glyphs one by one costs more
    // than the rest of the copy.
    set.glyphs.resize(m_glyphs.size(), Glyph());
    std::transform(m_glyphs.cbegin(), m_glyphs.cend(), set.glyphs.begin(), [](const Entry &entry) { return entry.now; });
    return set;
}

SetSource::Taken BdfSource::insertCharacter(qsizetype, const Glyph &, const Taken &)
{
    Q_ASSERT_X(false, "BdfSource", "no insertion in BDF");
    return {};
}

SetSource::Taken BdfSource::removeCharacter(qsizetype, const Taken &)
{
    Q_ASSERT_X(false, "BdfSource", "no removal in BDF");
    return {};
}

// Each bitmap row whose lamps changed, in its own digits and case, the
// bits beyond the glyph's width kept.
void BdfSource::rewriteRows(const BdfGlyph &glyph, const Glyph &now, QList<Edit> &edits) const
{
    const BoxInCell placed(m_cell, glyph.box);
    const std::vector<BdfRow> rows = BdfParser::rowsOf(lines(), glyph);
    // A row whose digits have no letter tells no case: it takes its glyph's,
    // else that of the font's first glyph with letters, capitals where none
    // has any. Looked for only when such a row gains letters.
    const auto letterOf = [this](const std::vector<BdfRow> &among) -> std::optional<bool> {
        for (const BdfRow &row : among) {
            const auto digits = QByteArrayView(m_bytes).sliced(row.start, row.digits);
            if (std::any_of(digits.begin(), digits.end(), [](char c) { return c > '9'; }))
                return row.upper;
        }
        return std::nullopt;
    };
    const auto caseOf = [&](const BdfRow &row) {
        if (const auto own = letterOf({row}))
            return *own;
        if (const auto glyphs = letterOf(rows))
            return *glyphs;
        for (const Entry &entry : m_glyphs) {
            if (entry.state != Entry::State::Read)
                continue;
            if (const auto font = letterOf(BdfParser::rowsOf(lines(), entry.glyph)))
                return *font;
        }
        return true;
    };
    for (int i = 0; i < glyph.box.height; ++i) {
        const BdfRow &row = rows[std::size_t(i)];
        const quint32 value = placed.rowValue(now, i, row);
        if (value == row.value)
            continue;
        QByteArray hex = QByteArray::number(value, kHex).rightJustified(row.digits, '0');
        edits.append({row.start, row.digits, caseOf(row) ? hex.toUpper() : hex});
    }
}

// The user drew over the glyph: it gets the cell as its box, or, where it
// had no box and bitmap to replace, is written anew.
void BdfSource::redraw(const BdfGlyph &glyph, const Glyph &now, int code, QList<Edit> &edits) const
{
    const QByteArray &ending = m_header.ending;
    if (glyph.bbxStart >= 0 && glyph.bitmapStart >= glyph.bbxEnd) {
        edits.append({glyph.bbxStart, glyph.bbxEnd - glyph.bbxStart, BdfText::cellBox(m_cell, ending)});
        QByteArray rows = BdfText::cellRows(now, m_cell, ending);
        // Drawn over, a glyph that lacked its ENDCHAR is one whole glyph.
        if (!glyph.closed)
            rows += "ENDCHAR" + ending;
        edits.append({glyph.bitmapStart, glyph.bitmapEnd - glyph.bitmapStart, rows});
    } else {
        edits.append({glyph.start, glyph.end - glyph.start, BdfText::glyphBlock(now, code, m_cell, m_widths, ending)});
    }
}

// Before the next glyph of the range the font has, or at its end.
qsizetype BdfSource::placeOfMissing(qsizetype index) const
{
    for (qsizetype later = index + 1; later < m_glyphs.size(); ++later) {
        if (m_glyphs[later].state != Entry::State::Missing)
            return m_glyphs[later].glyph.start;
    }
    return m_header.endFont;
}

void BdfSource::addEdits(qsizetype index, QList<Edit> &edits, int &added) const
{
    const Entry &entry = m_glyphs[index];
    if (entry.now == entry.asRead)
        return;
    const int code = m_firstCode + int(index);
    if (entry.state == Entry::State::Missing) {
        if (entry.now.isDark() && !entry.now.usesEighthRow())
            return;
        edits.append({placeOfMissing(index), 0, BdfText::glyphBlock(entry.now, code, m_cell, m_widths, m_header.ending)});
        ++added;
        return;
    }
    const BdfGlyph &glyph = entry.glyph;
    if (entry.state == Entry::State::Read && BoxInCell(m_cell, glyph.box).holds(entry.now))
        rewriteRows(glyph, entry.now, edits);
    else
        redraw(glyph, entry.now, code, edits);
}

QByteArray BdfSource::write() const
{
    QList<Edit> edits;
    int added = 0;
    for (qsizetype index = 0; index < m_glyphs.size(); ++index)
        addEdits(index, edits, added);
    if (edits.isEmpty())
        return m_bytes;
    if (added > 0 && m_header.charsStart >= 0) {
        const QByteArrayView count = QByteArrayView(m_bytes).sliced(m_header.charsStart, m_header.charsLength);
        edits.append({m_header.charsStart, m_header.charsLength, QByteArray::number(count.toInt() + added)});
    }
    return edited(std::move(edits));
}

// The bytes with the edits made, in the order of their places; text
// inserted where another edit starts goes first.
QByteArray BdfSource::edited(QList<Edit> edits) const
{
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.offset < b.offset; });
    qsizetype size = m_bytes.size();
    for (const Edit &edit : edits)
        size += edit.text.size() - edit.length;
    QByteArray out;
    out.reserve(size);
    qsizetype cursor = 0;
    for (const Edit &edit : edits) {
        out += QByteArrayView(m_bytes).sliced(cursor, edit.offset - cursor);
        out += edit.text;
        cursor = edit.offset + edit.length;
    }
    out += QByteArrayView(m_bytes).sliced(cursor);
    return out;
}

// A font with lines that end in a CR alone was read with LFs in their
// place: its new lines end as its first line does, and the width lines
// copied for new glyphs too.
void BdfSource::takeLoneCrs()
{
    const qsizetype lf = m_bytes.indexOf('\n');
    const qsizetype cr = m_bytes.indexOf('\r');
    if (cr < 0 || (lf >= 0 && cr + 1 >= lf))
        return;
    m_header.ending = "\r";
    m_header.widthLines.replace('\n', '\r');
}

QString BdfSource::replacingLoses(qsizetype index) const
{
    const Entry &entry = m_glyphs[index];
    if (entry.state != Entry::State::LeftAlone || entry.now != entry.asRead)
        return {};
    const BdfGlyph &glyph = entry.glyph;
    const QString why = glyph.complete() ? GlyphFaults::outsideCell(lines(), glyph, m_cell)
                                         : GlyphFaults::incomplete(lines(), glyph);
    return why % u". Beim Bearbeiten wird es ganz durch ein Zeichen von %1 × %2 Punkten ersetzt."_s.arg(Glyph::kColumns)
                     .arg(m_cell.rows);
}

bool BdfSource::canInsertOrRemove(QString *reason) const
{
    if (reason)
        *reason = m_noInsertOrRemove.value_or(QString());
    return false;
}

QString BdfSource::skippedLinesSummary(qsizetype count) const
{
    return count == 1 ? u"1 Zeichen der Schrift bleibt, wie es ist."_s
                      : u"%1 Zeichen der Schrift bleiben, wie sie sind."_s.arg(count);
}
