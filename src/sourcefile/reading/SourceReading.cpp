// SPDX-License-Identifier: MIT
#include "sourcefile/reading/SourceReading.h"

#include "fileio/FileAccess.h"
#include "sourcefile/bdf/BdfSource.h"
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/GlyphTables.h"
#include "sourcefile/tables/TableSource.h"
#include "sourcefile/tables/WidthForms.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace SourceReading {

namespace {

Result refused(const QString &error)
{
    Result result;
    result.error = error;
    return result;
}

// Tables named in a refusal before "und N weitere".
constexpr qsizetype kTablesNamed = 3;

// What a file without a font holds, so that nobody looks for a table that
// is there: "3 Tabellen gefunden, keine ergibt Zeichen von 5 × 7: font (12
// Werte), …". Tables too short for one character count too: they are what
// the reader may have taken for the font.
QString noFont(const FoundTables &tables, const QString &name, const LayoutConstraints &fixed)
{
    const bool layoutFixed = fixed.orientation || fixed.firstBit || fixed.rowBytes || fixed.activeHigh || fixed.skip;
    const QString where = layoutFixed ? u"in diesem Aufbau "_s : QString();
    if (fixed.table) {
        const qsizetype index = tables.indexOf(*fixed.table);
        return u"„%1“: Die Tabelle %2 (%3 Werte) ergibt %4keine Zeichen von 5 × 7."_s.arg(
            name, *fixed.table, QString::number(tables.table(index).size()), where);
    }
    const qsizetype found = tables.foundCount();
    QStringList named;
    for (const FoundTables::Sighting &table : tables.firstFound(kTablesNamed))
        named.append(table.numbers == 1 ? u"%1 (1 Wert)"_s.arg(table.name)
                                        : u"%1 (%2 Werte)"_s.arg(table.name).arg(table.numbers));
    QString list = named.join(u", "_s);
    if (found > named.size())
        list += u" und %1 weitere"_s.arg(found - named.size());
    if (found == 1)
        return u"„%1“: 1 Tabelle gefunden, sie ergibt %2keine Zeichen von 5 × 7: %3."_s.arg(name, where, list);
    return u"„%1“: %2 Tabellen gefunden, keine ergibt %3Zeichen von 5 × 7: %4."_s.arg(name, QString::number(found),
                                                                                    where, list);
}

// The glyphs of a font spread over many tables, in the layout that fits
// them best; nothing where none allowed does.
Result readGlyphs(const QByteArray &bytes, const QList<GlyphPiece> &glyphs, const LayoutConstraints &fixed)
{
    QByteArray values;
    for (const GlyphPiece &glyph : glyphs)
        values += glyph.values;
    const int size = int(glyphs.constFirst().values.size());
    LayoutGuess::Guess guess = LayoutGuess::guessGlyphs(values, size, fixed);
    if (guess.table < 0)
        return {};
    guess.layout.skip = 0;
    guess.layout.firstCode = fixed.firstCode.value_or(GlyphTables::firstCodeOf(glyphs, size));
    Result result;
    result.form = Form::Table;
    result.source = std::make_unique<GlyphTables>(bytes, glyphs, guess.layout);
    result.words = ByteLayoutWords::glyphWords(guess.layout);
    result.guess = guess;
    return result;
}

// The glyphs that stand each on its own in the file, where they make a
// better font than any one table: more characters than the table's, and
// the table not surely an ASCII font. Asked for (glyphs), they are read
// whatever the tables hold.
std::optional<QList<GlyphPiece>> glyphsRatherThanTable(const QByteArray &bytes, const FoundTables &tables,
                                                       const LayoutGuess::Guess &guess, const LayoutConstraints &fixed)
{
    if (fixed.table || fixed.skip.value_or(0) != 0)
        return std::nullopt;
    const bool asked = fixed.glyphs.value_or(false);
    const qsizetype tableCharacters =
        guess.table < 0 ? 0 : guess.layout.characterCount(tables.table(guess.table).size());
    // Such a table wins whatever the glyphs are: the search for them is spared.
    if (!asked && guess.table >= 0
        && (guess.certainty == LayoutGuess::Certainty::Sure || tableCharacters > GlyphPieces::kMostGlyphs))
        return std::nullopt;
    std::optional<int> size;
    if (fixed.orientation == ByteLayout::Orientation::Columns)
        size = ByteLayout::kColumnBytes;
    else if (fixed.rowBytes)
        size = fixed.rowBytes;
    const QList<GlyphPiece> glyphs = GlyphPieces::largestGroup(GlyphPieces::find(bytes, tables), size);
    if (glyphs.isEmpty())
        return std::nullopt;
    if (!asked && guess.table >= 0 && tableCharacters >= glyphs.size())
        return std::nullopt;
    return glyphs;
}

// A proportional font, where a form that keeps widths reads the file: the
// structure of such a form is proof enough, so it is taken unasked. Asked
// for one (widths=FORM), nothing else is read.
std::optional<Result> readWidths(const QByteArray &bytes, const FoundTables &tables, const QString &name,
                                 const LayoutConstraints &fixed)
{
    if (fixed.glyphs)
        return std::nullopt;
    if (fixed.widths && !WidthForms::formWords().contains(*fixed.widths))
        return refused(u"„%1“ ist keine Form mit Breiten (%2)."_s.arg(*fixed.widths, WidthForms::formWords().join(u", "_s)));
    const QList<WidthReading> readings = WidthForms::find(bytes, tables, fixed.widths, fixed.table);
    if (readings.isEmpty()) {
        if (fixed.widths)
            return refused(u"„%1“ enthält keine Schrift mit Breiten in der Form „%2“."_s.arg(name, *fixed.widths));
        return std::nullopt;
    }
    const WidthReading &taken = readings.constFirst();
    if (!taken.refusal.isEmpty())
        return refused(u"„%1“: %2"_s.arg(name, taken.refusal));
    Result result;
    result.form = Form::Table;
    result.source = taken.source();
    result.words = taken.words;
    result.guess = LayoutGuess::Guess{taken.table, ByteLayout{}, LayoutGuess::Certainty::Sure, taken.reason};
    return result;
}

Result readTable(const QByteArray &bytes, const QString &name, const Request &request)
{
    const FoundTables tables = FoundTables::scan(bytes);
    const auto noTables = [&name] {
        return refused(u"„%1“ enthält keine Zeichenzeile und keine Tabelle mit Bytewerten."_s.arg(name));
    };
    if (request.fixed.table && tables.isEmpty())
        return noTables();
    if (request.fixed.table && tables.indexOf(*request.fixed.table) < 0)
        return refused(u"„%1“ enthält keine Tabelle „%2“."_s.arg(name, *request.fixed.table));
    if (std::optional<Result> widths = readWidths(bytes, tables, name, request.fixed))
        return std::move(*widths);
    const LayoutGuess::Guess guess = request.fixed.glyphs ? LayoutGuess::Guess{} : LayoutGuess::guess(tables, request.fixed);
    if (const auto glyphs = glyphsRatherThanTable(bytes, tables, guess, request.fixed)) {
        if (Result read = readGlyphs(bytes, *glyphs, request.fixed); read.source)
            return read;
    }
    if (request.fixed.glyphs)
        return refused(u"„%1“ enthält keine Zeichen, die je unter einem eigenen Namen in diesem Aufbau stehen."_s.arg(name));
    if (tables.foundCount() == 0)
        return noTables();
    if (guess.table < 0)
        return refused(noFont(tables, name, request.fixed));
    Result result;
    result.form = Form::Table;
    if (request.choose) {
        result.table = request.choose(tables, guess);
        if (!result.table)
            return {};
    } else {
        result.table = TableChoice{guess.table, guess.layout};
        result.guess = guess;
    }
    auto read = TableSource::read(tables, result.table->table, result.table->layout, name);
    if (!read.source)
        return refused(read.error);
    result.source = std::make_unique<TableSource>(std::move(*read.source));
    result.words = ByteLayoutWords::words(result.table->layout, tables.name(result.table->table));
    return result;
}

} // namespace

