// SPDX-License-Identifier: MIT
#include "sourcefile/tables/ColumnRecords.h"

#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/RecordRewrite.h"
#include "sourcefile/tables/WidthForms.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Bit positions a row maps to at or past this count fall outside a column byte, so readGlyph and
// columnByte skip them.
constexpr int kByteBits = 8;
// Numbers looked at for the separator an added column byte gets: enough to
// meet two on one line in any real table.
constexpr qsizetype kSeparatorLooked = 64;
// Characters named in the note on those kept as read.
constexpr qsizetype kNamedInNote = 5;

// True only when the text holds a comma and nothing but commas, spaces and tabs: ", " and ","
// pass, while " " (no comma) and ",\n" or a comment between two numbers fail.
bool isSeparator(QByteArrayView text)
{
    const auto blankOrComma = [](char c) { return c == ',' || c == ' ' || c == '\t'; };
    return text.contains(',') && std::all_of(text.begin(), text.end(), blankOrComma);
}

// One record rewritten: its numbers as read and as they are now.
struct RecordEdit
{
    RecordText text;
    QList<int> now;
    QList<int> was;

    // The offset write sorts edits by: the first number the edit replaces, or its anchor when it
    // replaces none.
    qsizetype at() const { return text.places.isEmpty() ? text.anchor : text.places.constFirst().offset; }
};

} // namespace

ColumnRecords::ColumnRecords(const ByteTable &table, const QList<Record> &records, const Shape &shape)
    : m_table(table)
    , m_records(records)
    , m_shape(shape)
{
    // The first record with any columns decides the form new column numbers are written in; with
    // no such record the form of number 0 is used.
    m_unmodified = m_table.bytes();
    const auto firstColumn = std::find_if(m_records.cbegin(), m_records.cend(), [](const Record &r) { return r.width > 0; });
    m_columnForm = m_table.place(firstColumn == m_records.cend() ? 0 : firstColumn->first).form;
    // A column added to a record is set off as the file sets off two numbers
    // on one line: ", " in most C, "," in much assembler.
    m_separator = ", ";
    // Only the gaps among the first kSeparatorLooked numbers are looked at; the first gap that
    // passes isSeparator wins, and ", " stays when none does.
    const QList<NumberPlace> places = m_table.places(0, std::min(m_table.size(), kSeparatorLooked));
    for (qsizetype i = 0; i + 1 < places.size(); ++i) {
        const QByteArrayView between = QByteArrayView(m_table.bytes()).sliced(places[i].literalEnd(),
                                                                             places[i + 1].offset - places[i].literalEnd());
        if (isSeparator(between)) {
            m_separator = between.toByteArray();
            break;
        }
    }

    QStringList wide;
    qsizetype wideCount = 0;
    // The post-increment names only the first kNamedInNote wide records; with 7 of them, wide
    // holds 5 names plus "…" and the note counts 7.
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        if (m_records[i].width > Glyph::kColumns && wideCount++ < kNamedInNote)
            wide.append(characterText(i));
    }
    if (wideCount > kNamedInNote)
        wide.append(u"…"_s);
    if (wideCount == 1)
        m_notes.append(u"1 Zeichen ist breiter als 5 Spalten und bleibt, wie es ist: %1."_s.arg(wide.join(u", "_s)));
    else if (wideCount > 1)
        m_notes.append(u"%1 Zeichen sind breiter als 5 Spalten und bleiben, wie sie sind: %2."_s.arg(wideCount).arg(
            wide.join(u", "_s)));
    // Any height above the eighth row makes every record too large, so one note covers the whole
    // font.
    if (m_shape.height > Glyph::kEighthRow)
        m_notes.append(u"Die Zeichen sind %1 Zeilen hoch und bleiben, wie sie sind."_s.arg(m_shape.height));
}

bool ColumnRecords::tooLarge(const Record &record) const
{
    // A record that is too large can still be read, but setCharacter ignores edits to it, so write
    // leaves its bytes alone.
    return record.width > Glyph::kColumns || m_shape.height > Glyph::kEighthRow;
}

// "„A“" or, for a code no font draws as text, "Zeichen 7".
QString ColumnRecords::characterText(qsizetype index) const
{
    // The code is firstCode plus the index: with firstCode 32, index 33 gives 65 and is shown as
    // the quoted character; 0x7F or anything past 0xFF is shown by its number.
    const int code = m_shape.firstCode + int(index);
    const bool printable = (code >= 0x20 && code < 0x7F) || code >= 0xA0;
    return printable && code <= 0xFF ? u"„%1“"_s.arg(QChar(code)) : u"Zeichen %1"_s.arg(code);
}

