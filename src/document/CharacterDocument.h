// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "charset/Glyph.h"

#include <QList>
#include <QObject>
#include <QString>

#include <any>
#include <functional>
#include <utility>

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
    // Who keeps more of each character than its glyph (the set's file),
    // told of every character that comes or goes before the views are. What
    // it hands back is out of it while the step is in effect (a removed
    // character's bytes); the undo step holds that, and hands it over again
    // when the step is undone or done again, so that the keeper needs no
    // history of its own. The document never looks into it.
    class Keeper
    {
    public:
        virtual std::any insertCharacter(int index, const Glyph &glyph, const std::any &taken) = 0;
        virtual std::any removeCharacter(int index, const std::any &taken) = 0;
        // The name the file gives the character at index, if it gives one.
        virtual QString characterName(int index) const
        {
            Q_UNUSED(index);
            return {};
        }
        // Whether a character's code is its place in the set (the first
        // code and its index), as in every table and the program's own
        // form: inserting or removing one then moves every later one to
        // another code. A form whose characters carry codes of their own
        // says no.
        virtual bool codesFollowPosition() const { return true; }
        // Whether the file keeps a width for each character; reason (if
        // given) says why not, in German.
        virtual bool storesWidths(QString *reason) const
        {
            Q_UNUSED(reason);
            return true;
        }
        // Why the character at index is not edited, in German; empty where
        // it can be.
        virtual QString notEditable(int index) const
        {
            Q_UNUSED(index);
            return {};
        }

    protected:
        ~Keeper() = default;
    };

    // One dark character.
    explicit CharacterDocument(QObject *parent = nullptr);
    ~CharacterDocument() override;

    int count() const { return int(m_glyphs.size()); }
    // The code of the first character; the others follow in order.
    int firstCode() const { return m_firstCode; }
    const Glyph &glyph(int index) const { return m_glyphs.at(index); }
    // The character's name in its file ("heart", "CHAR_A"), where the file
    // names each character; empty otherwise. The keeper knows it.
    QString name(int index) const { return m_keeper ? m_keeper->characterName(index) : QString(); }
    // Whether inserting or removing a character moves every later one to
    // another code (Keeper::codesFollowPosition()); so without a keeper.
    bool codesFollowPosition() const { return !m_keeper || m_keeper->codesFollowPosition(); }
    // Whether a character can be narrower or wider than it is: the file
    // keeps widths (Keeper::storesWidths()); so without a keeper. reason
    // (if given) says why not, in German.
    bool canChangeWidths(QString *reason = nullptr) const { return !m_keeper || m_keeper->storesWidths(reason); }
    // Why the character at index is not edited (Keeper::notEditable());
    // empty where it can be, and without a keeper. edit() leaves such a
    // character alone.
    QString notEditable(int index) const { return m_keeper ? m_keeper->notEditable(index) : QString(); }
    int currentIndex() const { return m_current; }
    const Glyph &current() const { return m_glyphs.at(m_current); }

    // Choosing the character to edit is no edit: it leaves the history alone.
    void select(int index);

    // New contents, opened or made: the history starts empty and the first
    // character is the current one. No characters at all make one dark one.
    void reset(const QList<Glyph> &glyphs, int firstCode);
    // Whether there are edits since the last reset() or markSaved().
    bool isModified() const;
    void markSaved();

    QUndoStack *undoStack() const { return m_undoStack; }
    // The one keeper, or none; it must be there as long as it is set.
    void setKeeper(Keeper *keeper) { m_keeper = keeper; }

    // Makes the current character glyph, as one undo step under the name
    // text; a glyph equal to the current one is no step, nor one the edit
    // check refuses.
    void edit(const Glyph &glyph, const QString &text);
    // Makes the current character width columns wide (Glyph::withWidth()),
    // as one undo step; only where canChangeWidths().
    void setWidth(int width);
    // Trims the current character, or every one, to its lit columns
    // (Glyph::trimmed()), as one undo step; only where canChangeWidths().
    void trimWidths(bool wholeSet);
    // Makes each character of glyphs (index, glyph) its glyph, as one undo
    // step under the name text; characters that stay the same, or that the
    // edit check or notEditable() leave alone, are no part of it. With one
    // character the step selects it when undone, as edit() does; with more
    // the current character stays.
    void editCharacters(const QList<std::pair<int, Glyph>> &glyphs, const QString &text);
    static QString widthText() { return QStringLiteral("Breite ändern"); }
    static QString trimText() { return QStringLiteral("Breite anpassen"); }

    // Asked before edit() changes the character at index: false leaves it
    // as it is. The window that asks the questions sets it (the set file may
    // hold more of a character than its glyph), so that every edit, from
    // either window, is asked about in one place; empty: every edit is made.
    using EditCheck = std::function<bool(int index)>;
    void setEditCheck(EditCheck check) { m_editCheck = std::move(check); }

    // The editing aids, each one undo step on the current character.
    enum class Aid { ShiftLeft, ShiftRight, ShiftUp, ShiftDown, MirrorLeftRight, MirrorTopBottom, Invert };
    void apply(Aid aid);
    static QString aidText(Aid aid);

    // A new character at index (0 to count()), which becomes the current
    // one; and the removal of one, which leaves its neighbour current. The
    // last character is never removed, and none comes after code 255
    // (canInsert()). Each is one undo step.
    void insertCharacter(int index, const Glyph &glyph);
    // Whether a character can be inserted: every one needs a code of one
    // byte. reason (if given) says why not, in German.
    bool canInsert(QString *reason = nullptr) const;
    void removeCharacter(int index);

    // Gives the first character another code, the others following it, as
    // one undo step: the characters stay, what they stand for changes. A
    // code that is already the first one is no step.
    void setFirstCode(int code);

signals:
    // The character at index was before and is now glyph(index). fromHistory
    // when undo or redo changed it, not a new edit.
    void glyphChanged(int index, const Glyph &before, bool fromHistory);
    // Another character is now the current one; selecting it for an undo or
    // redo comes before that step's glyphChanged.
    void currentChanged(int index);
    // Characters came or went; the indices after them moved by one.
    void characterInserted(int index);
    void characterRemoved(int index);
    // Everything is new, after reset().
    void charactersReset();
    // The characters stand for other codes now, from firstCode() on.
    void firstCodeChanged(int firstCode);
    void modifiedChanged(bool modified);

private:
    friend class GlyphEdit;
    friend class CharacterInsertion;
    friend class FirstCodeChange;
    void changeFirstCode(int code);
    void setGlyph(int index, const Glyph &glyph, bool fromHistory, bool selectIt = true);
    std::any insertAt(int index, const Glyph &glyph, const std::any &taken);
    std::any removeAt(int index, const std::any &taken);

    QList<Glyph> m_glyphs;
    int m_firstCode = CharacterSet::kAsciiFirst;
    int m_current = 0;
    QUndoStack *m_undoStack;
    Keeper *m_keeper = nullptr;
    EditCheck m_editCheck;
};
