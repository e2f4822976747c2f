// SPDX-License-Identifier: MIT
#pragma once

#include "document/CharacterDocument.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

// The commands on the characters, each once with its German text and its
// keys, and the menus made of them. Both windows render these lists: the
// main window's Extras menu below Info, the set window's Bearbeiten and
// Zeichen menus. Where the commands lie on the screen is each window's own
// design.
namespace Commands {

enum class Command {
    Undo,
    Redo,
    Copy,
    Paste,
    NewCharacter,
    RemoveCharacter,
    Clear,
    Aid,
    // The current character's width: asked for in a dialog (the window's
    // own), a column less or more, trimmed to its lit columns; and every
    // character trimmed at once.
    Width,
    NarrowerCharacter,
    WiderCharacter,
    TrimWidth,
    TrimAllWidths,
    CharacterSet,
    // The set's file: the set window's Datei menu, and keys in the main window.
    NewSet,
    OpenSet,
    SaveSet,
    SaveSetAs,
    ExportSet,
    CloseSet,
};

struct Entry
{
    enum class Kind { Command, Separator };

    Kind kind = Kind::Separator;
    QString name;  // the menu item's object name
    QString text;  // "&" before the access letter; empty for a separator
    // A menu shows the first; the others work as well.
    QList<QKeySequence> keys;
    // Where the platform has keys of its own for the command (Ctrl+Insert
    // for copying on X11), a window that follows the platform adds them.
    QKeySequence::StandardKey platformKey = QKeySequence::UnknownKey;
    Command command = Command::Undo;
    CharacterDocument::Aid aid = {};  // with Command::Aid
};

// The command's entry, for keys that have no menu entry in a window.
Entry entry(Command command);

// The main window's Extras menu below Info: the history, the editing aids,
// the character set window.
QList<Entry> extrasMenu();
// The set window's Bearbeiten menu: the history, copy and paste, and the
// characters coming and going.
QList<Entry> editMenu();
// The set window's Zeichen menu: the editing aids, and the character's width.
QList<Entry> characterMenu();
// The commands on the set's file, which the set window runs with its
// questions; the main window has their keys, though no menu entries.
QList<Entry> fileCommands();

// The keys, followed by the platform's own keys for the command.
QList<QKeySequence> keysWithPlatformKeys(const Entry &entry);

// A question to ask before the command runs, where it would do what the
// user may not expect: inserting or removing a character in a set whose
// codes follow from the place moves every character after it to another code.
struct Question
{
    QString text;     // German
    QString confirm;  // the button that runs the command
};
// The question before running the command on the document, if any.
std::optional<Question> questionBefore(Command command, const CharacterDocument &document);

// Whether the command changes widths: where the file keeps none
// (CharacterDocument::canChangeWidths()) a window offers it disabled.
bool changesWidths(Command command);

// Runs a command on the document: the history's steps, copying the current
// character to the clipboard as its code line and pasting one from there,
// inserting a dark character after the current one, removing the current
// one, clearing it, an editing aid, a column less or more, trimming the
// character or every one to its lit columns. False when there was nothing
// to paste (the clipboard held no code line), no code left for a new
// character, or no column to take off or add. The copied line is the one the set file
// holds, with the character's code as its comment. Opening the character
// set window is the main window's own command, the file's commands and
// asking for a width (Width) are the set window's.
bool run(Command command, CharacterDocument &document, CharacterDocument::Aid aid = {});
inline bool run(const Entry &entry, CharacterDocument &document) { return run(entry.command, document, entry.aid); }

} // namespace Commands