Glyph ColumnRecords::readGlyph(const Record &record) const
{
    // Row codes start as kDarkRow, and each set bit in a column byte clears that column's bit in
    // its row's code; row r reads bit rowShift + r − 1, so with rowShift 1 the eighth row needs
    // bit 8 and is skipped.
    Glyph::RowCodes rows;
    rows.fill(Glyph::kDarkRow);
    quint8 eighth = Glyph::kDarkRow;
    const int columns = std::min<int>(record.width, Glyph::kColumns);
    const int height = std::min(m_shape.height, int(Glyph::kEighthRow));
    for (int column = 1; column <= columns; ++column) {
        const quint8 value = m_table.value(record.first + column - 1);
        for (int row = 1; row <= height; ++row) {
            const int bit = m_shape.rowShift + row - 1;
            if (bit >= kByteBits || !(value & (1u << bit)))
                continue;
            quint8 &code = row == Glyph::kEighthRow ? eighth : rows[std::size_t(row - 1)];
            code = quint8(code & ~Glyph::columnBit(column));
        }
    }
    // A fixed-width font's characters are 5 columns wide to the document,
    // whatever the file keeps.
    return Glyph(rows, eighth, m_shape.storesWidths ? columns : int(Glyph::kColumns));
}

// The column byte of glyph's column, with the bits of was that drive no
// lamp kept.
quint8 ColumnRecords::columnByte(const Glyph &glyph, int column, quint8 was) const
{
    // Starting from was keeps every bit outside the rows the shape maps; inside them, a column
    // past the glyph's width is cleared.
    quint8 value = was;
    const int height = std::min(m_shape.height, int(Glyph::kEighthRow));
    for (int row = 1; row <= height; ++row) {
        const int bit = m_shape.rowShift + row - 1;
        if (bit >= kByteBits)
            continue;
        const bool lit = column <= glyph.width() && glyph.lit(row, column);
        value = lit ? quint8(value | (1u << bit)) : quint8(value & ~(1u << bit));
    }
    return value;
}

CharacterSet ColumnRecords::characters() const
{
    CharacterSet set;
    set.firstCode = m_shape.firstCode;
    set.glyphs.reserve(m_records.size());
    // An edited glyph comes from m_changed, any other is read from the table again each call.
    for (qsizetype i = 0; i < m_records.size(); ++i)
        set.glyphs.append(m_changed.value(i, readGlyph(m_records[i])));
    return set;
}

bool ColumnRecords::storesWidths(QString *reason) const
{
    if (m_shape.storesWidths)
        return true;
    // With no reason noted, the answer and its reason come from fixedWidths.
    if (m_fixedReason.isEmpty())
        return fixedWidths(reason);
    if (reason)
        *reason = m_fixedReason;
    return false;
}

QString ColumnRecords::notEditable(qsizetype index) const
{
    const Record &record = m_records.at(index);
    if (record.width > Glyph::kColumns)
        return u"%1 ist %2 Spalten breit und bleibt, wie es ist."_s.arg(characterText(index)).arg(record.width);
    if (m_shape.height > Glyph::kEighthRow)
        return u"%1 ist %2 Zeilen hoch und bleibt, wie es ist."_s.arg(characterText(index)).arg(m_shape.height);
    return {};
}

void ColumnRecords::setCharacter(qsizetype index, const Glyph &glyph)
{
    const Record &record = m_records.at(index);
    if (tooLarge(record))
        return;
    // An edit that matches the table as read is dropped, so write leaves that record's text
    // untouched.
    if (glyph == readGlyph(record))
        m_changed.remove(index);
    else
        m_changed.insert(index, glyph);
}

std::optional<SetSource::TableLayout> ColumnRecords::tableLayout() const
{
    ByteLayout columns;
    columns.firstBit = 0;
    columns.activeHigh = true;
    columns.columnEighthRow = m_shape.height >= Glyph::kEighthRow;
    const bool widths = m_shape.storesWidths;
    // Where widths stand is reported only when the shape stores them; otherwise Widths::None.
    return TableLayout{columns, m_table.kind() == ByteTable::Kind::CArray, widths ? m_widthsAt : TableLayout::Widths::None};
}

bool ColumnRecords::canInsertOrRemove(QString *reason) const
{
    if (reason)
        *reason = u"Jedes Zeichen der Schrift steht für einen festen Code: In dieser Form kommen keine Zeichen "
                  u"hinzu und fallen keine weg."_s;
    // Always false, so insertCharacter and removeCharacter are not expected to be reached.
    return false;
}

SetSource::Taken ColumnRecords::insertCharacter(qsizetype, const Glyph &, const Taken &)
{
    // Stops a debug build that reaches it anyway.
    Q_ASSERT(false);
    return {};
}

SetSource::Taken ColumnRecords::removeCharacter(qsizetype, const Taken &)
{
    Q_ASSERT(false);
    return {};
}

