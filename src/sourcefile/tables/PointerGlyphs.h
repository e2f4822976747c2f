// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/tables/ByteTable.h"
#include "sourcefile/tables/WidthForms.h"
#include "sourcefile/tables/WidthSource.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A proportional font in C as a table of pointers to one small array per
// glyph, each beginning with its width and then as many column bytes (row 1
// in bit 0, an eighth row in bit 7):
//   static const uint8_t g_A[] = {3, 0x7E, 0x09, 0x7E};
//   const uint8_t *const font[] = {g_space, g_A, …};
// The characters stand in the pointer table's order, from the code the
// first arrays' names give (font_A, g_0x41), else from 32. Every pointer
// must name an array that holds exactly its width's columns: a fixed-width
// font, or custom characters without a width, never read as one.
struct GlyphArray
{
    QString name;
    QList<NumberPlace> places;
    QByteArray values;  // one byte per place
    // The count in the declaration's brackets ("g_A[4]"), where it is one
    // written in decimal that a width change follows; otherwise empty.
    qsizetype sizeStart = -1;
    qsizetype sizeEnd = -1;
};

namespace PointerGlyphs {

QList<WidthReading> find(const QByteArray &bytes, const FoundTables &tables, const std::optional<QString> &table);

} // namespace PointerGlyphs

// Such a font as a document. A lamp rewrites its column byte in its form; a
// width change rewrites the width and the array gains or loses column bytes
// (RecordRewrite), with its count in brackets where written. A glyph wider
// than 5 columns is kept as read, and so is a second pointer to an array
// already named (the first character that names it edits it).
class PointerGlyphsSource final : public WidthSource
{
public:
    // order: the array of each character, in the pointer table's order.
    PointerGlyphsSource(const QByteArray &bytes, const QList<GlyphArray> &arrays, const QList<qsizetype> &order,
                        int firstCode);

    QString characterName(qsizetype index) const override { return m_arrays[m_order[index]].name; }
    QString notEditable(qsizetype index) const override;
    QByteArray write() const override;

private:
    QByteArray m_bytes;
    QList<GlyphArray> m_arrays;  // in the order of the file
    QList<qsizetype> m_order;
    // The first character that names each array.
    QList<qsizetype> m_owner;
};
