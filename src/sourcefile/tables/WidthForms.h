// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/SetSource.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FoundTables;

// A file read as a proportional font: one of the forms that keep a width
// for every character, found by the structure only that form has (each
// width followed by as many columns, to the table's end; a header whose
// fields add up), so that a fixed-width font never reads as one.
struct WidthReading
{
    QString form;    // the word after widths= that reads it again ("records")
    // The --read words that read it again: "widths=records,table=font".
    QString words;
    // What in the file shows the form, in German, one sentence, for the
    // guess line and the report.
    QString reason;
    qsizetype table = -1;     // the table it reads (FoundTables), where one
    qsizetype characters = 0;  // how many: the reading with most is taken
    // The set as a document of the file: made only for the reading taken.
    std::function<std::unique_ptr<SetSource>()> source;
    // German, where the form is found but cannot be read (a font taller than
    // 8 rows): taken, the reading is refused with it; source is empty then.
    QString refusal;
};

namespace WidthForms {

// Every form's reading of the file, the one with most characters first;
// only form's (a word after widths=) where it is given, and only of the
// table of that name where table is given.
QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables, const std::optional<QString> &form = {},
                         const std::optional<QString> &table = {});

// The forms' words, for messages: "records, …".
QStringList formWords();

} // namespace WidthForms
