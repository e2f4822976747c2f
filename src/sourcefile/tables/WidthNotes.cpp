// SPDX-License-Identifier: MIT
#include "sourcefile/tables/WidthNotes.h"

#include "charset/Glyph.h"
#include "sourcefile/SetSource.h"

using namespace Qt::StringLiterals;

namespace WidthNotes {

// The width is checked first, so a glyph both too wide and too tall is named only for its width;
// the limits are Glyph::kColumns and Glyph::kEighthRow, while the messages name 5 and 8.
QString tooLarge(int width, int height)
{
    if (width > Glyph::kColumns)
        return u"Das Zeichen ist %1 Spalten breit, mehr als 5: es bleibt, wie es gelesen wurde."_s.arg(width);
    if (height > Glyph::kEighthRow)
        return u"Das Zeichen ist %1 Zeilen hoch, mehr als 8: es bleibt, wie es gelesen wurde."_s.arg(height);
    return {};
}

QStringList notEditableNotes(const SetSource &source, int firstCode)
{
    QStringList notes;
    for (qsizetype i = 0; i < source.characterCount(); ++i) {
        // Codes count on from firstCode by index: with firstCode 32, the character at index 3 is
        // named Code 35. A character whose notEditable() is empty gets no note.
        if (const QString why = source.notEditable(i); !why.isEmpty())
            notes.append(u"Code %1: %2"_s.arg(firstCode + i).arg(why));
    }
    return notes;
}

QString fixedCount()
{
    return u"Jedes Zeichen steht mit seiner Breite an fester Stelle in der Datei; ihre Anzahl legt die Datei fest."_s;
}

QString skippedSummary(qsizetype count)
{
    // Only a count of exactly 1 takes the singular wording; every other count, 0 included, takes
    // the plural.
    return count == 1 ? u"1 Stelle ist kein Zeichen und bleibt, wie sie ist."_s
                      : u"%1 Stellen sind keine Zeichen und bleiben, wie sie sind."_s.arg(count);
}

} // namespace WidthNotes
