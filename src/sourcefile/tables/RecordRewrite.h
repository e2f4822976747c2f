// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/NumberForm.h"
#include "sourcefile/tables/ByteTable.h"
#include "sourcefile/tables/NumberRewrite.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <algorithm>

// How a table form writes a record that may have gained or lost numbers (a
// glyph of a proportional font made wider or narrower, with its width
// byte): the numbers that stay are rewritten where their value changed,
// each in its own form (appendRewritten); a number that is added follows
// the record's last one on its line, after separator, in form; a number
// that goes takes the separator before it along. What stands between the
// numbers that stay (comments, line ends) is copied as it is, so that an
// unchanged record writes back byte for byte, and so does one whose values
// come back to those read.
struct RecordText
{
    QList<NumberPlace> places;  // the record's numbers as read, in order
    // The end of the number before the record (or where its first would
    // stand): a record that had none gains its numbers here, and one that
    // loses all of them loses the text from here on.
    qsizetype anchor = 0;
    NumberForm form;            // of a number that is added
    QByteArray separator = ", ";  // before a number that is added
};

// Copies bytes from cursor (at most record.anchor) up to the record,
// writes it with the values now (was: the values as read, one for each
// place) and gives the new cursor, from where the caller copies on.
inline qsizetype appendRecord(QByteArray &out, QByteArrayView bytes, qsizetype cursor, const RecordText &record,
                              const QList<int> &now, const QList<int> &was)
{
    const QList<NumberPlace> &places = record.places;
    const qsizetype kept = std::min(places.size(), now.size());
    cursor = appendRewritten(out, bytes, cursor, places, kept, now, was);
    if (places.size() > now.size()) {
        // The numbers that go, each with the separator before it.
        const qsizetype from = kept > 0 ? places[kept - 1].literalEnd() : record.anchor;
        out += bytes.sliced(cursor, from - cursor);
        return places.constLast().literalEnd();
    }
    if (now.size() > places.size()) {
        const qsizetype at = places.isEmpty() ? record.anchor : places.constLast().literalEnd();
        out += bytes.sliced(cursor, at - cursor);
        for (qsizetype i = places.size(); i < now.size(); ++i) {
            out += record.separator;
            out += SourceFile::formatNumber(now[i], record.form);
        }
        cursor = at;
    }
    return cursor;
}
