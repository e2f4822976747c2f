// SPDX-License-Identifier: MIT
#include "sourcefile/reading/SourceReading.h"

#include "fileio/FileAccess.h"
#include "sourcefile/bdf/BdfSource.h"
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/TableSource.h"

using namespace Qt::StringLiterals;

namespace SourceReading {

namespace {

Result refused(const QString &error)
{
    Result result;
    result.error = error;
    return result;
}

Result readTable(const QByteArray &bytes, const QString &name, const Request &request)
{
    const FoundTables tables = FoundTables::scan(bytes);
    if (tables.isEmpty())
        return refused(u"„%1“ enthält keine Zeichenzeile und keine Tabelle mit Bytewerten."_s.arg(name));
    if (request.fixed.table && tables.indexOf(*request.fixed.table) < 0)
        return refused(u"„%1“ enthält keine Tabelle „%2“."_s.arg(name, *request.fixed.table));
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables, request.fixed);
    if (guess.table < 0)
        return refused(u"„%1“ enthält keine Tabelle mit einem ganzen Zeichen in diesem Aufbau."_s.arg(name));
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