Result read(const QByteArray &bytes, const QString &name, const Request &request)
{
    if (BdfSource::isBdf(bytes)) {
        if (request.tablesOnly)
            return refused(u"„%1“ ist eine BDF-Schrift; --read gilt nur für Tabellen."_s.arg(name));
        std::optional<CodeRange> codes = CodeRange{BdfSource::kFirstPrintable, BdfSource::kLastPrintable};
        if (request.chooseCodes)
            codes = request.chooseCodes(*codes);
        if (!codes)
            return {};
        if (!codes->isValid())
            return refused(u"Die Codes %1 bis %2 sind kein Bereich von 0 bis %3."_s.arg(codes->first)
                               .arg(codes->last)
                               .arg(CodeRange::kHighest));
        auto font = BdfSource::read(bytes, codes->first, codes->last, name);
        if (!font.source)
            return refused(font.error);
        Result result;
        result.form = Form::Bdf;
        result.codes = codes;
        result.source = std::make_unique<BdfSource>(std::move(*font.source));
        return result;
    }
    if (!request.tablesOnly) {
        AssemblerSource::ReadResult own = AssemblerSource::read(bytes, name);
        // Our own form reads every file of DB lines with seven values, the
        // rows of an active-high table too; where its characters look like
        // a font's negative, the file is a table, read as the guess (or the
        // user) reads it. Cancelled is cancelled; a table refused leaves the
        // file to our own form.
        if (own.source && LayoutGuess::looksInverted(own.source->characters())) {
            Result table = readTable(bytes, name, request);
            if (table.source || table.error.isEmpty())
                return table;
        }
        // A file with NUL bytes is no source of any kind: say why as the
        // program's own form would.
        if (own.source || bytes.contains('\0')) {
            Result result;
            if (own.source)
                result.source = std::make_unique<AssemblerSource>(std::move(*own.source));
            result.error = own.error;
            return result;
        }
    }
    return readTable(bytes, name, request);
}

Result readFile(const QString &path, const Request &request, QByteArray *bytes)
{
    QString error;
    std::optional<QByteArray> read = FileAccess::readBytes(path, &error);
    if (!read)
        return refused(error);
    Result result = SourceReading::read(*read, FileAccess::displayName(path), request);
    if (bytes && result.source)
        *bytes = std::move(*read);
    return result;
}

std::unique_ptr<SetSource> newSource(const CharacterSet &set)
{
    return std::make_unique<AssemblerSource>(AssemblerSource::fromCharacterSet(set));
}

std::optional<TableChoice> choiceOf(const FoundTables &tables, const QString &words)
{
    const auto fixed = ByteLayoutWords::parse(words);
    const auto *constraints = std::get_if<LayoutConstraints>(&fixed);
    if (!constraints || !constraints->table || tables.indexOf(*constraints->table) < 0)
        return std::nullopt;
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables, *constraints);
    if (guess.table < 0)
        return std::nullopt;
    return TableChoice{guess.table, guess.layout};
}

} // namespace SourceReading
