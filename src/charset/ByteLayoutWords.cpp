// SPDX-License-Identifier: MIT
#include "charset/ByteLayoutWords.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

using Orientation = ByteLayout::Orientation;
// The largest code a character may have: Unicode's last.
constexpr int kMaxCode = 0x10FFFF;

} // namespace

// An unset field allows any value. rowBytes is compared only for row layouts, so bytes=8 puts no
// limit on a column layout, and skip and the first code are not compared at all.
bool LayoutConstraints::allows(const ByteLayout &layout) const
{
    return (!orientation || *orientation == layout.orientation) && (!firstBit || *firstBit == layout.firstBit)
        && (!rowBytes || !layout.isRows() || *rowBytes == layout.rowBytes)
        && (!activeHigh || *activeHigh == layout.activeHigh) && (!spacer || *spacer == layout.spacer);
}

namespace ByteLayoutWords {

namespace {

// Every word of the layout, ending in skip= and first=.
QStringList layoutWords(const ByteLayout &layout)
{
    // The words are spelled as read() takes them back, so parsing this list yields the layout's
    // fields again.
    QStringList parts;
    if (layout.isRows()) {
        parts << u"rows"_s << (layout.firstBit == 4 ? u"msb-left"_s : u"lsb-left"_s)
              << u"bytes=%1"_s.arg(layout.rowBytes);
    } else {
        parts << u"columns"_s;
        // A bare msb-top means row 1 in bit 6, so bit 7 is written with its number, which read()
        // accepts as msb-top=7.
        parts << (layout.firstBit == 0 ? u"lsb-top"_s : layout.firstBit == 6 ? u"msb-top"_s : u"msb-top=7"_s);
        if (layout.spacer)
            parts << u"spacer"_s;
    }
    parts << (layout.activeHigh ? u"active-high"_s : u"active-low"_s) << u"skip=%1"_s.arg(layout.skip)
          << u"first=%1"_s.arg(layout.firstCode);
    return parts;
}

} // namespace

QString words(const ByteLayout &layout, const QString &table)
{
    // The table word goes last; glyphWords() leads with glyphs instead, and read() refuses glyphs
    // next to table, so the two spellings never mix.
    return (layoutWords(layout) << u"table=%1"_s.arg(table)).join(u',');
}

QString glyphWords(const ByteLayout &layout)
{
    return (QStringList{u"glyphs"_s} << layoutWords(layout)).join(u',');
}

namespace {

// Fills the fields of LayoutConstraints, each at most once, remembering which word
// set it so that a clash names both.
class WordReader
{
public:
    // Returns nothing when the word is taken, else a German message for the user. For example,
    // "Bytes = 8" gives key "bytes" and value "8", which sets rows and rowBytes 8.
    std::optional<QString> read(const QString &word)
    {
        // Key is the text before the first '=' and value everything after it, so "table=a=b" has
        // the value "a=b".
        const QString key = word.section(u'=', 0, 0).trimmed().toLower();
        const bool hasValue = word.contains(u'=');
        const QString value = word.section(u'=', 1).trimmed();
        if (!hasValue) {
            if (key == u"rows")
                return set(m_orientation, m_result.orientation, Orientation::Rows, word);
            if (key == u"columns")
                return set(m_orientation, m_result.orientation, Orientation::Columns, word);
            if (key == u"active-high" || key == u"active-low")
                return set(m_polarity, m_result.activeHigh, key == u"active-high", word);
            if (key == u"msb-top")
                return columnBit(6, word);
            if (key == u"lsb-top")
                return columnBit(0, word);
            if (key == u"msb-left")
                return rowBit(4, word);
            if (key == u"lsb-left")
                return rowBit(0, word);
            // A spacer only exists in columns, so "rows,spacer" clashes and names "rows".
            if (key == u"spacer") {
                if (auto clash = set(m_orientation, m_result.orientation, Orientation::Columns, word))
                    return clash;
                return set(m_spacer, m_result.spacer, true, word);
            }
            // Glyphs excludes table and widths; the check is made in both orders, so whichever
            // comes second is refused.
            if (key == u"glyphs") {
                if (m_result.widths)
                    return u"„%1“ und „%2“ schließen einander aus."_s.arg(m_widths, word);
                if (m_result.table)
                    return u"„%1“ und „%2“ schließen einander aus."_s.arg(m_table, word);
                return set(m_glyphs, m_result.glyphs, true, word);
            }
        } else if (key == u"widths" && !value.isEmpty()) {
            if (m_result.glyphs)
                return u"„%1“ und „%2“ schließen einander aus."_s.arg(m_glyphs, word);
            return set(m_widths, m_result.widths, value.toLower(), word);
        } else if (key == u"table" && !value.isEmpty()) {
            if (m_result.glyphs)
                return u"„%1“ und „%2“ schließen einander aus."_s.arg(m_glyphs, word);
            return set(m_table, m_result.table, value, word);
        } else {
            bool ok = false;
            // Base 0 reads C prefixes, so "first=0x20" gives 32.
            const int number = value.toInt(&ok, 0);
            // "msb-top=6" is the same as the bare word; any other number falls through to the
            // error.
            if (ok && key == u"msb-top" && (number == 6 || number == 7))
                return columnBit(number, word);
            // Orientation is set before rowBytes, so "columns,bytes=8" names the clash with
            // "columns".
            if (ok && key == u"bytes" && (number == Glyph::kRows || number == Glyph::kEighthRow)) {
                if (auto clash = set(m_orientation, m_result.orientation, Orientation::Rows, word))
                    return clash;
                return set(m_rowBytes, m_result.rowBytes, number, word);
            }
            if (ok && key == u"skip" && number >= 0)
                return set(m_skip, m_result.skip, number, word);
            if (ok && key == u"first" && number >= 0 && number <= kMaxCode)
                return set(m_first, m_result.firstCode, number, word);
        }
        // Reached by an unknown key, a flag word given a value ("rows=1"), a number out of range,
        // or an empty table or widths.
        return u"„%1“ ist kein Wort für den Aufbau (rows, columns, msb-top, lsb-top, spacer, msb-left, lsb-left, "
               "active-high, active-low, bytes=7|8, skip=N, first=N, table=NAME, glyphs, widths=FORM)."_s.arg(word);
    }

