// SPDX-License-Identifier: MIT
#include "sourcefile/tables/TableSource.h"

#include "sourcefile/notation/Lexing.h"
#include "sourcefile/tables/HeaderFields.h"
#include "sourcefile/tables/NamedCodes.h"
#include "sourcefile/tables/NumberRewrite.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The file's other tables are named in the report up to this many.
constexpr qsizetype kMaxTablesReported = 100;

// The text with its comments taken out, and the blanks before them: what a
// new character copies from its neighbour.
QByteArray withoutComments(QByteArrayView text, ByteTable::Kind kind)
{
    QByteArray result;
    result.reserve(text.size());
    const auto dropBlanks = [&result] {
        while (!result.isEmpty() && Lexing::isBlank(result.back()))
            result.chop(1);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const bool lineComment = kind == ByteTable::Kind::CArray ? c == '/' && next == '/'
                                                                 : c == (kind == ByteTable::Kind::Python ? '#' : ';');
        if (lineComment) {
            dropBlanks();
            // Up to the line's end, a lone CR's or CR LF's too: the
            // separator keeps the file's line ends. A C comment whose line
            // ends in a backslash goes on in the next.
            const auto lineEndAt = [&text](qsizetype at) { return text[at] == '\n' || text[at] == '\r'; };
            const auto continued = [&text, kind](qsizetype at) {
                const qsizetype end = text[at] == '\n' && at > 0 && text[at - 1] == '\r' ? at - 1 : at;
                return kind == ByteTable::Kind::CArray && end > 0 && text[end - 1] == '\\';
            };
            while (i + 1 < text.size() && (!lineEndAt(i + 1) || continued(i + 1)))
                ++i;
        } else if (c == '/' && next == '*') {  // C's, and GNU as's on every target
            dropBlanks();
            const qsizetype end = text.sliced(i + 2).indexOf("*/");
            i = end < 0 ? text.size() : i + 2 + end + 1;
        } else {
            result += c;
        }
    }
    return result;
}

QString countOf(qsizetype count, const QString &one, const QString &many)
{
    return count == 1 ? one : many.arg(count);
}

} // namespace

TableSource::ReadResult TableSource::read(const FoundTables &tables, qsizetype table, const ByteLayout &layout,
                                          const QString &name)
{
    Q_ASSERT(layout.isValid());
    TableSource source;
    source.m_table = tables.table(table);
    source.m_layout = layout;
    source.m_bytesPerCharacter = layout.bytesPerCharacter();
    // Read around it, every later character would stand at another code.
    if (const auto odd = source.m_table.oddValue())
        return {std::nullopt, u"„%1“: %2 – die Tabelle „%3“ wird nicht gelesen, damit kein Zeichen einen falschen Code bekommt."_s.arg(
                                  name, *odd, source.m_table.name())};
    qsizetype whole = layout.characterCount(source.m_table.size());
    if (whole < 1) {
        return {std::nullopt, u"„%1“: Die Tabelle „%2“ enthält in diesem Aufbau kein ganzes Zeichen."_s.arg(
                                  name, source.m_table.name())};
    }
    whole = source.noteWhatTheFileSays(tables, table, whole);
    source.m_originalCount = qint32(whole);
    source.m_count = whole;
    source.m_runs = {Run{0, qint32(whole)}};

    QList<SkippedLine> &skipped = source.m_skipped;
    const ByteTable &numbers = source.m_table;
    if (const QList<QByteArrayView> leading = numbers.leadingValues(); !leading.isEmpty()) {
        QStringList written;
        for (const QByteArrayView value : leading)
            written.append(QString::fromUtf8(value));
        skipped.append({numbers.lineAt(numbers.nameStart()),
                        countOf(leading.size(), u"1 Wert vor der Tabelle bleibt, wie er ist: %1"_s,
                                u"%1 Werte vor der Tabelle bleiben, wie sie sind: %2"_s)
                            .arg(written.join(u", "_s))});
    }
    if (layout.skip > 0) {
        skipped.append({numbers.lineNumber(),
                        countOf(layout.skip, u"1 Kopfbyte vor dem ersten Zeichen bleibt, wie es ist"_s,
                                u"%1 Kopfbytes vor dem ersten Zeichen bleiben, wie sie sind"_s)});
    }
    const qsizetype rest = source.m_table.size() - layout.characterStart(whole);
    if (rest > 0) {
        skipped.append({numbers.lineAt(numbers.place(numbers.size() - rest).offset),
                        countOf(rest, u"1 Wert nach dem letzten ganzen Zeichen bleibt, wie er ist"_s,
                                u"%1 Werte nach dem letzten ganzen Zeichen bleiben, wie sie sind"_s)});
    }
    qsizetype named = 0;
    for (qsizetype i = 0; i < tables.count(); ++i) {
        if (i == table)
            continue;
        const ByteTable other = tables.table(i);
        if (named++ == kMaxTablesReported) {
            skipped.append({other.lineNumber(), u"und %1 weitere Tabellen bleiben, wie sie sind"_s.arg(
                                                    tables.count() - 1 - kMaxTablesReported)});
            break;
        }
        skipped.append({other.lineNumber(),
                        u"Tabelle „%1“ mit %2 Werten bleibt, wie sie ist"_s.arg(tables.name(i)).arg(other.size())});
    }
    std::stable_sort(skipped.begin(), skipped.end(),
                     [](const SkippedLine &a, const SkippedLine &b) { return a.lineNumber < b.lineNumber; });
    source.findLimits();
    source.m_unmodified = source.m_table.bytes();
    return {std::move(source), {}};
}

