// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "charset/ByteLayoutWords.h"
#include "sourcefile/tables/LayoutGuess.h"
#include "sourcefile/SetSource.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FoundTables;

// The one way in: a file read as a set in whatever form it is written, each
// form read by its own room: the program's own DEFB/DB lines, a BDF font (the printable ASCII codes), or a table of byte
// values in a C or assembler source, in a layout the caller chooses or the
// guess finds.
namespace SourceReading {

// Which table of a file holds the font, and how its bytes make characters.
struct TableChoice
{
    qsizetype table = -1;
    ByteLayout layout;

    friend bool operator==(const TableChoice &, const TableChoice &) = default;
};

// The codes of a BDF font to read, first to last.
struct CodeRange
{
    static constexpr int kHighest = 0xFFFF;

    int first = 32;
    int last = 126;

    bool isValid() const { return first >= 0 && first <= last && last <= kHighest; }
    friend bool operator==(const CodeRange &, const CodeRange &) = default;
};

struct Request
{
    // Even a file in the program's own form is read through its tables.
    bool tablesOnly = false;
    // What the guess must keep (the command line's --read words).
    LayoutConstraints fixed;
    // Shown the file's tables and the guess, gives the table and layout to
    // read, or nothing to cancel. Without it the guess is taken. Not asked
    // when no table holds a whole character.
    std::function<std::optional<TableChoice>(const FoundTables &tables, const LayoutGuess::Guess &guess)> choose;
    // Given the printable ASCII range, gives the codes of a BDF font to read,
    // or nothing to cancel. Without it the printable ASCII range is read.
    std::function<std::optional<CodeRange>(const CodeRange &proposed)> chooseCodes;
};

enum class Form { Own, Bdf, Table };

struct Result
{
    std::unique_ptr<SetSource> source;  // nothing when refused or cancelled
    Form form = Form::Own;
    QString error;                      // German, when refused; empty when cancelled
    // How a table was read: the choice, as --read words ("columns,lsb-top,
    // active-high,skip=0,first=32,table=font"), and the guess when it was
    // taken without asking.
    std::optional<TableChoice> table;
    QString words;
    // The codes of a BDF font that were read.
    std::optional<CodeRange> codes;
    std::optional<LayoutGuess::Guess> guess;
};

// name stands for the input in messages.
Result read(const QByteArray &bytes, const QString &name, const Request &request = {});
// The set in the file at path; the file's bytes as read go to bytes where
// it is given (a set file compares them with the disk later).
Result readFile(const QString &path, const Request &request = {}, QByteArray *bytes = nullptr);

// A set that has no file yet, in the form this program writes new sets.
std::unique_ptr<SetSource> newSource(const CharacterSet &set);

// The choice that words (ByteLayoutWords::words) name in tables, if they fix
// one that holds a character.
std::optional<TableChoice> choiceOf(const FoundTables &tables, const QString &words);

} // namespace SourceReading
