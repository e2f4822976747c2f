// SPDX-License-Identifier: MIT
#include "sourcefile/tables/PackedSource.h"

#include "sourcefile/notation/Lexing.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/RecordRewrite.h"

#include <QStringBuilder>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;
using namespace PackedFontScan;

namespace {

// Cell rows are numbered 1 to kCellRows and columns 1 to the glyph's width; boxes outside that
// range are read only as far as they overlap it.
constexpr int kCellRows = Glyph::kEighthRow;
constexpr int kBitsPerByte = 8;
// Pixels run MSB first: pixel 0 is bit 0x80 of byte 0 and pixel 8 is bit 0x80 of byte 1.
constexpr quint8 kFirstPixelBit = 0x80;
// Pairs of numbers looked at for the separator an added number follows.
constexpr qsizetype kSeparatorLooks = 16;

// A glyph's pixel box: xOffset and yOffset as the record gives them.
struct Box
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width == 0 || height == 0; }
    // The cell row of the box's top is kRowAtBaseline plus yOffset, so a yOffset of -3 puts the
    // top three rows above kRowAtBaseline. An empty box gives a bottomRow one above its topRow.
    int topRow() const { return PackedSource::kRowAtBaseline + y; }
    int bottomRow() const { return topRow() + height - 1; }
    // The character's width: the box's right edge, counted from column 1.
    int rightEdge() const { return x + width; }
    friend bool operator==(const Box &, const Box &) = default;
};

// The record's fields become the box as they stand, so a negative offset stays negative here.
Box boxOf(const GlyphRecord &record)
{
    return {record.value(XOffset), record.value(YOffset), record.value(Width), record.value(Height)};
}

// Whether the box stands inside the cell of 5 × 8; an empty one only needs
// its width to.
bool fitsCell(const Box &box)
{
    // The right edge is compared with the column count, so x 1 with width 4 fits five columns and
    // x 1 with width 5 does not.
    if (box.x < 0 || box.rightEdge() > Glyph::kColumns)
        return false;
    return box.isEmpty() || (box.topRow() >= 1 && box.bottomRow() <= kCellRows);
}

// The index counts pixels row by row across the box, so row r, column c of a box w wide is bit r *
// w + c, and rows are not padded to whole bytes.
bool pixel(QByteArrayView bits, int index)
{
    return (quint8(bits[index / kBitsPerByte]) & (kFirstPixelBit >> (index % kBitsPerByte))) != 0;
}

// Only the one bit changes, so the other pixels and padding bits in the same byte stay as they
// were.
void setPixel(QByteArray &bits, int index, bool on)
{
    const auto bit = quint8(kFirstPixelBit >> (index % kBitsPerByte));
    char &byte = bits[index / kBitsPerByte];
    byte = char(on ? quint8(byte) | bit : quint8(byte) & ~bit);
}

// The glyph as the cell shows it; of one that does not fit, what falls inside.
Glyph decode(const Box &box, QByteArrayView bits)
{
    // The width comes from the right edge clamped to 0..kColumns, so a box with x -1 and width 3
    // gives a glyph two columns wide.
    Glyph glyph = Glyph().withWidth(std::clamp(box.rightEdge(), 0, Glyph::kColumns));
    for (int row = 0; row < box.height; ++row) {
        for (int column = 0; column < box.width; ++column) {
            const int cellRow = box.topRow() + row;
            const int cellColumn = 1 + box.x + column;
            // Pixels that land above row 1, below the last cell row, or right of the glyph's width
            // are dropped, so a box that does not fit decodes to its visible part.
            if (pixel(bits, row * box.width + column) && cellRow >= 1 && cellRow <= kCellRows && cellColumn >= 1
                && cellColumn <= glyph.width())
                glyph.setLit(cellRow, cellColumn, true);
        }
    }
    return glyph;
}

// A glyph written anew: its box and pixels.
struct Packed
{
    Box box;
    QByteArray bits;
};

