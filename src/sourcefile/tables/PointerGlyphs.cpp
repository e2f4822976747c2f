// SPDX-License-Identifier: MIT
#include "sourcefile/tables/PointerGlyphs.h"

#include "sourcefile/tables/CTableScan.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/NamedCodes.h"
#include "sourcefile/tables/RecordRewrite.h"
#include "sourcefile/tables/RowRecords.h"
#include "sourcefile/tables/ScanText.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace TableScanText;

namespace {

// The width and its columns: the longest array a glyph has.
constexpr qsizetype kLongestArray = 1 + RowRecords::kWidest;
constexpr int kAsciiSpace = 32;
// Row 8 of a column byte whose row 1 is bit 0.
constexpr int kEighthRowBit = 7;
// A column added by widening, where the array has none to copy the form of.
constexpr NumberForm kColumnForm{NumberForm::Radix::HexZeroX, true, true, 2};
constexpr QByteArrayView kSeparator = ", ";

// A table of pointers: its name and the arrays it names, in order.
struct PointerTable
{
    QString name;
    QStringList names;
};

// The tables of names that C declarations initialize (NAME[…] = {…}), or
// the arrays of at most kLongestArray numbers of the names wanted: a file of
// many small tables and no table of pointers keeps none of them.
class ArrayScan
{
public:
    ArrayScan(const QByteArray &bytes, const QSet<QString> *wanted)
        : m_text(bytes.constData(), bytes.size()), m_wanted(wanted)
    {
    }

    void run()
    {
        const Text &t = m_text;
        qsizetype p = 0;
        while (p < t.n) {
            const char c = t.d[p];
            if (c == '/' && t.at(p + 1) == '/')
                p = t.lineCommentEnd(p);
            else if (c == '/' && t.at(p + 1) == '*')
                p = t.blockCommentEnd(p);
            else if (c == '"' || c == '\'')
                p = t.quotedEnd(p);
            else if (c == '#' && t.atLineStart(p))
                p = t.directiveEnd(p);
            else if (Lexing::isLetter(c) || c == '_')
                p = declaration(p, t.identifierEnd(p));
            else if (Lexing::isDigit(c))
                p = t.identifierEnd(p);
            else
                ++p;
        }
    }

    QList<GlyphArray> arrays;
    QList<PointerTable> pointerTables;

private:
    // Where the scan goes on after the name at nameStart..nameEnd.
    qsizetype declaration(qsizetype nameStart, qsizetype nameEnd)
    {
        const Text &t = m_text;
        const qsizetype open = t.skipCSpace(nameEnd);
        if (t.at(open) != '[')
            return nameEnd;
        qsizetype close = open + 1;
        while (close < t.n && !QByteArrayView("]\n;{}").contains(t.d[close]))
            ++close;
        if (t.at(close) != ']')
            return nameEnd;
        qsizetype p = t.skipCSpace(close + 1);
        if (t.at(p) != '=')
            return nameEnd;
        p = t.skipCSpace(p + 1);
        if (t.at(p) != '{')
            return nameEnd;
        if (!m_wanted)
            return readNames(t.view(nameStart, nameEnd), p + 1).value_or(p + 1);
        if (const QString name = QString::fromUtf8(t.view(nameStart, nameEnd)); m_wanted->contains(name))
            return readNumbers(name, open + 1, close, p + 1).value_or(p + 1);
        return p + 1;
    }

    // {3, 0x7E, …}: past its closing brace, where every item is a byte.
    std::optional<qsizetype> readNumbers(const QString &name, qsizetype sizeStart, qsizetype sizeEnd, qsizetype p)
    {
        const Text &t = m_text;
        GlyphArray array;
        array.name = name;
        std::optional<bool> upper;
        for (;;) {
            p = t.skipCSpace(p);
            if (t.at(p) == '}')
                break;
            if (!Lexing::isDigit(t.at(p)) || array.places.size() == kLongestArray)
                return std::nullopt;
            const CLiteral literal = cLiteralAt(t, p);
            if (!literal.number || literal.number->value > kMaxByte)
                return std::nullopt;
            array.places.append({p, literal.numberEnd - p, literal.end - literal.numberEnd, literal.number->form});
            array.values.append(char(literal.number->value));
            if (literal.number->digitCaseKnown && !upper)
                upper = literal.number->form.upperDigits;
            p = t.skipCSpace(literal.end);
            if (t.at(p) == ',')
                ++p;
            else if (t.at(p) != '}')
                return std::nullopt;
        }
        if (array.places.isEmpty())
            return std::nullopt;
        // A hex number without letters is rewritten in the case of the others.
        for (NumberPlace &place : array.places) {
            if (place.form.radix == NumberForm::Radix::HexZeroX && !cLiteralAt(t, place.offset).number->digitCaseKnown)
                place.form.upperDigits = upper.value_or(true);
        }
        const QByteArrayView size = t.view(sizeStart, sizeEnd).trimmed();
        if (!size.isEmpty() && std::all_of(size.begin(), size.end(), Lexing::isDigit)
            && size.toInt() == array.places.size()) {
            array.sizeStart = sizeStart + t.view(sizeStart, sizeEnd).indexOf(size);
            array.sizeEnd = array.sizeStart + size.size();
        }
        arrays.append(array);
        return p + 1;
    }

