// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/Lexing.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <optional>
#include <type_traits>

// The lines and words of a BDF font as BdfParser meets them. Inline, as the
// parser asks them for every line of a font of thousands of glyphs.
namespace BdfTokens {

// The blank-separated words of a line: the first few, which is all a
// keyword line of BDF has, and how many there are. Made for several lines
// of every glyph, so nothing is allocated.
class Words
{
public:
    static constexpr qsizetype kKept = 5;

    explicit Words(QByteArrayView line)
    {
        qsizetype i = 0;
        while (i < line.size()) {
            while (i < line.size() && Lexing::isBlank(line[i]))
                ++i;
            const qsizetype start = i;
            while (i < line.size() && !Lexing::isBlank(line[i]))
                ++i;
            if (i > start) {
                if (m_count < kKept)
                    m_words[std::size_t(m_count)] = line.sliced(start, i - start);
                ++m_count;
            }
        }
    }

    qsizetype size() const { return m_count; }
    // Only the first kKept words are kept.
    QByteArrayView operator[](qsizetype index) const
    {
        Q_ASSERT(index < qMin(m_count, kKept));
        return m_words[std::size_t(index)];
    }

private:
    std::array<QByteArrayView, kKept> m_words;
    qsizetype m_count = 0;
};

// Whether the line, from its first word on, starts with the keyword as
// that whole word: compared in place, with no call for the bytes, as every
// line of a font is asked for several keywords.
template<std::size_t N>
Q_ALWAYS_INLINE bool startsWithWord(QByteArrayView words, const char (&keyword)[N])
{
    constexpr qsizetype length = N - 1;
    return words.size() >= length && words[0] == keyword[0] && std::memcmp(words.data(), keyword, length) == 0
        && (words.size() == length || Lexing::isBlank(words[length]));
}

// The words after the keyword that words starts with (startsWithWord()).
template<std::size_t N>
Words valuesAfter(QByteArrayView words, const char (&)[N])
{
    return Words(words.sliced(N - 1));
}

// The line from its first word on, empty when it has none.
Q_ALWAYS_INLINE QByteArrayView fromFirstWord(QByteArrayView line)
{
    qsizetype start = 0;
    while (start < line.size() && Lexing::isBlank(line[start]))
        ++start;
    return line.sliced(start);
}

// A word of the bytes at p, as it stands in memory.
template<typename Word>
Q_ALWAYS_INLINE Word wordAt(const char *p)
{
    Word word;
    std::memcpy(&word, p, sizeof(Word));
    return word;
}

// Whether the text has the bytes of the literal (its space or LF
// included) at p: compared as two words that may overlap, as a call to
// memcmp() would cost more than these few bytes.
template<std::size_t N>
Q_ALWAYS_INLINE bool bytesAt(QByteArrayView text, qsizetype p, const char (&literal)[N])
{
    constexpr qsizetype length = N - 1;
    static_assert(length >= 4 && length <= 16);
    using Word = std::conditional_t<(length >= 8), quint64, quint32>;
    constexpr qsizetype last = length - qsizetype(sizeof(Word));
    if (text.size() - p < length)
        return false;
    const char *d = text.data() + p;
    return wordAt<Word>(d) == wordAt<Word>(literal) && wordAt<Word>(d + last) == wordAt<Word>(literal + last);
}

// Just after the LF that ends the line at p; nothing when the text ends first.
Q_ALWAYS_INLINE std::optional<qsizetype> afterLineFeed(QByteArrayView text, qsizetype p)
{
    const void *newline = std::memchr(text.data() + p, '\n', std::size_t(text.size() - p));
    if (!newline)
        return std::nullopt;
    return static_cast<const char *>(newline) - text.data() + 1;
}

// The lines of text from a place in it, each without its line ending.
class Lines
{
public:
    // A view, not the array: its data and size stay at hand as lines are read.
    Lines(QByteArrayView bytes, qsizetype from) : m_bytes(bytes), m_next(from) {}

    bool next()
    {
        if (m_next >= m_bytes.size())
            return false;
        m_start = m_next;
        const char *data = m_bytes.data();
        const auto *newline = static_cast<const char *>(std::memchr(data + m_start, '\n', std::size_t(m_bytes.size() - m_start)));
        m_end = newline ? newline - data : m_bytes.size();
        m_next = newline ? m_end + 1 : m_bytes.size();
        return true;
    }
    qsizetype start() const { return m_start; }
    QByteArrayView text() const
    {
        qsizetype end = m_end;
        if (end > m_start && m_bytes[end - 1] == '\r')
            --end;
        return QByteArrayView(m_bytes).sliced(m_start, end - m_start);
    }
    qsizetype after() const { return m_next; }
    // The next line starts there, the lines before it were read elsewhere.
    void skipTo(qsizetype next) { m_next = next; }
    bool endsInCrLf() const { return m_end > m_start && m_end < m_bytes.size() && m_bytes[m_end - 1] == '\r'; }

private:
    QByteArrayView m_bytes;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    qsizetype m_next = 0;
};

} // namespace BdfTokens
