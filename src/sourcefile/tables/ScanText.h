// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/Lexing.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

// What the scans of a source for tables share: the text and its small moves,
// and the line count. Within the tables' room only.
namespace TableScanText {

inline constexpr int kMaxByte = 255;

// One scan reads C and assembler alike, with C's blanks in both.
using Lexing::isCBlank;
using Lexing::isCSpace;
// What ends an assembler operand.
inline constexpr quint16 kEndsOperand = Lexing::kCSpace | Lexing::Comma | Lexing::Semicolon;

// The words that make a line of a table: the data directives, and PIC's
// RETLW (and DT, which assembles to RETLWs), with which a PIC keeps a table
// in its program memory as one "return with this value" per byte.
Q_ALWAYS_INLINE bool isTableDirective(QByteArrayView word)
{
    switch (word.size()) {
    case 2:
        return Lexing::sameWord(word, "DT") || Lexing::isByteDirective(word);
    case 5:
        return Lexing::sameWord(word, "RETLW") || Lexing::isByteDirective(word);
    default:
        return Lexing::isByteDirective(word);
    }
}

// Bytes from 0x80 on are UTF-8 letters of a name (a label "fönt"): the
// assemblers and compilers that take such names take them whole.
constexpr bool isNameChar(char c) { return Lexing::isIdentifierChar(c) || uchar(c) >= 0x80; }

// A text of n bytes with the small moves both languages need.
class Text
{
public:
    Text(const char *data, qsizetype size) : d(data), n(size) {}

    char at(qsizetype p) const { return p < n ? d[p] : '\0'; }

    // A line ends at LF, or at a CR that no LF follows (old Macintosh files
    // and stray CRs), as the program's own form reads them; the CR of a
    // CR LF stays on its line as a blank.
    qsizetype lineEnd(qsizetype p) const
    {
        // Searched in growing windows: a file of CR line ends is not searched
        // to its end for an LF at every line.
        for (qsizetype from = p, window = kLineWindow;; from += window, window *= 4) {
            const qsizetype to = n - from <= window ? n : from + window;
            const void *newline = from < to ? std::memchr(d + from, '\n', std::size_t(to - from)) : nullptr;
            const qsizetype end = newline ? static_cast<const char *>(newline) - d : to;
            const qsizetype lone = loneReturnBefore(from, end);
            if (lone < end || newline || to == n)
                return lone;
        }
    }

    bool isLoneReturn(qsizetype p) const { return d[p] == '\r' && at(p + 1) != '\n'; }
    bool isLineBreak(qsizetype p) const { return d[p] == '\n' || isLoneReturn(p); }

    // The line breaks in [from, to), for line numbers.
    qsizetype lineBreaks(qsizetype from, qsizetype to) const
    {
        qsizetype count = std::count(d + from, d + to, '\n');
        if (from < to && std::memchr(d + from, '\r', std::size_t(to - from))) {
            for (qsizetype p = from; p < to; ++p)
                count += isLoneReturn(p) ? 1 : 0;
        }
        return count;
    }

    // Past the */ of a comment that starts at p.
    qsizetype blockCommentEnd(qsizetype p) const
    {
        for (qsizetype i = p + 2; i + 1 < n; ++i) {
            if (d[i] == '*' && d[i + 1] == '/')
                return i + 2;
        }
        return n;
    }

    bool atLineStart(qsizetype p) const
    {
        while (p > 0 && isCBlank(d[p - 1]) && !isLoneReturn(p - 1))
            --p;
        return p == 0 || isLineBreak(p - 1);
    }

    // The newline that ends a preprocessor line, its continuations included.
    qsizetype directiveEnd(qsizetype p) const
    {
        for (;;) {
            const qsizetype end = lineEnd(p);
            qsizetype last = end;
            while (last > p && isCBlank(d[last - 1]))
                --last;
            if (end >= n || last == p || d[last - 1] != '\\')
                return end;
            p = end + 1;
        }
    }

    // The newline that ends a // comment: a backslash at a line's end
    // carries it on to the next line, as the compiler joins such lines
    // before it sees any comment.
    qsizetype lineCommentEnd(qsizetype p) const { return directiveEnd(p); }

    // Past a string or character literal that starts at p; one left open
    // ends with its line, as the compiler would give up there.
    qsizetype quotedEnd(qsizetype p) const
    {
        const char quote = d[p];
        for (qsizetype i = p + 1; i < n; ++i) {
            if (d[i] == '\\')
                ++i;
            else if (d[i] == quote)
                return i + 1;
            else if (isLineBreak(i))
                return i;
        }
        return n;
    }

    // Blanks, newlines, comments and preprocessor lines: what may stand
    // between two tokens of C. With stopAtDirective, a preprocessor line is
    // left for the caller, which decides which branch of an #if it reads.
    qsizetype skipCSpace(qsizetype p, bool stopAtDirective = false) const
    {
        while (p < n) {
            const char c = d[p];
            if (c == ' ' || c == '\n') {
                ++p;
            } else if (uchar(c) > '/') {
                break;
            } else if (isCSpace(c)) {
                ++p;
            } else if (c == '/' && at(p + 1) == '/') {
                p = lineCommentEnd(p);
            } else if (c == '/' && at(p + 1) == '*') {
                p = blockCommentEnd(p);
            } else if (c == '#' && !stopAtDirective && atLineStart(p)) {
                p = directiveEnd(p);
            } else {
                break;
            }
        }
        return p;
    }

    // The # of the next preprocessor line from p on, past comments and
    // literals; n where none follows.
    qsizetype nextDirective(qsizetype p) const
    {
        while (p < n) {
            const char c = d[p];
            if (c == '/' && at(p + 1) == '/')
                p = lineCommentEnd(p);
            else if (c == '/' && at(p + 1) == '*')
                p = blockCommentEnd(p);
            else if (c == '"' || c == '\'')
                p = quotedEnd(p);
            else if (c == '#' && atLineStart(p))
                return p;
            else
                ++p;
        }
        return n;
    }

    qsizetype identifierEnd(qsizetype p) const
    {
        while (p < n && Lexing::isIdentifierChar(d[p]))
            ++p;
        return p;
    }

    // The end of an assembler operand or word.
    qsizetype wordEnd(qsizetype p, bool stopAtColon) const
    {
        const quint16 ends = stopAtColon ? kEndsOperand | Lexing::Colon : kEndsOperand;
        while (p < n && !Lexing::is(d[p], ends))
            ++p;
        return p;
    }

    QByteArrayView view(qsizetype start, qsizetype end) const { return QByteArrayView(d + start, end - start); }

    const char *d;
    qsizetype n;

private:
    static constexpr qsizetype kLineWindow = 256;

    // The first CR in [p, end) that ends a line of its own, else end.
    qsizetype loneReturnBefore(qsizetype p, qsizetype end) const
    {
        while (p < end) {
            const void *found = std::memchr(d + p, '\r', std::size_t(end - p));
            if (!found)
                return end;
            const qsizetype at = static_cast<const char *>(found) - d;
            if (isLoneReturn(at))
                return at;
            p = at + 1;
        }
        return end;
    }
};

// The line of increasing offsets, counted as the scan goes.
class LineCounter
{
public:
    explicit LineCounter(const Text &text) : m_text(text) {}
    quint32 lineAt(qsizetype offset)
    {
        m_line += quint32(m_text.lineBreaks(m_position, offset));
        m_position = offset;
        return m_line;
    }

private:
    const Text &m_text;
    qsizetype m_position = 0;
    quint32 m_line = 1;
};

} // namespace TableScanText
