// SPDX-License-Identifier: MIT
#include "document/Commands.h"

#include "sourcefile/ownform/CodeLine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUndoStack>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Commands {

namespace {

using Aid = CharacterDocument::Aid;
constexpr auto kCtrl = Qt::CTRL;
constexpr auto kCtrlShift = Qt::CTRL | Qt::SHIFT;
// Strg+Links and Strg+Rechts shift the character: with Alt they move its right edge.

Entry command(const QString &name, const QString &text, QList<QKeySequence> keys, Command which,
              QKeySequence::StandardKey platformKey = QKeySequence::UnknownKey)
{
    // The braces fill Entry's fields in the order they are declared: kind, name, text, keys,
    // platformKey, command. The aid field keeps its default until aid() sets it, so this list must
    // follow any change to the struct's field order.
    return {Entry::Kind::Command, name, text, std::move(keys), platformKey, which};
}

// An editing aid is a Command::Aid entry with exactly one key. run(const Entry&, …) hands
// entry.aid on to document.apply(), so the Aid value set here is what the entry actually does.
Entry aid(const QString &name, const QString &text, const QKeySequence &key, Aid which)
{
    Entry entry = command(name, text, {key}, Command::Aid);
    entry.aid = which;
    return entry;
}

// A default Entry is already Kind::Separator with empty text. Only the object name may be given:
// extrasMenu() names its separators N1 to N4, while the set window's menus leave them unnamed.
Entry separator(const QString &name = {})
{
    Entry entry;
    entry.name = name;
    return entry;
}

// The entry is a function-local static, built on the first call and returned by reference.
// entry(), extrasMenu() and editMenu() all copy this one entry, so both windows show the same text
// and keys for undo.
const Entry &undo()
{
    static const Entry entry =
        command(u"mnuUndo"_s, u"&Rückgängig"_s, {kCtrl | Qt::Key_Z}, Command::Undo, QKeySequence::Undo);
    return entry;
}

const Entry &redo()
{
    // Ctrl+Shift+Z too, as most Linux programs have it.
    static const Entry entry =
        command(u"mnuRedo"_s, u"&Wiederherstellen"_s, {kCtrl | Qt::Key_Y, kCtrlShift | Qt::Key_Z}, Command::Redo);
    return entry;
}

// The same four shifts appear in extrasMenu() and characterMenu(), so the main window and the set
// window bind the same Ctrl+arrow keys to the same aids.
const QList<Entry> &shifts()
{
    static const QList<Entry> entries{
        aid(u"mnuShiftLeft"_s, u"Nach &links schieben"_s, kCtrl | Qt::Key_Left, Aid::ShiftLeft),
        aid(u"mnuShiftRight"_s, u"Nach rec&hts schieben"_s, kCtrl | Qt::Key_Right, Aid::ShiftRight),
        aid(u"mnuShiftUp"_s, u"Nach &oben schieben"_s, kCtrl | Qt::Key_Up, Aid::ShiftUp),
        aid(u"mnuShiftDown"_s, u"Nach &unten schieben"_s, kCtrl | Qt::Key_Down, Aid::ShiftDown),
    };
    return entries;
}

const QList<Entry> &mirrors()
{
    static const QList<Entry> entries{
        aid(u"mnuMirrorLeftRight"_s, u"Links und rechts &spiegeln"_s, kCtrlShift | Qt::Key_H, Aid::MirrorLeftRight),
        aid(u"mnuMirrorTopBottom"_s, u"Oben und unten s&piegeln"_s, kCtrlShift | Qt::Key_V, Aid::MirrorTopBottom),
        aid(u"mnuInvert"_s, u"In&vertieren"_s, kCtrlShift | Qt::Key_I, Aid::Invert),
    };
    return entries;
}

// This list is also the lookup table for entry() and changesWidths(). A width command added here
// counts as changing widths at once, but entry() still needs its case label, or the switch falls
// through to Q_UNREACHABLE.
const QList<Entry> &widths()
{
    static const QList<Entry> entries{
        command(u"mnuWidth"_s, u"&Breite…"_s, {}, Command::Width),
        command(u"mnuNarrower"_s, u"Sch&maler"_s, {kCtrlShift | Qt::Key_Left}, Command::NarrowerCharacter),
        command(u"mnuWider"_s, u"Br&eiter"_s, {kCtrlShift | Qt::Key_Right}, Command::WiderCharacter),
        command(u"mnuTrimWidth"_s, u"Breite &anpassen"_s, {}, Command::TrimWidth),
        command(u"mnuTrimAllWidths"_s, u"Breite anpassen (alle &Zeichen)"_s, {}, Command::TrimAllWidths),
    };
    return entries;
}

// A column less or more; none past the ends.
bool widen(CharacterDocument &document, int columns)
{
    // The new width is the current width plus the step. For example, width 8 with -1 gives 7, and
    // width 0 with -1 gives -1, which is refused. Glyph::kColumns itself is still allowed. When
    // refused, the document is left untouched and run() reports false.
    const int width = document.current().width() + columns;
    if (width < 0 || width > Glyph::kColumns)
        return false;
    document.setWidth(width);
    return true;
}

bool pasteCodeLine(CharacterDocument &document)
{
    // The clipboard's text must parse as a code line; anything else gives an empty optional, and
    // the paste is refused without touching the document.
    const auto codes = CodeLine::parse(QGuiApplication::clipboard()->text());
    if (!codes)
        return false;
    // The parsed codes become a glyph whose lamps go into the current character through
    // document.edit, with "Zeichen einfügen" as the edit's text.
    document.edit(document.current().withLampsOf(CodeLine::glyphOf(*codes)), u"Zeichen einfügen"_s);
    return true;
}

// A character as the user knows it by its code: „A“, or its number where it
// has no sign of its own.
QString codeName(int code)
{
    // The first ASCII code is named by a word instead of in quotation marks.
    if (code == CharacterSet::kAsciiFirst)
        return u"Leerzeichen"_s;
    if (const std::optional<QChar> sign = CharacterSet::signOfCode(code))
        return u"„"_s + *sign + u'“';
    // A code with no sign of its own is named by its number, for example "Code 200".
    return u"Code "_s + QString::number(code);
}

} // namespace

