// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"

#include <QList>
#include <QObject>

class QUndoStack;

// The characters being edited and which of them the main window shows, with
// the one undo history of every edit made to them, from whichever window.
// Windows are its views: they change it through these calls and follow its
// signals, never each other.
class CharacterDocument : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterDocument)

public:
    // One dark character.
    explicit CharacterDocument(QObject *parent = nullptr);
    ~CharacterDocument() override;

    int count() const { return int(m_glyphs.size()); }
    const Glyph &glyph(int index) const { return m_glyphs.at(index); }
    int currentIndex() const { return m_current; }
    const Glyph &current() const { return m_glyphs.at(m_current); }

    // Choosing the character to edit is no edit: it leaves the history alone.
    void select(int index);

    QUndoStack *undoStack() const { return m_undoStack; }

    // Makes the current character glyph, as one undo step under the name
    // text; a glyph equal to the current one is no step.
    void edit(const Glyph &glyph, const QString &text);

    // The editing aids, each one undo step on the current character.
    enum class Aid { ShiftLeft, ShiftRight, ShiftUp, ShiftDown, MirrorLeftRight, MirrorTopBottom, Invert };
    void apply(Aid aid);
    static QString aidText(Aid aid);

signals:
    // The character at index was before and is now glyph(index). fromHistory
    // when undo or redo changed it, not a new edit.
    void glyphChanged(int index, const Glyph &before, bool fromHistory);
    // Another character is now the current one; selecting it for an undo or
    // redo comes before that step's glyphChanged.
    void currentChanged(int index);

private:
    friend class GlyphEdit;
    void setGlyph(int index, const Glyph &glyph, bool fromHistory);

    QList<Glyph> m_glyphs;
    int m_current = 0;
    QUndoStack *m_undoStack;
};
