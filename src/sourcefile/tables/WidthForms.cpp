// SPDX-License-Identifier: MIT
#include "sourcefile/tables/WidthForms.h"

#include "sourcefile/tables/AdvanceForm.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/WidthRecords.h"
#include "sourcefile/tables/WidthTable.h"
#include "sourcefile/tables/PointerGlyphs.h"
#include "sourcefile/tables/SizedForm.h"
#include "sourcefile/tables/PackedSource.h"

#include <algorithm>

namespace WidthForms {

namespace {

// One form: its word, and what it finds in a file (only in the table of
// that name where one is given).
struct Form
{
    const char *word;
    QList<WidthReading> (*find)(const QByteArray &bytes, const FoundTables &tables, const std::optional<QString> &table);
};

// Each form of a proportional font that the program reads, one line each.
const QList<Form> &forms()
{
    static const QList<Form> list{
        {WidthRecords::kWord, &WidthRecords::find},
        {WidthTable::kWord, &WidthTable::find},
        {"advance", &AdvanceForm::find},
        {"sized", &SizedForm::find},
        {"pointers", &PointerGlyphs::find},
        {"packed", &PackedSource::find},
    };
    return list;
}

} // namespace

QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables, const std::optional<QString> &form,
                         const std::optional<QString> &table)
{
    QList<WidthReading> readings;
    for (const Form &each : forms()) {
        if (!form || *form == QLatin1StringView(each.word))
            readings += each.find(bytes, tables, table);
    }
    std::stable_sort(readings.begin(), readings.end(),
                     [](const WidthReading &a, const WidthReading &b) { return a.characters > b.characters; });
    return readings;
}

QStringList formWords()
{
    QStringList words;
    for (const Form &each : forms())
        words.append(QString::fromLatin1(each.word));
    return words;
}

} // namespace WidthForms
