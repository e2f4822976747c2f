// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "sourcefile/tables/ByteTable.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The codes a file gives its characters itself: a C designated initializer
// before each glyph ([0x41] = {…}, ['A'] = …, ['A' - 32] = …) or a comment
// beside it (// 'A', /* A */, ; 65 A, // 0x41, // 65). Where they say which
// code a glyph has, that code counts, not where a space was found; where
// they are not one run in the order of the table, the characters keep the
// table's order and the notes say so, as a set's codes are one run.
class NamedCodes
{
public:
    // Keys: C's designators; DictKeys: the keys of a Python dict.
    enum class Source { None, Keys, DictKeys, Comments };

    // What a comment may say: a code as a number, or the character itself.
    // A lone digit says both ("// 7" in a font of digits).
    struct Said
    {
        std::optional<int> number;
        std::optional<int> character;
    };

    // The codes named for the first characters of the table in layout
    // (characters: how many it holds); a font of many thousands is judged
    // by its first ones.
    static NamedCodes find(const ByteTable &table, const ByteLayout &layout, qsizetype characters);
    // How many of them are judged.
    static qsizetype judged(qsizetype characters);

    static Said codeInComment(QByteArrayView text);
    // What stands between the brackets of a designator.
    static std::optional<int> codeInKey(QByteArrayView key);
    // A glyph's own name: font_A, glyph_0x41, char_65, font_space.
    static std::optional<int> codeInName(QByteArrayView name);

    Source source() const { return m_source; }
    // The first code, where every named code follows from it in the table's
    // order.
    std::optional<int> firstCode() const;
    // "Codes aus den Kommentaren", for the guess's reason.
    QString sourceText() const;
    // Where the named codes are no run, or the layout reads from another
    // first code than they name: what was found, in German.
    QStringList disagreements(const ByteTable &table, const ByteLayout &layout) const;

private:
    struct Named
    {
        qsizetype character = 0;
        int code = 0;
        qsizetype offset = 0;  // of the key or comment
    };
    // The first named code that does not follow from the one before, or
    // the size of the list.
    qsizetype breakIn() const;

    Source m_source = Source::None;
    QList<Named> m_named;
};