// The header's count where it holds fewer characters than the table, and
// notes where the header or the codes the file names disagree with how the
// table is read: the characters the table holds are never shifted for them.
qsizetype TableSource::noteWhatTheFileSays(const FoundTables &tables, qsizetype table, qsizetype whole)
{
    if (const auto header = HeaderFields::find(m_table, m_layout)) {
        m_notes += header->disagreements(m_table, m_layout, whole);
        whole = qMin<qsizetype>(whole, header->count);
    }
    const NamedCodes named = tables.namedCodes(table, m_layout, whole);
    m_notes += named.disagreements(m_table, m_layout);
    if (named.source() == NamedCodes::Source::Keys)
        m_noInsertOrRemove = u"Die Zeichen tragen ihre Codes als Schlüssel ([65] = …)."_s;
    else if (named.source() == NamedCodes::Source::DictKeys)
        m_noInsertOrRemove = u"Die Zeichen tragen ihre Codes als Schlüssel ('A': …)."_s;
    return whole;
}

// Whether the table's shape lets characters come and go, the separator an
// appended character gets, and the size in brackets that follows them.
void TableSource::findLimits()
{
    const ByteTable::Kind kind = m_table.kind();
    const qsizetype last = m_originalCount - 1;
    if (m_originalCount > 1)
        m_appendSeparator = withoutComments(QByteArrayView(m_table.bytes()).sliced(headEnd(last - 1), headStart(last) - headEnd(last - 1)), kind);
    else if (kind == ByteTable::Kind::CArray && m_table.depth() > 1)
        m_appendSeparator = "}, {";
    else
        m_appendSeparator = ", ";

    const auto refuse = [this](const QString &reason) {
        if (!m_noInsertOrRemove)
            m_noInsertOrRemove = reason;
    };
    if (m_layout.skip > 0)
        refuse(u"Vor den Zeichen stehen Kopfbytes, die ihre Anzahl enthalten können."_s);
    if (kind == ByteTable::Kind::Python && m_table.depth() > 1)
        refuse(u"Die Zeichen stehen in eigenen Klammern."_s);
    if (kind != ByteTable::Kind::CArray)
        return;
    if (!m_table.leadingValues().isEmpty())
        refuse(u"Vor der Tabelle stehen Werte, die die Anzahl ihrer Zeichen enthalten können."_s);
    if (m_table.hasPreprocessorLines())
        refuse(u"In der Tabelle stehen Präprozessorzeilen."_s);
    if (m_table.depth() > 2)
        refuse(u"Die Tabelle hat mehr als zwei Dimensionen."_s);
    if (m_table.groupSize() == 0)
        refuse(u"Die geschweiften Klammern der Tabelle fassen ungleich viele Werte."_s);
    else if (m_table.depth() == 2 && m_table.groupSize() != m_bytesPerCharacter)
        refuse(u"Die geschweiften Klammern der Tabelle fassen je %1 Werte, ein Zeichen hat %2."_s.arg(m_table.groupSize())
                   .arg(m_bytesPerCharacter));
    const auto size = m_table.sizeText();
    if (!size || size->isEmpty())
        return;
    QByteArrayView digits = *size;
    while (!digits.isEmpty() && QByteArrayView("uUlL").contains(digits.back()))
        digits.chop(1);
    const auto number = SourceFile::parseCNumber(digits);
    if (!number) {
        refuse(u"Die Größe „%1“ in den eckigen Klammern ist keine Zahl."_s.arg(QString::fromUtf8(*size)));
        return;
    }
    m_size = SizeInBrackets{number->value, number->form, digits.size(), m_table.depth() == 2 ? 1 : m_bytesPerCharacter};
}