QByteArray ColumnRecords::write() const
{
    const QByteArray &bytes = m_table.bytes();
    // With no edits the table's text comes back as it was read.
    if (m_changed.isEmpty())
        return bytes;
    QList<RecordEdit> edits;
    for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it) {
        const Record &record = m_records.at(it.key());
        const Glyph &glyph = *it;
        const int width = m_shape.storesWidths ? glyph.width() : record.width;
        RecordEdit columns;
        // A width right before its columns is the record's first number.
        const bool widthLeads = record.widthNumber >= 0 && record.widthNumber == record.first - 1;
        if (widthLeads) {
            columns.now.append(width);
            columns.was.append(record.width);
        } else if (record.widthNumber >= 0 && width != record.width) {
            RecordEdit widthByte;
            widthByte.text.places = {m_table.place(record.widthNumber)};
            widthByte.now = {width};
            widthByte.was = {record.width};
            edits.append(widthByte);
        }
        const qint32 start = widthLeads ? record.widthNumber : record.first;
        columns.text.places = m_table.places(start, record.first - start + record.width);
        // The anchor is just past the literal before the record's first column.
        columns.text.anchor = m_table.place(record.first - 1).literalEnd();
        columns.text.form = m_columnForm;
        columns.text.separator = m_separator;
        // Up to the larger width: old columns go into was and new ones into now; when widening
        // from 3 to 5 columns, columns 4 and 5 are built on a was of 0.
        for (int column = 1; column <= std::max(width, int(record.width)); ++column) {
            const quint8 was = column <= record.width ? m_table.value(record.first + column - 1) : 0;
            if (column <= record.width)
                columns.was.append(was);
            if (column <= width)
                columns.now.append(columnByte(glyph, column, was));
        }
        edits.append(columns);
    }
    // appendRecord moves the cursor forward only, so edits must be in text order; a width standing
    // before its columns sorts first, and the stable sort keeps equal offsets in the order added.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const RecordEdit &a, const RecordEdit &b) { return a.at() < b.at(); });
    QByteArray out;
    // An extra sixteenth leaves room for columns added without growing the buffer.
    out.reserve(bytes.size() + bytes.size() / 16);
    qsizetype cursor = 0;
    for (const RecordEdit &edit : edits)
        cursor = appendRecord(out, bytes, cursor, edit.text, edit.now, edit.was);
    // The text after the last edit is copied unchanged.
    out += QByteArrayView(bytes).sliced(cursor);
    return out;
}

QString ColumnRecords::skippedLinesSummary(qsizetype count) const
{
    return count == 1 ? u"1 Stelle ist kein Zeichen und bleibt, wie sie ist."_s
                      : u"%1 Stellen sind keine Zeichen und bleiben, wie sie sind."_s.arg(count);
}

namespace {

// Whether the table's one odd operand is mark as a character literal, its
// first.
bool leadsWithMark(const FoundTables &tables, const ByteTable &table, char mark)
{
    // Only assembler tables with a nonzero mark qualify: the first operand must start with the
    // mark as a quoted character and be the one odd value between the first and last number.
    if (mark == 0 || table.kind() != ByteTable::Kind::Assembler)
        return false;
    const NumberPlace first = table.place(0);
    const char literal[] = {'\'', mark, '\''};
    if (!QByteArrayView(table.bytes()).sliced(first.offset).startsWith(QByteArrayView(literal, 3)))
        return false;
    return tables.oddValuesIn(first.offset, table.place(table.size() - 1).offset + 1) == 1;
}

} // namespace

QList<qsizetype> ColumnRecords::candidates(const FoundTables &tables, const std::optional<QString> &table, char mark)
{
    QList<qsizetype> found;
    const qsizetype named = table ? tables.indexOf(*table) : -1;
    // With a table named, the loop covers only its index, and none when indexOf gives −1;
    // otherwise every table is tried.
    for (qsizetype i = table ? named : 0; i >= 0 && i < (table ? named + 1 : tables.count()); ++i) {
        const ByteTable each = tables.table(i);
        // A table is a candidate when the build compiles it and it holds no odd value, or its one
        // odd value is the leading mark.
        if (each.inBuild() && (!each.oddValue() || leadsWithMark(tables, each, mark)))
            found.append(i);
    }
    return found;
}

QByteArray ColumnRecords::valuesOf(const ByteTable &table, char mark)
{
    const QByteArrayView values = table.values();
    // fromRawData shares the table's memory, so the result must not outlive the table's bytes.
    if (!table.oddValue() || values.isEmpty())
        return QByteArray::fromRawData(values.data(), values.size());  // no copy of a large font
    QByteArray read = values.toByteArray();
    // Only the first value is replaced: leadsWithMark requires the odd value to be the first.
    read[0] = mark;
    return read;
}

WidthReading ColumnRecords::reading(const char *form, const FoundTables &tables, qsizetype index, const QString &reason,
                                    qsizetype characters, std::function<std::unique_ptr<SetSource>()> source)
{
    WidthReading reading;
    reading.form = QString::fromLatin1(form);
    // The words join form and table name, as in "widths=X,table=font".
    reading.words = u"widths=%1,table=%2"_s.arg(reading.form, tables.name(index));
    reading.reason = reason;
    reading.table = index;
    reading.characters = characters;
    reading.source = std::move(source);
    return reading;
}
