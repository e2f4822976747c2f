// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/reading/SourceReading.h"

#include <QString>

#include <optional>

class QWidget;

// The questions the character set window and its export ask before
// something is lost or replaced, how a font in another form is read, and
// the messages why something failed: the window is given the object that
// asks them. These ask the user, in German whatever translations are
// installed; tests give the window one that answers as they script it.
//
// The save dialogs (FileChooser::saveFileName) do not ask themselves: the
// set's own file is saved without a question, and the export never
// replaces it.
class FileQuestions
{
public:
    enum class UnsavedChanges { Save, Discard, Cancel };

    FileQuestions() = default;
    virtual ~FileQuestions();
    Q_DISABLE_COPY_MOVE(FileQuestions)

    // The set called name has changes that would be lost: save them, give
    // them up, or leave everything as it is.
    virtual UnsavedChanges askToSave(QWidget *parent, const QString &name);
    // Whether to save over the changes another program made to the set's
    // file, called name, since it was opened or saved.
    virtual bool askToOverwrite(QWidget *parent, const QString &name);
    // Whether the user wants the existing file at path replaced.
    virtual bool askToReplace(QWidget *parent, const QString &path);
    // Whether to go on with what question says will happen (a command's
    // Commands::questionBefore); confirm is the button that goes on.
    virtual bool confirm(QWidget *parent, const QString &question, const QString &confirm);
    // Why what the user asked for, named by title, was not done.
    virtual void tellFailure(QWidget *parent, const QString &title, const QString &message);

    // How a table of byte values in the file fileName is read, starting from
    // the choice made before or else the guess (SetFile::ChooseTable);
    // nothing when the user cancels.
    virtual std::optional<SourceReading::TableChoice>
    chooseTable(QWidget *parent, const QString &fileName, const FoundTables &tables, const LayoutGuess::Guess &guess,
                const std::optional<SourceReading::TableChoice> &before);
    // Which codes of the BDF font fileName are read as the set, starting from
    // proposed; nothing when the user cancels.
    virtual std::optional<SourceReading::CodeRange> chooseCodes(QWidget *parent, const QString &fileName,
                                                                const SourceReading::CodeRange &proposed);
};