Glyph TableSource::readGlyph(qint32 original) const
{
    return m_layout.decode(reinterpret_cast<const quint8 *>(m_table.values().data()) + numberIndex(original));
}

Glyph TableSource::glyphOf(qint32 item) const
{
    if (item < 0)
        return m_added[-1 - item].glyph;
    const auto changed = m_changed.constFind(item);
    return changed != m_changed.cend() ? *changed : readGlyph(item);
}

qint32 TableSource::itemAt(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_count);
    for (const Run &run : m_runs) {
        if (index < run.count)
            return run.first + qint32(index);
        index -= run.count;
    }
    Q_UNREACHABLE();
}

// Splits the run that holds index so that a run starts there; its place in
// m_runs, or the end when index is past the last character.
qsizetype TableSource::splitAt(qsizetype index)
{
    for (qsizetype r = 0; r < m_runs.size(); ++r) {
        if (index == 0)
            return r;
        const Run run = m_runs[r];
        if (index < run.count) {
            m_runs[r].count = qint32(index);
            m_runs.insert(r + 1, Run{run.first + qint32(index), run.count - qint32(index)});
            return r + 1;
        }
        index -= run.count;
    }
    return m_runs.size();
}

// Joins the run at r with its neighbours where they go on from each other,
// so that untouched stretches of the file stay one run.
void TableSource::mergeAt(qsizetype r)
{
    const auto continues = [this](qsizetype a) {
        return a >= 0 && a + 1 < m_runs.size() && m_runs[a].first >= 0 && m_runs[a + 1].first >= 0
            && m_runs[a].first + m_runs[a].count == m_runs[a + 1].first;
    };
    if (continues(r)) {
        m_runs[r].count += m_runs[r + 1].count;
        m_runs.removeAt(r + 1);
    }
    if (continues(r - 1)) {
        m_runs[r - 1].count += m_runs[r].count;
        m_runs.removeAt(r);
    }
}

void TableSource::insertItem(qsizetype index, qint32 item)
{
    const qsizetype r = splitAt(index);
    m_runs.insert(r, Run{item, 1});
    mergeAt(r);
    ++m_count;
}

qsizetype TableSource::headStart(qint32 original) const { return m_table.place(numberIndex(original)).offset; }

qsizetype TableSource::headEnd(qint32 original) const
{
    return m_table.place(numberIndex(original) + m_bytesPerCharacter - 1).literalEnd();
}

// What stands between the item and the next character: for one as read,
// what stood there in the file (for the last one, what stood before it).
QByteArray TableSource::separatorAfter(qint32 item) const
{
    if (item < 0)
        return m_added[-1 - item].separator;
    if (item == m_originalCount - 1)
        return m_appendSeparator;
    const qsizetype end = headEnd(item);
    return m_table.bytes().sliced(end, headStart(item + 1) - end);
}