std::optional<Question> questionBefore(Command which, const CharacterDocument &document)
{
    // A character's code is its place: every later one changes its code.
    if (!document.codesFollowPosition())
        return std::nullopt;
    // The code is the first code plus the place. For example, first code 32 with index 1 gives 33,
    // and a set of 95 characters then ends at last code 126.
    const int current = document.firstCode() + document.currentIndex();
    const int last = document.firstCode() + document.count() - 1;
    // Nothing follows the last character: no other code changes.
    if (current == last)
        return std::nullopt;
    const QString after = u"\n\nIm Raster und im Probetext stehen sie dann für andere Zeichen."_s;
    // For example, removing code 65 when the last code is 126: 66 becomes 65, and because 67 is at
    // most 126 the clause "67 to 66 and so on" is added. When only one character follows, just the
    // first clause is shown.
    if (which == Command::RemoveCharacter) {
        QString moves = u"%1 wird zu %2"_s.arg(codeName(current + 1), codeName(current));
        if (current + 2 <= last)
            moves += u", %1 zu %2 und so weiter"_s.arg(codeName(current + 2), codeName(current + 1));
        return Question{u"%1 entfernen?\n\nAlle folgenden Zeichen rücken einen Code nach unten: %2."_s.arg(
                            codeName(current), moves)
                            + after,
                        u"Entfernen"_s};
    }
    // Inserting names the current code and the two after it. Inserting after the last character
    // moves no code, so that case has already returned without a question.
    if (which == Command::NewCharacter)
        return Question{u"Neues Zeichen nach %1 einfügen?\n\nAlle folgenden Zeichen rücken einen Code nach oben: "
                        "%2 wird zu %3 und so weiter."_s.arg(codeName(current), codeName(current + 1), codeName(current + 2))
                            + after,
                        u"Einfügen"_s};
    // Every other command runs without a question.
    return std::nullopt;
}

Entry entry(Command which)
{
    // Undo and Redo return the shared static entries, and the width commands come from widths().
    // The others are built anew on each call.
    switch (which) {
    case Command::Undo:
        return undo();
    case Command::Redo:
        return redo();
    case Command::Copy:
        return command(u"mnuCopy"_s, u"Zeichen &kopieren"_s, {kCtrl | Qt::Key_C}, which, QKeySequence::Copy);
    case Command::Paste:
        return command(u"mnuPaste"_s, u"Zeichen ei&nfügen"_s, {kCtrl | Qt::Key_V}, which, QKeySequence::Paste);
    case Command::NewCharacter:
        return command(u"mnuNewCharacter"_s, u"Neues Zeichen einf&ügen"_s, {Qt::Key_Insert}, which);
    case Command::RemoveCharacter:
        return command(u"mnuRemoveCharacter"_s, u"Zeichen &entfernen"_s, {Qt::Key_Delete}, which);
    case Command::Clear:
        return command(u"mnuClear"_s, u"&Leeren"_s, {kCtrl | Qt::Key_Delete}, which);
    case Command::CharacterSet:
        return command(u"mnuCharacterSet"_s, u"&Zeichensatz…"_s, {kCtrlShift | Qt::Key_O}, which);
    // The platform's own keys for the file (Strg+N, Strg+O, Strg+S, Strg+W on X11).
    case Command::NewSet:
        // Only the platform key is given and keys is empty, so the keys shown in a menu come from
        // keysWithPlatformKeys().
        return command(u"mnuNew"_s, u"&Neu"_s, {}, which, QKeySequence::New);
    case Command::OpenSet:
        return command(u"mnuOpen"_s, u"Ö&ffnen…"_s, {}, which, QKeySequence::Open);
    case Command::SaveSet:
        return command(u"mnuSave"_s, u"&Speichern"_s, {}, which, QKeySequence::Save);
    case Command::SaveSetAs:
        return command(u"mnuSaveAs"_s, u"Speichern &unter…"_s, {kCtrlShift | Qt::Key_S}, which, QKeySequence::SaveAs);
    case Command::ExportSet:
        return command(u"mnuExport"_s, u"&Exportieren…"_s, {kCtrl | Qt::Key_E}, which);
    case Command::CloseSet:
        return command(u"mnuClose"_s, u"S&chließen"_s, {}, which, QKeySequence::Close);
    case Command::Width:
    case Command::NarrowerCharacter:
    case Command::WiderCharacter:
    case Command::TrimWidth:
    case Command::TrimAllWidths:
        // The width entries are found by their command, so entry() and characterMenu() hand out
        // the same entry.
        for (const Entry &width : widths()) {
            if (width.command == which)
                return width;
        }
        break;
    // Command::Aid has no single entry, because an aid's entry carries its Aid value and comes
    // from shifts() or mirrors(). The case breaks out to Q_UNREACHABLE.
    case Command::Aid:
        break;
    }
    Q_UNREACHABLE();
}

