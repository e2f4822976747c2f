// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "export/ExportOptions.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// Which characters of a set an export writes (ExportOptions::choice): the
// one rule for the command line and the export dialog.
namespace CharacterChoice {

struct Chosen
{
    // The chosen characters in the order they go out; firstCode is the first
    // one's code.
    CharacterSet set;
    // Each character's code where they are not consecutive from firstCode
    // (characters typed out of order or with gaps), else empty: the C
    // constant NAME_FIRST only means something for consecutive codes.
    QList<int> codes;
};

// The characters options chooses from set, or why it chooses none, in German.
std::variant<Chosen, QString> choose(const CharacterSet &set, const ExportOptions &options);
// Only the reason, or nothing when the choice is fine; also where the
// chosen characters do not fit a form that names their codes in bytes.
std::optional<QString> problem(const CharacterSet &set, const ExportOptions &options);

} // namespace CharacterChoice
