// SPDX-License-Identifier: MIT
#include "document/CharacterDocument.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

// Characters changed from one glyph to another: one, or several at once
// (the widths of a whole set).
class GlyphEdit : public QUndoCommand
{
public:
    // One character's glyph before and after the edit: undo writes back before, redo writes after.
    struct Change
    {
        int index = 0;
        Glyph before;
        Glyph after;
    };

    GlyphEdit(CharacterDocument *document, QList<Change> changes, const QString &text)
        : QUndoCommand(text)
        , m_document(document)
        , m_changes(std::move(changes))
    {
    }

    // The fromHistory flag is m_pushed, so the first call (from push) counts as a new edit and
    // every later redo counts as history. Only a single-character step selects its character, so
    // trimming a whole set's widths leaves the current character where it is.
    void redo() override
    {
        // The stack calls redo once when the edit is pushed: that is the edit itself.
        for (const Change &change : std::as_const(m_changes))
            m_document->setGlyph(change.index, change.after, m_pushed, m_changes.size() == 1);
        m_pushed = true;
    }
    // Undo is always history; like redo, it selects the character only when the step changes
    // exactly one.
    void undo() override
    {
        for (const Change &change : std::as_const(m_changes))
            m_document->setGlyph(change.index, change.before, true, m_changes.size() == 1);
    }

private:
    CharacterDocument *m_document;
    QList<Change> m_changes;
    // Stays false until the push calls redo for the first time.
    bool m_pushed = false;
};

// A character that comes into the set, or (inverted) one that leaves it.
// What is out of the keeper while the step is in effect or undone (the
// removed character's bytes) is held here, as Qt's undo framework example
// has its delete command keep the item it removed.
class CharacterInsertion : public QUndoCommand
{
public:
    // For a removal, glyph is the character being removed (removeCharacter passes glyph(index)),
    // so undo can put the same glyph back at the same index.
    CharacterInsertion(CharacterDocument *document, int index, const Glyph &glyph, bool removal)
        : QUndoCommand(removal ? u"Zeichen entfernen"_s : u"Zeichen einfügen"_s)
        , m_document(document)
        , m_index(index)
        , m_glyph(glyph)
        , m_removal(removal)
    {
    }

    void redo() override { apply(!m_removal); }
    void undo() override { apply(m_removal); }

private:
    // Whatever the keeper hands back replaces m_held. For a removal, redo stores the removed
    // character's data from removeAt, and undo passes it to insertAt; m_held then becomes whatever
    // insertAt returns.
    void apply(bool insert)
    {
        m_held = insert ? m_document->insertAt(m_index, m_glyph, m_held) : m_document->removeAt(m_index, m_held);
    }

    CharacterDocument *m_document;
    int m_index;
    Glyph m_glyph;
    bool m_removal;
    // Starts empty, so the first insertion gives the keeper an empty std::any.
    std::any m_held;
};

// The characters numbered from another first code.
class FirstCodeChange : public QUndoCommand
{
public:
    // Both codes are captured when the step is pushed; changeFirstCode applies them without
    // checking their range.
    FirstCodeChange(CharacterDocument *document, int before, int after)
        : QUndoCommand(u"Ersten Code ändern"_s)
        , m_document(document)
        , m_before(before)
        , m_after(after)
    {
    }

    void redo() override { m_document->changeFirstCode(m_after); }
    void undo() override { m_document->changeFirstCode(m_before); }

private:
    CharacterDocument *m_document;
    int m_before;
    int m_after;
};

