// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/NumberForm.h"
#include "sourcefile/tables/ByteTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// How every table form writes an edited glyph back: only the numbers whose
// value changed are rewritten, each in the form it was written in; the bytes
// between them are copied from bytes. Copies from cursor up to each number
// rewritten and gives the new cursor, past the last of them, from where the
// caller copies on.
template<typename Now, typename Was>
qsizetype appendRewritten(QByteArray &out, QByteArrayView bytes, qsizetype cursor, const QList<NumberPlace> &places,
                          qsizetype count, const Now &now, const Was &was)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (now[i] == was[i])
            continue;
        const NumberPlace &place = places[i];
        out += bytes.sliced(cursor, place.offset - cursor);
        out += SourceFile::formatNumber(int(now[i]), place.form);
        cursor = place.end();
    }
    return cursor;
}

inline qsizetype appendRewritten(QByteArray &out, QByteArrayView bytes, qsizetype cursor,
                                 const QList<NumberPlace> &places, const quint8 *now, const quint8 *was)
{
    return appendRewritten(out, bytes, cursor, places, places.size(), now, was);
}