QList<Entry> extrasMenu()
{
    // Each separator here has its own object name, N1 to N4. The lists are joined with QList's +
    // operator in menu order.
    return QList<Entry>{separator(u"N1"_s), undo(), redo(), separator(u"N2"_s)} + shifts()
        + QList<Entry>{separator(u"N3"_s)} + mirrors()
        + QList<Entry>{separator(u"N4"_s), entry(Command::CharacterSet)};
}

QList<Entry> editMenu()
{
    return {undo(),
            redo(),
            separator(),
            entry(Command::Copy),
            entry(Command::Paste),
            separator(),
            entry(Command::NewCharacter),
            entry(Command::RemoveCharacter),
            entry(Command::Clear)};
}

QList<Entry> characterMenu()
{
    // The editing aids are the same entries as in extrasMenu(), followed by the width commands.
    return shifts() + QList<Entry>{separator()} + mirrors() + QList<Entry>{separator()} + widths();
}

bool changesWidths(Command which)
{
    // Membership in widths() decides the answer, so the Width dialog command counts as well.
    return std::any_of(widths().begin(), widths().end(),
                       [which](const Entry &width) { return width.command == which; });
}

QList<Entry> fileCommands()
{
    return {entry(Command::NewSet),    entry(Command::OpenSet),   entry(Command::SaveSet),
            entry(Command::SaveSetAs), entry(Command::ExportSet), entry(Command::CloseSet)};
}

QList<QKeySequence> keysWithPlatformKeys(const Entry &entry)
{
    // The entry's own keys stay first, so a menu shows the entry's key ahead of the platform's.
    // Platform bindings are appended only when not already present. For example, Copy keeps Ctrl+C
    // once, and a platform that also binds Ctrl+Insert gets it added after. With UnknownKey,
    // QKeySequence::keyBindings adds nothing.
    QList<QKeySequence> keys = entry.keys;
    for (const QKeySequence &key : QKeySequence::keyBindings(entry.platformKey)) {
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

bool run(Command which, CharacterDocument &document, Aid aid)
{
    switch (which) {
    case Command::Undo:
        // The history's steps go straight to the document's undo stack.
        document.undoStack()->undo();
        return true;
    case Command::Redo:
        document.undoStack()->redo();
        return true;
    case Command::Copy:
        // The line is made from the current glyph and its code, which is the first code plus its
        // place. The result is taken as Latin-1 bytes.
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(CodeLine::lineOfCode(document.current(), document.firstCode() + document.currentIndex())));
        return true;
    case Command::Paste:
        return pasteCodeLine(document);
    case Command::NewCharacter:
        // No code is left after 255: refused, as every other way in refuses it.
        if (!document.canInsert())
            return false;
        // A default Glyph goes into the place after the current one. canInsert() has been checked
        // just above.
        document.insertCharacter(document.currentIndex() + 1, Glyph());
        return true;
    case Command::RemoveCharacter:
        // Removal is not refused here; any question before it comes from questionBefore(), which
        // the caller asks.
        document.removeCharacter(document.currentIndex());
        return true;
    case Command::Clear:
        document.edit(document.current().cleared(), u"Leeren"_s);
        return true;
    case Command::Aid:
        document.apply(aid);
        return true;
    case Command::NarrowerCharacter:
        return widen(document, -1);
    case Command::WiderCharacter:
        return widen(document, 1);
    case Command::TrimWidth:
    case Command::TrimAllWidths:
        // One call serves both commands: the flag selects every character for TrimAllWidths, or
        // only the current one.
        document.trimWidths(which == Command::TrimAllWidths);
        return true;
    case Command::Width:
    case Command::CharacterSet:
    case Command::NewSet:
    case Command::OpenSet:
    case Command::SaveSet:
    case Command::SaveSetAs:
    case Command::ExportSet:
    case Command::CloseSet:
        // These commands belong to the windows and do nothing here; returning true keeps them from
        // being reported as refused.
        return true;
    }
    Q_UNREACHABLE();
}

} // namespace Commands