    const LayoutConstraints &result() const { return m_result; }

private:
    // The same value twice is accepted. A different one names the word that set it first and the
    // new one, e.g. "rows" and "columns".
    template<typename T>
    std::optional<QString> set(QString &by, std::optional<T> &field, const T &value, const QString &word)
    {
        if (field && *field != value)
            return u"„%1“ und „%2“ schließen einander aus."_s.arg(by, word);
        field = value;
        by = word;
        return std::nullopt;
    }

    // Column and row bits share m_bit and firstBit, so "msb-top,lsb-top" clashes. Orientation is
    // checked first, so "rows,msb-top" reports the orientation words.
    std::optional<QString> columnBit(int bit, const QString &word)
    {
        if (auto clash = set(m_orientation, m_result.orientation, Orientation::Columns, word))
            return clash;
        return set(m_bit, m_result.firstBit, bit, word);
    }

    std::optional<QString> rowBit(int bit, const QString &word)
    {
        if (auto clash = set(m_orientation, m_result.orientation, Orientation::Rows, word))
            return clash;
        return set(m_bit, m_result.firstBit, bit, word);
    }

    LayoutConstraints m_result;
    // Each string holds the word that set the matching field, used only to name it in a clash.
    QString m_orientation, m_bit, m_spacer, m_rowBytes, m_polarity, m_skip, m_first, m_table, m_glyphs, m_widths;
};

} // namespace

// Empty parts are dropped, so a trailing comma is ignored and empty text yields constraints with
// every field unset. The first problem ends reading.
std::variant<LayoutConstraints, QString> parse(const QString &text)
{
    WordReader reader;
    for (const QString &word : text.split(u',', Qt::SkipEmptyParts)) {
        if (auto problem = reader.read(word.trimmed()))
            return *problem;
    }
    return reader.result();
}

QString describe(const ByteLayout &layout)
{
    QString text;
    if (layout.isRows()) {
        // For example: "8 Zeilenbytes je Zeichen, Spalte 1 im Bit 4, Lampe an = 1-Bit, ab Code
        // 32".
        text = u"%1 Zeilenbytes je Zeichen, Spalte 1 im Bit %2"_s.arg(layout.rowBytes).arg(layout.firstBit);
    } else {
        text = (layout.spacer ? u"5 Spaltenbytes und 1 Leerbyte je Zeichen, Zeile 1 im Bit %1"_s
                              : u"5 Spaltenbytes je Zeichen, Zeile 1 im Bit %1"_s)
                   .arg(layout.firstBit);
        // Row 1 in bit 0 puts row 8 in bit 7; row 1 in bit 7 puts it in bit 0. Bit 6 never gets
        // here, as hasEighthRow() is false for it.
        if (layout.hasEighthRow())
            text += u" (Zeile 8 im Bit %1)"_s.arg(layout.firstBit == 0 ? 7 : 0);
    }
    text += layout.activeHigh ? u", Lampe an = 1-Bit"_s : u", Lampe an = 0-Bit"_s;
    // No header says nothing; one byte takes the singular.
    if (layout.skip > 0)
        text += layout.skip == 1 ? u", 1 Kopfbyte"_s : u", %1 Kopfbytes"_s.arg(layout.skip);
    return text + u", ab Code %1"_s.arg(layout.firstCode);
}

} // namespace ByteLayoutWords
