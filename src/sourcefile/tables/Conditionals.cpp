// SPDX-License-Identifier: MIT
#include "sourcefile/tables/Conditionals.h"

#include "sourcefile/notation/Lexing.h"

#include <algorithm>

using Lexing::isDigit;
using Lexing::isIdentifierChar;

namespace {

// Macros that name macros that name ... this deep are not followed.
constexpr int kMaxExpansion = 16;

// The text of a preprocessor line as words: blanks, comments and line
// continuations between them fall away.
class Words
{
public:
    // Only a view of the text is held, so the text must outlive the Words. m_at walks it forward
    // from 0 and never goes back.
    explicit Words(QByteArrayView text) : m_text(text) {}

    bool atEnd()
    {
        // Blanks and comments are skipped first, so a line ending in a comment or a line
        // continuation still counts as at its end.
        skipSpace();
        return m_at >= m_text.size();
    }

    // The next word without taking it: an identifier, a number or an
    // operator of up to two characters.
    QByteArrayView peek()
    {
        skipSpace();
        if (m_at >= m_text.size())
            return {};
        // Numbers start with a digit, which isIdentifierChar also takes (isIdentifier below rules
        // digits out), so 0x10UL comes out as one word.
        qsizetype end = m_at + 1;
        if (isIdentifierChar(m_text[m_at])) {
            while (end < m_text.size() && isIdentifierChar(m_text[end]))
                ++end;
        } else if (end < m_text.size()) {
            // Any other character is a word of one unless it and the next form one of these pairs.
            // "a<=b" gives a, <=, b, and "!defined" gives !, defined.
            static constexpr std::array<QByteArrayView, 8> kPairs{"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
            const QByteArrayView pair = m_text.sliced(m_at, 2);
            if (std::find(kPairs.cbegin(), kPairs.cend(), pair) != kPairs.cend())
                ++end;
        }
        return m_text.sliced(m_at, end - m_at);
    }

    QByteArrayView next()
    {
        const QByteArrayView word = peek();
        // peek has already skipped the blanks, so m_at stands at the word and moves past it.
        m_at += word.size();
        return word;
    }

    bool take(QByteArrayView word)
    {
        // Whole words are compared, so take("!") does not take the "!" of a "!=", since peek
        // returns "!=".
        if (peek() != word)
            return false;
        m_at += word.size();
        return true;
    }

    // What is left, from the next word on.
    QByteArrayView rest()
    {
        skipSpace();
        return m_text.sliced(m_at);
    }

private:
    void skipSpace()
    {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            const char after = m_at + 1 < m_text.size() ? m_text[m_at + 1] : '\0';
            // A backslash right before a line break is a line continuation and is passed over like
            // a blank.
            if (Lexing::isCSpace(c) || (c == '\\' && (after == '\n' || after == '\r'))) {
                ++m_at;
            } else if (c == '/' && after == '/') {
                // A // comment runs to the end of the text, which holds one preprocessor line.
                m_at = m_text.size();
            } else if (c == '/' && after == '*') {
                const qsizetype end = m_text.indexOf("*/", m_at + 2);
                m_at = end < 0 ? m_text.size() : end + 2;
            } else {
                break;
            }
        }
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

bool isIdentifier(QByteArrayView word) { return !word.isEmpty() && isIdentifierChar(word[0]) && !isDigit(word[0]); }

} // namespace

// An #if condition evaluated on the macros known: a value, or nothing
// where it depends on what the file does not say.
class ConditionExpression
{
public:
    using Value = std::optional<qint64>;

    // depth counts the macro bodies entered so far. An evaluation from Conditionals::evaluate
    // starts at 0.
    ConditionExpression(const Conditionals &conditionals, int depth) : m_conditionals(conditionals), m_depth(depth) {}

    // Nothing where a word is not understood either.
    Value evaluate(QByteArrayView text)
    {
        Words words(text);
        // logical with isOr is the loosest level: || over &&, over comparisons, sums, products and
        // unary operators.
        const Value value = logical(words, true);
        // Leftover words make the whole condition unknown. In "A ? 1 : 2" the ? stays unread, and
        // an unclosed parenthesis sets m_failed.
        return m_failed || !words.atEnd() ? std::nullopt : value;
    }

private:
    // || (isOr) and &&: a side that decides alone, true for || and false
    // for &&, decides where the other is not known.
    Value logical(Words &words, bool isOr)
    {
        const auto operand = [&] { return isOr ? logical(words, false) : comparison(words); };
        // A side decides alone when it is known and its truth equals the operator's: nonzero for
        // ||, zero for &&.
        const auto decides = [isOr](const Value &side) { return side && (*side != 0) == isOr; };
        Value value = operand();
        while (words.take(isOr ? "||" : "&&")) {
            const Value right = operand();
            // With X unknown, "X && 0" gives 0 because the 0 decides. "X || 0" has no deciding
            // side and gives unknown.
            if (decides(value) || decides(right))
                value = isOr ? 1 : 0;
            else
                value = value && right ? Value(isOr ? 0 : 1) : std::nullopt;
        }
        return value;
    }

