// SPDX-License-Identifier: MIT
#include "sourcefile/tables/WidthSource.h"

using namespace Qt::StringLiterals;

// The read and the edited glyphs both start as read; edited() compares them so that a form writes
// only the glyphs that differ. The file's bytes go to m_unmodified.
WidthSource::WidthSource(const QByteArray &bytes, const QList<Glyph> &read, int firstCode)
    : m_read(read), m_glyphs(read), m_firstCode(firstCode)
{
    m_unmodified = bytes;
}

void WidthSource::setCharacter(qsizetype index, const Glyph &glyph)
{
    // A glyph that notEditable() names stays as read; setting it changes nothing and reports
    // nothing.
    if (notEditable(index).isEmpty())
        m_glyphs[index] = glyph;
}

bool WidthSource::storesWidths(QString *) const { return true; }

SetSource::Taken WidthSource::insertCharacter(qsizetype, const Glyph &, const Taken &)
{
    // In a release build the assertion is gone, and the call returns an empty Taken and changes
    // nothing.
    Q_ASSERT_X(false, "WidthSource", "the file fixes the number of characters");
    return {};
}

SetSource::Taken WidthSource::removeCharacter(qsizetype, const Taken &)
{
    Q_ASSERT_X(false, "WidthSource", "the file fixes the number of characters");
    return {};
}

// The answer is false for every form; reason, when given, gets the same sentence as
// WidthNotes::fixedCount().
bool WidthSource::canInsertOrRemove(QString *reason) const
{
    if (reason)
        *reason = u"Jedes Zeichen steht mit seiner Breite an fester Stelle in der Datei; ihre Anzahl legt die Datei fest."_s;
    return false;
}

QStringList WidthSource::readingNotes() const
{
    QStringList notes;
    // Codes count on from m_firstCode, so index 3 with first code 32 gives Code 35.
    for (qsizetype i = 0; i < characterCount(); ++i) {
        if (const QString why = notEditable(i); !why.isEmpty())
            notes.append(u"Code %1: %2"_s.arg(m_firstCode + i).arg(why));
    }
    return notes;
}

QString WidthSource::tooLarge(int width, int height)
{
    if (width > Glyph::kColumns)
        return u"Das Zeichen ist %1 Spalten breit, mehr als 5: es bleibt, wie es gelesen wurde."_s.arg(width);
    if (height > Glyph::kEighthRow)
        return u"Das Zeichen ist %1 Zeilen hoch, mehr als 8: es bleibt, wie es gelesen wurde."_s.arg(height);
    return {};
}

// The forms read every number of their table or arrays: nothing is skipped.
QString WidthSource::skippedLinesSummary(qsizetype count) const
{
    // The count is put into the plural sentence whatever its value.
    return u"%1 Stellen sind keine Zeichen und bleiben, wie sie sind."_s.arg(count);
}