Glyph TableSource::character(qsizetype index) const { return glyphOf(itemAt(index)); }

CharacterSet TableSource::characters() const
{
    CharacterSet set;
    set.firstCode = m_layout.firstCode;
    // Written in place: appending thousands of glyphs one by one costs more
    // than decoding them.
    set.glyphs.resize(m_count, Glyph());
    Glyph *out = set.glyphs.data();
    // Characters as read are decoded where they stand; the edited ones are
    // met in the order of m_changed, not looked up one by one.
    const auto *values = reinterpret_cast<const quint8 *>(m_table.values().data());
    for (const Run &run : m_runs) {
        if (run.first < 0) {
            for (qint32 item = run.first; item < run.first + run.count; ++item)
                *out++ = glyphOf(item);
            continue;
        }
        auto changed = m_changed.lowerBound(run.first);
        for (qint32 item = run.first; item < run.first + run.count; ++item) {
            if (changed != m_changed.cend() && changed.key() == item)
                *out++ = *changed++;
            else
                *out++ = m_layout.decode(values + numberIndex(item));
        }
    }
    return set;
}

void TableSource::setCharacter(qsizetype index, const Glyph &glyph)
{
    const qint32 item = itemAt(index);
    if (item >= 0) {
        if (glyph == readGlyph(item))
            m_changed.remove(item);
        else
            m_changed.insert(item, glyph);
        return;
    }
    Added &added = m_added[-1 - item];
    added.glyph = glyph;
    std::array<quint8, ByteLayout::kMaxBytes> values{};
    m_layout.encode(glyph, values.data(), added.values.data());
    qsizetype shift = 0;
    for (qsizetype i = 0; i < added.places.size(); ++i) {
        NumberPlace &place = added.places[i];
        place.offset += shift;
        if (values[std::size_t(i)] == added.values[std::size_t(i)])
            continue;
        const QByteArray number = SourceFile::formatNumber(values[std::size_t(i)], place.form);
        added.head.replace(place.offset, place.length, number);
        shift += number.size() - place.length;
        place.length = number.size();
    }
    added.values = values;
}

// A new character written like model: its numbers in the model's forms with
// the model's separators between them, comments left out.
TableSource::Added TableSource::addedLike(qint32 model, const Glyph &glyph) const
{
    Added added;
    added.glyph = glyph;
    m_layout.encode(glyph, added.values.data());
    const bool asRead = model >= 0;
    const QByteArray &text = asRead ? m_table.bytes() : m_added[-1 - model].head;
    const QList<NumberPlace> places =
        asRead ? m_table.places(numberIndex(model), m_bytesPerCharacter) : m_added[-1 - model].places;
    qsizetype cursor = places.constFirst().offset;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const NumberPlace &from = places[i];
        added.head += withoutComments(QByteArrayView(text).sliced(cursor, from.offset - cursor), m_table.kind());
        NumberPlace place = from;
        place.offset = added.head.size();
        const QByteArray number = SourceFile::formatNumber(added.values[std::size_t(i)], from.form);
        place.length = number.size();
        added.head += number + QByteArrayView(text).sliced(from.end(), from.suffixLength);
        added.places.append(place);
        cursor = from.literalEnd();
    }
    added.separator = withoutComments(separatorAfter(model), m_table.kind());
    return added;
}

SetSource::Taken TableSource::insertCharacter(qsizetype index, const Glyph &glyph, const Taken &taken)
{
    Q_ASSERT(canInsertOrRemove() && index >= 0 && index <= m_count);
    if (const auto *back = std::any_cast<TakenItem>(&taken)) {
        qint32 item = back->item;
        if (back->added) {
            m_added.append(*back->added);
            item = -qint32(m_added.size());
        }
        insertItem(index, item);
        setCharacter(index, glyph);
        return {};
    }
    m_added.append(addedLike(itemAt(index > 0 ? index - 1 : 0), glyph));
    insertItem(index, -qint32(m_added.size()));
    return {};
}