    Value comparison(Words &words)
    {
        Value value = sum(words);
        for (;;) {
            // Shifts arrive as the words << and >>, match no operator here or below, and so are
            // left unread. That makes the condition unknown.
            const QByteArrayView op = words.peek();
            if (op != "==" && op != "!=" && op != "<" && op != ">" && op != "<=" && op != ">=")
                return value;
            words.next();
            const Value right = sum(words);
            // Once either side is unknown the chain stays unknown, but its words are still taken
            // so that parsing goes on.
            if (!value || !right) {
                value = std::nullopt;
                continue;
            }
            const qint64 a = *value;
            const qint64 b = *right;
            const bool holds = op == "==" ? a == b : op == "!=" ? a != b : op == "<" ? a < b : op == ">" ? a > b
                : op == "<=" ? a <= b : a >= b;
            value = holds ? 1 : 0;
        }
    }

    Value sum(Words &words)
    {
        Value value = product(words);
        for (;;) {
            const QByteArrayView op = words.peek();
            if (op != "+" && op != "-")
                return value;
            words.next();
            const Value right = product(words);
            // "2 + X" with X unknown gives unknown, and so does every sum that uses it.
            value = value && right ? Value(op == "+" ? *value + *right : *value - *right) : std::nullopt;
        }
    }

    Value product(Words &words)
    {
        Value value = unary(words);
        for (;;) {
            const QByteArrayView op = words.peek();
            if (op != "*" && op != "/" && op != "%")
                return value;
            words.next();
            const Value right = unary(words);
            // Division or modulo by a known zero gives unknown instead of dividing. "4 / 0" is
            // unknown, "4 * 0" is 0.
            if (!value || !right || (op != "*" && *right == 0))
                value = std::nullopt;
            else
                value = op == "*" ? *value * *right : op == "/" ? *value / *right : *value % *right;
        }
    }

    Value unary(Words &words)
    {
        if (words.take("!")) {
            const Value value = unary(words);
            // !0 is 1, and ! of any known nonzero value is 0.
            return value ? Value(*value == 0 ? 1 : 0) : std::nullopt;
        }
        if (words.take("-")) {
            const Value value = unary(words);
            return value ? Value(-*value) : std::nullopt;
        }
        if (words.take("+"))
            return unary(words);
        return primary(words);
    }

    Value primary(Words &words)
    {
        if (words.take("(")) {
            // A parenthesis restarts at the loosest level. A missing ")" sets m_failed, and
            // evaluate then drops the value returned here.
            const Value value = logical(words, true);
            if (!words.take(")"))
                m_failed = true;
            return value;
        }
        const QByteArrayView word = words.next();
        if (word.isEmpty()) {
            m_failed = true;
            return std::nullopt;
        }
        if (isDigit(word[0]))
            return number(word);
        if (!isIdentifier(word)) {
            m_failed = true;
            return std::nullopt;
        }
        if (word == "defined") {
            // Both "defined X" and "defined(X)" are read. A name the file never defines nor
            // undefines is unknown, since a build may pass it in.
            const bool parenthesis = words.take("(");
            const QByteArrayView name = words.next();
            if (!isIdentifier(name) || (parenthesis && !words.take(")"))) {
                m_failed = true;
                return std::nullopt;
            }
            switch (m_conditionals.defined(name)) {
            case Conditionals::Truth::True:
                return 1;
            case Conditionals::Truth::False:
                return 0;
            case Conditionals::Truth::Unknown:
                break;
            }
            return std::nullopt;
        }
        return macroValue(word);
    }

    Value macroValue(QByteArrayView name)
    {
        const auto macro = m_conditionals.m_macros.constFind(name.toByteArray());
        // A name the file never mentions in #define or #undef is unknown, not 0: a build may
        // define it.
        if (macro == m_conditionals.m_macros.cend())
            return std::nullopt;
        // C reads a name that is no macro as 0.
        if (!macro->defined)
            return 0;
        // Function-like macros, empty bodies ("#define FOO" then "#if FOO") and chains
        // kMaxExpansion deep are unknown. With "#define A B" and "#define B 1", A reads B's body
        // at depth 1 and gives 1.
        if (macro->function || macro->body.isEmpty() || m_depth >= kMaxExpansion)
            return std::nullopt;
        // The body is parsed whole, with its own words and failure flag, so leftovers in the body
        // make this name unknown.
        return ConditionExpression(m_conditionals, m_depth + 1).evaluate(macro->body);
    }

    static Value number(QByteArrayView word)
    {
        // Integer suffixes are stripped: "0x10UL" becomes "0x10". Base 0 then reads 0x as hex and
        // a leading 0 as octal.
        while (!word.isEmpty() && QByteArrayView("uUlL").contains(word.back()))
            word.chop(1);
        bool ok = false;
        const qint64 value = word.toByteArray().toLongLong(&ok, 0);
        return ok ? Value(value) : std::nullopt;
    }

