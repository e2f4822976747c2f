// SPDX-License-Identifier: MIT
#include "export/CharacterChoice.h"

#include "export/CharacterWidths.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace CharacterChoice {

namespace {

using Result = std::variant<Chosen, QString>;

QString setCodes(const CharacterSet &set)
{
    return u"Der Zeichensatz hat die Codes %1 bis %2."_s.arg(set.firstCode).arg(set.code(set.glyphs.size() - 1));
}

// A code belongs to the set when it lies in [firstCode, firstCode + size): with firstCode 32 and
// 96 glyphs, that is 32 to 127. The -1 of an unreadable number fails the first test.
bool has(const CharacterSet &set, qint64 code) { return code >= set.firstCode && code - set.firstCode < set.glyphs.size(); }

// "65-90", "65", "0x41-0x5A": decimal as the window shows codes, or hex as
// firmware sources write them.
Result codeRange(const CharacterSet &set, const QString &text)
{
    // One decimal or 0x number, optionally a second after a hyphen or en dash, with blanks around
    // either and nothing else before or after.
    static const QRegularExpression kRange(uR"(\A\s*(0[xX][0-9A-Fa-f]+|\d+)\s*(?:[-–]\s*(0[xX][0-9A-Fa-f]+|\d+)\s*)?\z)"_s);
    // Checked before matching so that blank input gets its own hint rather than the not-a-range
    // one.
    if (text.trimmed().isEmpty())
        return u"Kein Codebereich angegeben (etwa 65-90)."_s;
    const QRegularExpressionMatch match = kRange.match(text);
    if (!match.hasMatch())
        return u"„%1“ ist kein Codebereich (etwa 65-90)."_s.arg(text);
    // "065" is 65 to the user, not octal; a number too long for any set is
    // -1, outside every set.
    const auto value = [&match](int group) {
        const QString digits = match.captured(group);
        const bool hex = digits.startsWith(u"0x"_s, Qt::CaseInsensitive);
        bool ok = false;
        const qint64 number = hex ? digits.sliced(2).toLongLong(&ok, 16) : digits.toLongLong(&ok);
        return ok ? number : -1;
    };
    const qint64 first = value(1);
    const qint64 last = match.hasCaptured(2) ? value(2) : first;
    // Compared only when both numbers were read; a -1 falls through to the check below, which
    // reports the set's codes.
    if (first >= 0 && last >= 0 && last < first)
        return u"Der Codebereich „%1“ endet vor seinem Anfang."_s.arg(text.trimmed());
    if (!has(set, first) || !has(set, last))
        return setCodes(set);
    Chosen chosen;
    chosen.set.firstCode = int(first);
    // With firstCode 32, "65-90" takes 26 glyphs from index 33, and the result counts from 65.
    chosen.set.glyphs = set.glyphs.mid(first - set.firstCode, last - first + 1);
    return chosen;
}

// Each character by its Unicode code, as the Probetext shows it; one typed
// twice goes out once.
Result typedCharacters(const CharacterSet &set, const QString &text)
{
    QList<int> codes;
    // toUcs4 makes a character outside the BMP one code, not two surrogates.
    for (const char32_t character : text.toUcs4()) {
        const QString shown = QString::fromUcs4(&character, 1);
        if (!has(set, character))
            return u"„%1“ (Code %2) fehlt im Zeichensatz. "_s.arg(shown).arg(quint32(character)) + setCodes(set);
        if (!codes.contains(int(character)))
            codes.append(int(character));
    }
    if (codes.isEmpty())
        return u"Keine Zeichen angegeben."_s;
    Chosen chosen;
    chosen.set.firstCode = codes.constFirst();
    for (const int code : std::as_const(codes))
        chosen.set.glyphs.append(set.glyphs[code - set.firstCode]);
    bool consecutive = true;
    // Typed "ABC" matches the set's code at every position and leaves codes empty. Typed "CA" does
    // not, so its codes go along.
    for (qsizetype index = 0; index < codes.size(); ++index)
        consecutive = consecutive && codes[index] == chosen.set.code(index);
    if (!consecutive)
        chosen.codes = codes;
    return chosen;
}

} // namespace

std::variant<Chosen, QString> choose(const CharacterSet &set, const ExportOptions &options)
{
    // All takes the set as it is, even an empty one, before the empty check below.
    if (options.choice == ExportOptions::Choice::All)
        return Chosen{set, {}};
    if (set.glyphs.isEmpty())
        return u"Der Zeichensatz hat keine Zeichen."_s;
    if (options.choice == ExportOptions::Choice::Codes)
        return codeRange(set, options.chosen);
    return typedCharacters(set, options.chosen);
}

std::optional<QString> problem(const CharacterSet &set, const ExportOptions &options)
{
    const auto result = choose(set, options);
    if (const auto *reason = std::get_if<QString>(&result))
        return *reason;
    // Only records and width tables write codes in one-byte header fields. A BDF font with such a
    // layout set is not checked.
    if (options.isProportional() && options.language != ExportOptions::Language::Bdf) {
        const auto &chosen = std::get<Chosen>(result);
        return CharacterWidths::codesProblem(chosen.set, chosen.codes);
    }
    return std::nullopt;
}

} // namespace CharacterChoice