// The box of an edited glyph: the one read, grown to every lit lamp, from
// its left edge to the glyph's width; a box that had no pixels becomes the
// lamps' rows. Bits past the last pixel are kept where the box stays.
Packed encode(const Glyph &glyph, const Box &was, QByteArrayView wasBits)
{
    // leftmost starts at the width and top past the last row, so a glyph with no lit lamp leaves
    // bottom at 0; the branches below test for that.
    int leftmost = glyph.width();
    int top = kCellRows + 1;
    int bottom = 0;
    for (int row = 1; row <= kCellRows; ++row) {
        for (int column = 1; column <= glyph.width(); ++column) {
            if (glyph.lit(row, column)) {
                leftmost = std::min(leftmost, column - 1);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    Packed packed;
    Box &box = packed.box;
    // The box runs from the leftmost of the old x, the first lit column and the width to the
    // glyph's right edge. With width 5, old x 1 and lamps from column 2 on, x is 1 and the width
    // is 4.
    box.x = std::min({was.x, leftmost, glyph.width()});
    box.width = glyph.width() - box.x;
    // Rows are only ever added. A box that had pixels keeps its rows, and an empty box with
    // nothing lit keeps its old empty rows, so height stays 0.
    if (!was.isEmpty()) {
        top = std::min(top, was.topRow());
        bottom = std::max(bottom, was.bottomRow());
    } else if (bottom == 0) {
        top = was.topRow();
        bottom = was.bottomRow();
    }
    box.y = top - PackedSource::kRowAtBaseline;
    box.height = bottom - top + 1;
    // Only an unchanged box reuses the old bytes, which keeps the padding bits after the last
    // pixel; any other box starts from zeros of the size bytesFor gives.
    packed.bits = box == was ? wasBits.toByteArray()
                             : QByteArray(GlyphRecord::bytesFor(box.width, box.height), '\0');
    for (int row = 0; row < box.height; ++row) {
        for (int column = 0; column < box.width; ++column)
            setPixel(packed.bits, row * box.width + column, glyph.lit(box.topRow() + row, 1 + box.x + column));
    }
    return packed;
}

// One piece of text replaced: [from, to) by text.
struct Edit
{
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray text;
};

// The minus is written outside the number's form, so -3 in hex becomes "-0x3" when formatNumber
// writes 3 as "0x3".
QByteArray signedNumber(int value, const NumberForm &form)
{
    return value < 0 ? '-' + SourceFile::formatNumber(-value, form) : SourceFile::formatNumber(value, form);
}

// Edits are sorted by their start and copied in between; this relies on them not overlapping,
// since each copy starts at the previous edit's end.
QByteArray applied(const QByteArray &bytes, QList<Edit> edits)
{
    if (edits.isEmpty())
        return bytes;
    // A stable sort keeps an insertion and a replacement at the same start in the order they were
    // added.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.from < b.from; });
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    qsizetype cursor = 0;
    for (const Edit &edit : edits) {
        out += QByteArrayView(bytes).sliced(cursor, edit.from - cursor);
        out += edit.text;
        cursor = edit.to;
    }
    out += QByteArrayView(bytes).sliced(cursor);
    return out;
}

// What stands between two numbers of the array on one line (", " or ","),
// for a number added to it: the first such pair tells.
QByteArray separatorOf(const QByteArray &bytes, const ByteTable &table)
{
    // Only the first kSeparatorLooks numbers are looked at; a pair with a newline or a comment
    // between them is skipped, and ", " is used when no pair qualifies.
    const QList<NumberPlace> places = table.places(0, std::min(table.size(), kSeparatorLooks));
    for (qsizetype i = 1; i < places.size(); ++i) {
        const qsizetype from = places[i - 1].literalEnd();
        const QByteArrayView between = QByteArrayView(bytes).sliced(from, places[i].offset - from);
        const bool plain =
            std::all_of(between.begin(), between.end(), [](char c) { return c == ',' || Lexing::isCBlank(c); });
        if (plain && between.count(',') == 1)
            return between.toByteArray();
    }
    return ", ";
}

// Printable ASCII gets the character in quotes, so 65 gives "Zeichen 65 „A“" while the space and
// 0x7F get only the number.
QString codeName(int code)
{
    const QString number = u"Zeichen %1"_s.arg(code);
    return code > ' ' && code < 0x7F ? number % u" „"_s % QChar(code) % u"“"_s : number;
}

} // namespace

PackedSource::PackedSource(const QByteArray &bytes, const ByteTable &bitmaps, const PackedFont &font)
    : m_bytes(bytes), m_bitmaps(bitmaps), m_font(font)
{
    // Each glyph is decoded from its own slice of the bitmap values, at its offset and byteCount
    // bytes long, which recordsFit checked lies inside the array.
    const QByteArrayView values = m_bitmaps.values();
    for (const GlyphRecord &record : m_font.glyphs)
        m_read.append(decode(boxOf(record), values.sliced(record.value(BitmapOffset), record.byteCount())));
    // m_read keeps the glyphs as read; write compares m_glyphs with it to find the edited ones.
    m_glyphs = m_read;
    m_separator = separatorOf(m_bytes, m_bitmaps);
    m_unmodified = bytes;
}

QList<WidthReading> PackedSource::find(const QByteArray &bytes, const FoundTables &tables,
                                       const std::optional<QString> &table)
{
    QList<WidthReading> readings;
    for (const PackedFont &font : PackedFontScan::find(bytes, tables)) {
        const QString bitmapsName = tables.name(font.bitmapTable);
        if (table && *table != bitmapsName)
            continue;
        WidthReading reading;
        reading.form = u"packed"_s;
        reading.words = u"widths=packed,table="_s + bitmapsName;
        reading.reason = u"Sicher: %1 hält die Punkte der Zeichen bitweise gepackt und %2 für jedes Zeichen von "
                         "Code %3 bis %4 Lage, Größe und Vorschub; beide passen zusammen."_s
                             .arg(bitmapsName, font.glyphsName)
                             .arg(font.first)
                             .arg(font.last);
        reading.table = font.bitmapTable;
        reading.characters = font.glyphs.size();
        const ByteTable bitmaps = tables.table(font.bitmapTable);
        // The lambda captures the bytes, table and font by value, so the source can be built after
        // this call's arguments are gone.
        reading.source = [bytes, bitmaps, font] { return std::make_unique<PackedSource>(bytes, bitmaps, font); };
        readings.append(std::move(reading));
    }
    return readings;
}

// An empty string means the glyph can be edited; otherwise the message gives the box as the record
// states it.
QString PackedSource::notEditable(qsizetype index) const
{
    const Box box = boxOf(m_font.glyphs.at(index));
    if (fitsCell(box))
        return {};
    return u"%1 (%2 × %3 Punkte bei xOffset %4, yOffset %5) passt nicht in die Zelle von 5 × 8 und bleibt, wie es "
           "gelesen wurde."_s.arg(codeName(m_font.first + int(index)))
        .arg(box.width)
        .arg(box.height)
        .arg(box.x)
        .arg(box.y);
}

QByteArray PackedSource::write() const
{
    QList<Edit> edits;
    const QByteArrayView values = m_bitmaps.values();
    // The bitmap numbers of edited glyphs that follow one another in the
    // array, rewritten as one record: glyphs without pixels between them
    // take no room of their own.
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    QList<int> runNow;
    // A run holds the old byte range [runStart, runEnd) and its new bytes. endRun replaces the
    // range and clears the run, and it is called before a new run starts and once after the loop.
    const auto endRun = [&] {
        if (runStart < 0)
            return;
        QList<int> was;
        for (qsizetype i = runStart; i < runEnd; ++i)
            was.append(quint8(values[i]));
        RecordText record;
        record.places = m_bitmaps.places(runStart, runEnd - runStart);
        record.separator = m_separator;
        // When the run starts after the first byte, the text is anchored at the end of the number
        // before it, so numbers can be added or dropped together with their separators.
        if (runStart > 0) {
            const NumberPlace before = m_bitmaps.place(runStart - 1);
            record.anchor = before.literalEnd();
            record.form = record.places.isEmpty() ? before.form : record.places.constLast().form;
            QByteArray text;
            const qsizetype to = appendRecord(text, m_bytes, record.anchor, record, runNow, was);
            edits.append({record.anchor, to, text});
        } else if (record.places.isEmpty()) {
            // New numbers at the array's start: each followed by the separator.
            const NumberPlace next = m_bitmaps.place(0);
            // The old range was empty at offset 0, so the new numbers go before the first number
            // in its form.
            QByteArray text;
            for (const int value : std::as_const(runNow))
                text += SourceFile::formatNumber(value, next.form) + m_separator;
            edits.append({next.offset, next.offset, text});
        } else if (runNow.isEmpty()) {
            // The array's first numbers go, with the separator after them.
            const qsizetype to = runEnd < m_bitmaps.size() ? m_bitmaps.place(runEnd).offset
                                                           : record.places.constLast().literalEnd();
            // Removing up to the next number's start also removes the separator after the last
            // one; if the run covers the whole array, only the numbers are removed.
            edits.append({record.places.constFirst().offset, to, {}});
        } else {
            record.anchor = record.places.constFirst().offset;
            record.form = record.places.constLast().form;
            QByteArray text;
            const qsizetype to = appendRecord(text, m_bytes, record.anchor, record, runNow, was);
            edits.append({record.anchor, to, text});
        }
        runStart = -1;
        runNow.clear();
    };

    // Offsets are in the file's old layout. shift is the total bytes gained by earlier glyphs, so
    // each later BitmapOffset moves by that amount, even for unedited glyphs.
    int shift = 0;  // bytes the glyphs before gained
    for (qsizetype index = 0; index < m_glyphs.size(); ++index) {
        const GlyphRecord &record = m_font.glyphs[index];
        const Box was = boxOf(record);
        std::array<int, kFields> now{};
        for (int field = 0; field < kFields; ++field)
            now[field] = record.value(Field(field));
        const int offset = now[BitmapOffset];
        now[BitmapOffset] += shift;
        // Glyphs whose box does not fit the cell are never re-encoded, so their record and bytes
        // stay as read.
        if (m_glyphs[index] != m_read[index] && fitsCell(was)) {
            const QByteArrayView wasBits = values.sliced(offset, record.byteCount());
            const Packed packed = encode(m_glyphs[index], was, wasBits);
            now[Width] = packed.box.width;
            now[Height] = packed.box.height;
            now[XOffset] = packed.box.x;
            now[YOffset] = packed.box.y;
            // The advance follows the change of the right edge: widening a glyph from edge 4 to 5
            // with an advance of 6 gives 7, and the result is never below 0.
            now[XAdvance] = std::max(0, now[XAdvance] + packed.box.rightEdge() - was.rightEdge());
            if (packed.bits != wasBits) {
                // A glyph starts a new run unless its old bytes begin where the run's old bytes
                // end; a glyph with no pixels in between has that same offset and so does not
                // break the run.
                if (runStart < 0 || runEnd != offset) {
                    endRun();
                    runStart = offset;
                }
                // The run's end follows the glyph's old byte count, since the run replaces old
                // bytes.
                runEnd = offset + record.byteCount();
                for (const char bits : packed.bits)
                    runNow.append(quint8(bits));
            }
            // A glyph whose box grows from 2 to 3 bytes adds 1 to the shift for every glyph after
            // it.
            shift += int(packed.bits.size()) - record.byteCount();
        }
        for (int field = 0; field < kFields; ++field) {
            // Each changed field is replaced from its minus to the end of its suffix, so a value
            // can gain or lose its sign.
            const SignedPlace &place = record.fields[field];
            if (now[field] != place.value)
                edits.append({place.start, place.literal.end(), signedNumber(now[field], place.literal.form)});
        }
    }
    endRun();
    return applied(m_bytes, edits);
}

SetSource::Taken PackedSource::insertCharacter(qsizetype, const Glyph &, const Taken &)
{
    // The struct fixes one glyph per code from first to last; canInsertOrRemove answers false to
    // say so.
    Q_ASSERT_X(false, "PackedSource", "the file fixes its codes");
    return {};
}

SetSource::Taken PackedSource::removeCharacter(qsizetype, const Taken &)
{
    Q_ASSERT_X(false, "PackedSource", "the file fixes its codes");
    return {};
}

bool PackedSource::canInsertOrRemove(QString *reason) const
{
    if (reason)
        *reason = u"Die Schrift hat ein Zeichen für jeden Code von %1 bis %2; ihre Anzahl legt die Datei fest."_s
                      .arg(m_font.first)
                      .arg(m_font.last);
    return false;
}

// The first note is always given; a second one lists the glyphs that do not fit the cell, in
// singular or plural.
QStringList PackedSource::readingNotes() const
{
    QStringList notes{u"Die Punkte der Zeichen stehen bitweise gepackt in %1, ihre Lage, Größe und Breite in %2; "
                      "die Grundlinie liegt unter Zeile 7."_s.arg(m_bitmaps.name(), m_font.glyphsName)};
    QStringList tooLarge;
    for (qsizetype index = 0; index < m_glyphs.size(); ++index) {
        if (!fitsCell(boxOf(m_font.glyphs[index])))
            tooLarge.append(codeName(m_font.first + int(index)));
    }
    if (tooLarge.size() == 1) {
        notes.append(u"1 Zeichen passt nicht in die Zelle von 5 × 8 und bleibt, wie es gelesen wurde: %1."_s.arg(
            tooLarge.constFirst()));
    } else if (!tooLarge.isEmpty()) {
        notes.append(u"%1 Zeichen passen nicht in die Zelle von 5 × 8 und bleiben, wie sie gelesen wurden: %2."_s
                         .arg(tooLarge.size())
                         .arg(tooLarge.join(u", "_s)));
    }
    return notes;
}

// count picks the singular text for 1 and the counted plural for any other number.
QString PackedSource::skippedLinesSummary(qsizetype count) const
{
    return count == 1 ? u"1 Stelle ist kein Zeichen und bleibt, wie sie ist."_s
                      : u"%1 Stellen sind keine Zeichen und bleiben, wie sie sind."_s.arg(count);
}