// The cleanChanged connection makes modifiedChanged follow the stack's clean state, so undoing
// back to the saved point reports the document as unmodified again.
CharacterDocument::CharacterDocument(QObject *parent)
    : QObject(parent)
    , m_glyphs(1)
    , m_undoStack(new QUndoStack(this))
{
    connect(m_undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

// The stack is cleared first because its commands refer to indices of the old glyphs.
// modifiedChanged(false) is emitted directly, whatever the stack's clear() signalled.
void CharacterDocument::reset(const QList<Glyph> &glyphs, int firstCode)
{
    m_undoStack->clear();
    m_glyphs = glyphs.isEmpty() ? QList<Glyph>(1) : glyphs;
    m_firstCode = firstCode;
    m_current = 0;
    emit charactersReset();
    emit currentChanged(0);
    emit modifiedChanged(false);
}

bool CharacterDocument::isModified() const { return !m_undoStack->isClean(); }
void CharacterDocument::markSaved() { m_undoStack->setClean(); }

// An index equal to count() appends after the last character.
void CharacterDocument::insertCharacter(int index, const Glyph &glyph)
{
    if (index < 0 || index > count() || !canInsert())
        return;
    m_undoStack->push(new CharacterInsertion(this, index, glyph, false));
}

// The new character would get code m_firstCode + count(). For example, with first code 32 and 223
// characters, the new code is 255, which is allowed if kLastCode is 255 as the header states. With
// 224 characters the new code would be 256, so insertion is refused.
bool CharacterDocument::canInsert(QString *reason) const
{
    if (m_firstCode + count() <= CharacterSet::kLastCode)
        return true;
    if (reason)
        *reason = u"Das letzte Zeichen hat schon Code %1; ein Byte hat keinen höheren Code für ein neues Zeichen."_s.arg(CharacterSet::kLastCode);
    return false;
}

// Never removes the only remaining character, which keeps current() valid.
void CharacterDocument::removeCharacter(int index)
{
    if (count() <= 1 || index < 0 || index >= count())
        return;
    m_undoStack->push(new CharacterInsertion(this, index, glyph(index), true));
}

void CharacterDocument::setFirstCode(int code)
{
    if (code != m_firstCode)
        m_undoStack->push(new FirstCodeChange(this, m_firstCode, code));
}

void CharacterDocument::changeFirstCode(int code)
{
    m_firstCode = code;
    emit firstCodeChanged(code);
}

// The list changes first, then the keeper is told, then the views are signalled, as the Keeper
// contract requires. The inserted character becomes current.
std::any CharacterDocument::insertAt(int index, const Glyph &glyph, const std::any &taken)
{
    m_glyphs.insert(index, glyph);
    std::any held = m_keeper ? m_keeper->insertCharacter(index, glyph, taken) : std::any();
    emit characterInserted(index);
    m_current = index;
    emit currentChanged(index);
    return held;
}

// The current index is clamped to the shortened list. For example, removing index 2 of 3 leaves 2
// characters, so current becomes min(2, 1) = 1.
std::any CharacterDocument::removeAt(int index, const std::any &taken)
{
    m_glyphs.removeAt(index);
    std::any held = m_keeper ? m_keeper->removeCharacter(index, taken) : std::any();
    emit characterRemoved(index);
    m_current = std::min(index, count() - 1);
    emit currentChanged(m_current);
    return held;
}

// The stack's commands point back here: clear it while the glyphs still exist.
CharacterDocument::~CharacterDocument() { m_undoStack->clear(); }

// An out-of-range index or the current one emits nothing.
void CharacterDocument::select(int index)
{
    if (index == m_current || index < 0 || index >= count())
        return;
    m_current = index;
    emit currentChanged(index);
}

// A change that leaves the glyph as it is never reaches the edit check. A character refused by the
// check or by notEditable() is left alone without any step.
void CharacterDocument::edit(const Glyph &glyph, const QString &text)
{
    if (glyph == current() || (m_editCheck && !m_editCheck(m_current)))
        return;
    if (!notEditable(m_current).isEmpty())
        return;
    m_undoStack->push(new GlyphEdit(this, {{m_current, current(), glyph}}, text));
}

// Each entry is filtered on its own. If no entry survives, no step is pushed at all.
void CharacterDocument::editCharacters(const QList<std::pair<int, Glyph>> &glyphs, const QString &text)
{
    QList<GlyphEdit::Change> changes;
    for (const auto &[index, glyph] : glyphs) {
        if (index < 0 || index >= count() || glyph == m_glyphs.at(index) || !notEditable(index).isEmpty()
            || (m_editCheck && !m_editCheck(index)))
            continue;
        changes.append({index, m_glyphs.at(index), glyph});
    }
    if (!changes.isEmpty())
        m_undoStack->push(new GlyphEdit(this, std::move(changes), text));
}

// Going through edit() means a width equal to the current one makes no step.
void CharacterDocument::setWidth(int width)
{
    if (canChangeWidths())
        edit(current().withWidth(width), widthText());
}

// Every character in the range is trimmed. Those that come out unchanged are dropped by
// editCharacters, so the step holds only real changes.
void CharacterDocument::trimWidths(bool wholeSet)
{
    if (!canChangeWidths())
        return;
    QList<std::pair<int, Glyph>> trimmed;
    const int first = wholeSet ? 0 : m_current;
    const int last = wholeSet ? count() - 1 : m_current;
    for (int index = first; index <= last; ++index)
        trimmed.append({index, m_glyphs.at(index).trimmed()});
    editCharacters(trimmed, trimText());
}

// The old glyph is copied before it is overwritten so that glyphChanged can report it to the
// views.
void CharacterDocument::setGlyph(int index, const Glyph &glyph, bool fromHistory, bool selectIt)
{
    // Whatever the history changes is shown: its character becomes the current one.
    if (fromHistory && selectIt)
        select(index);
    const Glyph before = m_glyphs.at(index);
    m_glyphs[index] = glyph;
    emit glyphChanged(index, before, fromHistory);
}

namespace {

// transform points to a const member of Glyph that returns the changed copy.
struct AidEntry
{
    CharacterDocument::Aid aid;
    QString text;
    Glyph (Glyph::*transform)() const;
};

// Built once on the first call. Each of the seven Aid values has a row, so entryOf's search always
// finds one.
const std::array<AidEntry, 7> &aids()
{
    using Aid = CharacterDocument::Aid;
    static const std::array<AidEntry, 7> table{{
        {Aid::ShiftLeft, u"Nach links schieben"_s, &Glyph::shiftedLeft},
        {Aid::ShiftRight, u"Nach rechts schieben"_s, &Glyph::shiftedRight},
        {Aid::ShiftUp, u"Nach oben schieben"_s, &Glyph::shiftedUp},
        {Aid::ShiftDown, u"Nach unten schieben"_s, &Glyph::shiftedDown},
        {Aid::MirrorLeftRight, u"Links und rechts spiegeln"_s, &Glyph::mirroredLeftRight},
        {Aid::MirrorTopBottom, u"Oben und unten spiegeln"_s, &Glyph::mirroredTopBottom},
        {Aid::Invert, u"Invertieren"_s, &Glyph::inverted},
    }};
    return table;
}

const AidEntry &entryOf(CharacterDocument::Aid aid)
{
    return *std::find_if(aids().begin(), aids().end(), [aid](const AidEntry &entry) { return entry.aid == aid; });
}

} // namespace

// Goes through edit(), so an aid whose transform returns an equal glyph makes no undo step.
void CharacterDocument::apply(Aid aid)
{
    const AidEntry &entry = entryOf(aid);
    edit((current().*entry.transform)(), entry.text);
}

QString CharacterDocument::aidText(Aid aid) { return entryOf(aid).text; }