qint32 TableSource::takeItem(qsizetype index)
{
    Q_ASSERT(m_count > 1);
    const qsizetype r = splitAt(index);
    Run &run = m_runs[r];
    const qint32 item = run.first;
    if (run.count == 1) {
        m_runs.removeAt(r);
        mergeAt(r - 1);
    } else {
        ++run.first;
        --run.count;
    }
    --m_count;
    return item;
}

SetSource::Taken TableSource::removeCharacter(qsizetype index, const Taken &)
{
    Q_ASSERT(canInsertOrRemove());
    TakenItem taken{takeItem(index), std::nullopt};
    // The newest added character's place is free again, so that inserting,
    // undoing and doing it again costs nothing; an older one keeps its place,
    // as nothing can come after it in m_added while it is out.
    if (taken.item < 0 && -1 - taken.item == m_added.size() - 1) {
        taken.added = m_added.takeLast();
        taken.item = 0;
    }
    return taken;
}

// The file up to the first character as read, with the size in brackets
// following the number of characters.
void TableSource::appendPrefix(QByteArray &out) const
{
    const QByteArrayView bytes(m_table.bytes());
    const qsizetype end = headStart(0);
    const int grown = m_size ? int(m_count - m_originalCount) * m_size->step : 0;
    if (grown == 0) {
        out += bytes.first(end);
        return;
    }
    const qsizetype at = m_table.sizeOffset();
    out += bytes.first(at);
    out += SourceFile::formatNumber(m_size->value + grown, m_size->form);
    out += bytes.sliced(at + m_size->length, end - at - m_size->length);
}

// Characters first..first+count-1 as they stand in the file, with the
// numbers of edited ones rewritten where their value changed.
void TableSource::appendOriginals(QByteArray &out, qint32 first, qint32 count) const
{
    const QByteArrayView bytes(m_table.bytes());
    qsizetype cursor = headStart(first);
    const qsizetype end = headEnd(first + count - 1);
    const quint8 *values = reinterpret_cast<const quint8 *>(m_table.values().data());
    for (auto it = m_changed.lowerBound(first); it != m_changed.cend() && it.key() < first + count; ++it) {
        const qsizetype number = numberIndex(it.key());
        std::array<quint8, ByteLayout::kMaxBytes> now{};
        m_layout.encode(*it, now.data(), values + number);
        cursor = appendRewritten(out, bytes, cursor, m_table.places(number, m_bytesPerCharacter), now.data(),
                                 values + number);
    }
    out += bytes.sliced(cursor, end - cursor);
}

QByteArray TableSource::write() const
{
    const QByteArray &bytes = m_table.bytes();
    if (m_changed.isEmpty() && m_runs.size() == 1 && m_runs.constFirst().first == 0
        && m_runs.constFirst().count == m_originalCount)
        return bytes;
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    appendPrefix(out);
    qsizetype written = 0;
    for (const Run &run : m_runs) {
        if (run.first >= 0)
            appendOriginals(out, run.first, run.count);
        else
            out += m_added[-1 - run.first].head;
        written += run.count;
        if (written < m_count)
            out += separatorAfter(run.first + run.count - 1);
    }
    out += QByteArrayView(bytes).sliced(headEnd(m_originalCount - 1));
    return out;
}

std::optional<SetSource::TableLayout> TableSource::tableLayout() const
{
    return TableLayout{m_layout, m_table.kind() == ByteTable::Kind::CArray};
}

bool TableSource::canInsertOrRemove(QString *reason) const
{
    if (m_noInsertOrRemove && reason)
        *reason = *m_noInsertOrRemove;
    return !m_noInsertOrRemove;
}

QString TableSource::skippedLinesSummary(qsizetype count) const
{
    return count == 1 ? u"1 Stelle ist kein ganzes Zeichen und bleibt, wie sie ist."_s
                      : u"%1 Stellen sind keine ganzen Zeichen und bleiben, wie sie sind."_s.arg(count);
}