    const Conditionals &m_conditionals;
    int m_depth = 0;
    bool m_failed = false;
};

void Conditionals::take(QByteArrayView line, qsizetype offset)
{
    Words words(line);
    // The # is taken where present, and blanks after it are skipped, so "#  if" is read as "if".
    words.take("#");
    const QByteArrayView directive = words.next();
    if (directive == "if") {
        open(offset, evaluate(words.rest()));
    } else if (directive == "ifdef" || directive == "ifndef" || directive == "elifdef" || directive == "elifndef") {
        Truth truth = defined(words.next());
        // #ifndef and #elifndef invert a known truth. Unknown stays unknown.
        if (directive.endsWith("ndef") && truth != Truth::Unknown)
            truth = truth == Truth::True ? Truth::False : Truth::True;
        // ifdef and ifndef open a group, while elifdef and elifndef begin with "el" and move to
        // the next branch.
        if (directive.startsWith("if"))
            open(offset, truth);
        else
            nextBranch(offset, truth);
    } else if (directive == "elif") {
        nextBranch(offset, evaluate(words.rest()));
    } else if (directive == "else") {
        nextBranch(offset, std::nullopt);
    } else if (directive == "endif") {
        close(offset);
    } else if ((directive == "define" || directive == "undef") && inBuild()) {
        const QByteArrayView name = words.next();
        if (!isIdentifier(name))
            return;
        // An #undef stores the macro as not defined. defined() then gives False, not Unknown, and
        // the name reads as 0.
        Macro &macro = m_macros[name.toByteArray()];
        macro.defined = directive == "define";
        // F(x) is a function; F (x) an object whose body starts with (.
        const qsizetype nameEnd = name.data() - line.data() + name.size();
        macro.function = macro.defined && nameEnd < line.size() && line[nameEnd] == '(';
        macro.body = macro.defined && !macro.function ? words.rest().trimmed().toByteArray() : QByteArray();
    }
}

void Conditionals::open(qsizetype offset, Truth truth)
{
    Open group;
    group.offset = offset;
    // A choice made by choose() overrides the build for the #if at exactly that offset, whatever
    // its truth. A False #if leaves chosen at -1 so that a later branch can be taken.
    if (m_choice && m_choice->first == offset)
        group.chosen = m_choice->second;
    else if (truth != Truth::False)
        group.chosen = 0;
    // reading() is checked before this group is pushed, so only groups met in a read branch are
    // logged.
    if (m_logging && reading()) {
        group.logged = m_log.size();
        m_log.append({{offset}, group.chosen});
    }
    m_stack.append(group);
}

// An #elif (with its truth) or an #else (without).
void Conditionals::nextBranch(qsizetype offset, std::optional<Truth> truth)
{
    // An #elif or #else with no group open, or after the group's #else, is ignored.
    if (m_stack.isEmpty() || m_stack.constLast().sawElse)
        return;
    Open &group = m_stack.last();
    ++group.branch;
    group.sawElse = !truth;
    // The first branch whose truth is not False is taken, and #else takes what is left. With "#if
    // 0", "#elif X" (unknown) and "#else", branch 1 is chosen.
    if (group.chosen < 0 && (!truth || *truth != Truth::False))
        group.chosen = group.branch;
    // Noted as it goes: an initializer may end before the group does.
    if (group.logged >= 0) {
        m_log[group.logged].branches.append(offset);
        m_log[group.logged].taken = group.chosen;
    }
}

void Conditionals::close(qsizetype offset)
{
    if (m_stack.isEmpty())
        return;
    Open &group = m_stack.last();
    // For an #if without #else, the empty branch is counted and stands at the #endif. "#if 0 …
    // #endif" chooses branch 1, which holds nothing.
    if (!group.sawElse) {
        // The empty branch of an #if without #else.
        ++group.branch;
        if (group.chosen < 0)
            group.chosen = group.branch;
        if (group.logged >= 0)
            m_log[group.logged].branches.append(offset);
    }
    if (group.logged >= 0)
        m_log[group.logged].taken = group.chosen;
    m_stack.removeLast();
    // Closing a group opened before startReading lowers the base, so reading() still looks only at
    // groups inside the stack.
    m_base = qMin(m_base, m_stack.size());
}

Conditionals::Truth Conditionals::defined(QByteArrayView name) const
{
    const auto macro = m_macros.constFind(name.toByteArray());
    if (macro == m_macros.cend())
        return Truth::Unknown;
    return macro->defined ? Truth::True : Truth::False;
}

Conditionals::Truth Conditionals::evaluate(QByteArrayView expression) const
{
    const ConditionExpression::Value value = ConditionExpression(*this, 0).evaluate(expression);
    if (!value)
        return Truth::Unknown;
    return *value ? Truth::True : Truth::False;
}

bool Conditionals::chosenFrom(qsizetype first) const
{
    // Every group from first on must be in its chosen branch. With no such group the answer is
    // true.
    return std::all_of(m_stack.cbegin() + first, m_stack.cend(), [](const Open &group) { return group.branch == group.chosen; });
}

bool Conditionals::inBuild() const { return chosenFrom(0); }

void Conditionals::startReading(bool logGroups)
{
    // Groups open now fall below the base and are ignored by reading() until they close.
    m_base = m_stack.size();
    m_logging = logGroups;
    m_log.clear();
}

bool Conditionals::reading() const { return chosenFrom(m_base); }