    // {g_space, &g_A, …}: past its closing brace, where every item is a name.
    std::optional<qsizetype> readNames(QByteArrayView name, qsizetype p)
    {
        const Text &t = m_text;
        PointerTable table;
        for (;;) {
            p = t.skipCSpace(p);
            if (t.at(p) == '}')
                break;
            if (t.at(p) == '&')
                p = t.skipCSpace(p + 1);
            if (!Lexing::isLetter(t.at(p)) && t.at(p) != '_')
                return std::nullopt;
            const qsizetype end = t.identifierEnd(p);
            table.names.append(QString::fromUtf8(t.view(p, end)));
            p = t.skipCSpace(end);
            if (t.at(p) == ',')
                ++p;
            else if (t.at(p) != '}')
                return std::nullopt;
        }
        if (table.names.size() >= RowRecords::kFewest) {
            table.name = QString::fromUtf8(name);
            pointerTables.append(table);
        }
        return p + 1;
    }

    Text m_text;
    const QSet<QString> *m_wanted;
};

// Whether a brace stands before a name anywhere: a table of pointers has
// one. A file of numbers only is not scanned further.
bool mayNameArrays(QByteArrayView bytes)
{
    for (qsizetype brace = bytes.indexOf('{'); brace >= 0; brace = bytes.indexOf('{', brace + 1)) {
        qsizetype p = brace + 1;
        while (p < bytes.size() && (Lexing::isCBlank(bytes[p]) || bytes[p] == '\n'))
            ++p;
        if (p < bytes.size() && (Lexing::isLetter(bytes[p]) || bytes[p] == '_' || bytes[p] == '&'))
            return true;
    }
    return false;
}

bool holdsItsWidth(const GlyphArray &array)
{
    const int width = quint8(array.values[0]);
    return width <= RowRecords::kWidest && array.values.size() == 1 + width;
}

// The code of the first name, from the first names that tell one (font_A,
// g_space), where two of them agree on it; 32 where none does.
int firstCodeOf(const QStringList &names)
{
    std::optional<int> first;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto code = NamedCodes::codeInName(names[i].toUtf8());
        if (!code || *code < i)
            continue;
        if (first)
            return *first == *code - i ? *first : kAsciiSpace;
        first = *code - int(i);
    }
    return first.value_or(kAsciiSpace);
}

Glyph decode(const GlyphArray &array)
{
    const int width = quint8(array.values[0]);
    Glyph glyph = Glyph().withWidth(std::min(width, Glyph::kColumns));
    for (int column = 1; column <= std::min(width, Glyph::kColumns); ++column) {
        const quint8 bits = quint8(array.values[column]);
        for (int row = 1; row <= Glyph::kEighthRow; ++row)
            glyph.setLit(row, column, bits & (1u << (row == Glyph::kEighthRow ? kEighthRowBit : row - 1)));
    }
    return glyph;
}

// The width, then a byte for each column.
QList<int> encode(const Glyph &glyph)
{
    QList<int> values{glyph.width()};
    for (int column = 1; column <= glyph.width(); ++column) {
        int bits = 0;
        for (int row = 1; row <= Glyph::kEighthRow; ++row) {
            if (glyph.lit(row, column))
                bits |= 1 << (row == Glyph::kEighthRow ? kEighthRowBit : row - 1);
        }
        values.append(bits);
    }
    return values;
}

// How a column byte added to array is written: as its last, after what
// stands between its last two.
RecordText recordOf(const QByteArray &bytes, const GlyphArray &array)
{
    RecordText record;
    record.places = array.places;
    record.anchor = array.places.constFirst().literalEnd();
    record.form = array.places.size() > 1 ? array.places.constLast().form : kColumnForm;
    record.separator = kSeparator.toByteArray();
    if (array.places.size() > 1) {
        const NumberPlace &before = array.places[array.places.size() - 2];
        const QByteArrayView between =
            QByteArrayView(bytes).sliced(before.literalEnd(), array.places.constLast().offset - before.literalEnd());
        if (!between.contains('\n') && !between.contains('/'))
            record.separator = between.toByteArray();
    }
    return record;
}

} // namespace

namespace PointerGlyphs {

QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables, const std::optional<QString> &table)
{
    // Each glyph an array of a few numbers: a file without several such
    // small tables (a fixed-width font's one large table) is not scanned.
    qsizetype small = tables.foundCount() - tables.count();
    for (qsizetype i = 0; i < tables.count() && small < RowRecords::kFewest; ++i)
        small += tables.table(i).size() <= kLongestArray ? 1 : 0;
    if (small < RowRecords::kFewest || !mayNameArrays(bytes))
        return {};
    ArrayScan tablesScan(bytes, nullptr);
    tablesScan.run();
    QList<PointerTable> pointerTables;
    QSet<QString> wanted;
    for (const PointerTable &pointers : std::as_const(tablesScan.pointerTables)) {
        if (table && *table != pointers.name)
            continue;
        pointerTables.append(pointers);
        for (const QString &name : pointers.names)
            wanted.insert(name);
    }
    if (pointerTables.isEmpty())
        return {};
    ArrayScan scan(bytes, &wanted);
    scan.run();
    QHash<QString, qsizetype> byName;
    for (qsizetype i = 0; i < scan.arrays.size(); ++i)
        byName.insert(scan.arrays[i].name, i);
    QList<WidthReading> found;
    for (const PointerTable &pointers : std::as_const(pointerTables)) {
        QList<qsizetype> order;
        bool anyLit = false;
        for (const QString &name : pointers.names) {
            const auto at = byName.constFind(name);
            if (at == byName.cend() || !holdsItsWidth(scan.arrays[*at]))
                break;
            order.append(*at);
            const QByteArray &values = scan.arrays[*at].values;
            anyLit = anyLit || std::any_of(values.begin() + 1, values.end(), [](char bits) { return bits != 0; });
        }
        if (order.size() != pointers.names.size() || !anyLit)
            continue;
        const int firstCode = firstCodeOf(pointers.names);
        const QList<GlyphArray> arrays = scan.arrays;
        found.append({u"pointers"_s, u"widths=pointers"_s,
                      u"Sicher: Die Zeigertabelle „%1“ nennt für jedes Zeichen ein Feld, das mit seiner Breite "
                      "beginnt und genau so viele Spaltenbytes hält."_s.arg(pointers.name),
                      -1, order.size(), [bytes, arrays, order, firstCode] {
                          return std::make_unique<PointerGlyphsSource>(bytes, arrays, order, firstCode);
                      }, {}});
    }
    return found;
}

} // namespace PointerGlyphs

namespace {

QList<Glyph> decodeAll(const QList<GlyphArray> &arrays, const QList<qsizetype> &order)
{
    QList<Glyph> glyphs;
    for (const qsizetype array : order)
        glyphs.append(decode(arrays[array]));
    return glyphs;
}

} // namespace

PointerGlyphsSource::PointerGlyphsSource(const QByteArray &bytes, const QList<GlyphArray> &arrays,
                                         const QList<qsizetype> &order, int firstCode)
    : WidthSource(bytes, decodeAll(arrays, order), firstCode), m_bytes(bytes), m_arrays(arrays), m_order(order),
      m_owner(arrays.size(), -1)
{
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (m_owner[order[i]] < 0)
            m_owner[order[i]] = i;
    }
}

QString PointerGlyphsSource::notEditable(qsizetype index) const
{
    const qsizetype array = m_order[index];
    if (m_owner[array] != index)
        return u"Das Feld „%1“ gehört auch zu Code %2 und wird dort bearbeitet."_s.arg(m_arrays[array].name)
            .arg(firstCode() + m_owner[array]);
    return tooLarge(quint8(m_arrays[array].values[0]), Glyph::kEighthRow);
}

QByteArray PointerGlyphsSource::write() const
{
    QByteArray out;
    qsizetype cursor = 0;
    // The arrays in the order of the file, each as its first character has it.
    for (qsizetype array = 0; array < m_arrays.size(); ++array) {
        const qsizetype owner = m_owner[array];
        if (owner < 0 || !edited(owner))
            continue;
        const GlyphArray &read = m_arrays[array];
        const QList<int> now = encode(glyph(owner));
        QList<int> was;
        for (const char value : read.values)
            was.append(quint8(value));
        if (out.isEmpty())
            out.reserve(m_bytes.size() + m_bytes.size() / 16);
        if (read.sizeStart >= 0 && now.size() != was.size()) {
            out += QByteArrayView(m_bytes).sliced(cursor, read.sizeStart - cursor);
            out += QByteArray::number(now.size());
            cursor = read.sizeEnd;
        }
        cursor = appendRecord(out, m_bytes, cursor, recordOf(m_bytes, read), now, was);
    }
    if (cursor == 0)
        return m_bytes;
    out += QByteArrayView(m_bytes).sliced(cursor);
    return out;
}
