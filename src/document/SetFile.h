// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "document/CharacterDocument.h"
#include "fileio/FileAccess.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/reading/SourceReading.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QSettings;
class FoundTables;

// The file of the set being edited: which file it is, what it holds apart
// from the characters, and whether another program has changed it since.
// Every change of the document goes into the file's source as it happens,
// so that saving writes only what changed. The file's form is the source's
// business (SetSource); the questions before something is lost are the
// window's.
//
// A set is open once a file was opened or a set was made or saved; until
// then the document holds the main window's one character.
class SetFile : public QObject, private CharacterDocument::Keeper
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetFile)

public:
    // document must outlive the set file.
    explicit SetFile(CharacterDocument *document, QObject *parent = nullptr);
    ~SetFile() override;

    CharacterDocument *document() const { return m_document; }

    bool hasSet() const { return m_source != nullptr; }
    // Absolute; empty while the set has no file.
    QString path() const { return m_path; }
    // The file's name, or "Unbenannt".
    QString displayName() const;
    // What opening the file found, short whatever the file's size
    // (SetSource::readSummary()); empty otherwise.
    QString report() const { return m_report; }
    // The lines of the file that look like characters but are none, as
    // counted in report(): how many (none without a file), and each one,
    // its text made when it is asked for.
    qsizetype skippedCount() const { return m_source ? m_source->skippedCount() : 0; }
    SetSource::SkippedLine skippedLine(qsizetype index) const { return m_source->skippedLine(index); }
    // Whether characters can be inserted and removed; reason says why not.
    bool canInsertOrRemove(QString *reason = nullptr) const;
    // Whether one more can be inserted now: the file's form allows it, and
    // it has a code (CharacterDocument::canInsert()).
    bool canInsert(QString *reason = nullptr) const;
    // The document's characters.
    CharacterSet currentSet() const;
    // What an edit of character index would replace unseen, in German, for
    // the question before it (SetSource::replacingLoses()); empty for none.
    QString replacingLoses(int index) const { return m_source ? m_source->replacingLoses(index) : QString(); }
    // How the set's file writes its characters' bytes, where it is a table
    // of them (SetSource::tableLayout()), for an export that keeps to it.
    std::optional<SetSource::TableLayout> tableLayout() const;

    // A set without a file.
    void newSet(const CharacterSet &set);
    // How a file's tables are read, asked when the file is neither in the
    // program's own form nor a BDF font: given the tables, the guess and the
    // choice made for this file before (if any), the choice, or nothing to
    // cancel.
    using ChooseTable = std::function<std::optional<SourceReading::TableChoice>(
        const FoundTables &tables, const LayoutGuess::Guess &guess,
        const std::optional<SourceReading::TableChoice> &before)>;

    // Which codes of a BDF font are read: given those read from this file
    // before, or else the printable ASCII range, the codes, or nothing to
    // cancel.
    using ChooseCodes = std::function<std::optional<SourceReading::CodeRange>(const SourceReading::CodeRange &proposed)>;
    struct Questions
    {
        ChooseTable table;
        ChooseCodes codes;
    };

    // Makes the file at path the set; refused with a German message in
    // error, and then nothing has changed. A table or a BDF font is read as
    // the questions are answered (unasked, as chosen before or else as
    // guessed), and the answer is kept for the file; cancelled there, false
    // with an empty error. A first code the user chose for the file is its
    // first code again (FileMemory); the user's choices for a file are kept
    // as they are made, never written into it.
    bool open(const QString &path, QString *error, const Questions &questions = {});
    // Writes the set to its file (saveAs(path())).
    bool save(QString *error);
    // Writes the set to path atomically and makes that its file. With no
    // set open, the document's characters become a new one first.
    bool saveAs(const QString &path, QString *error);
    // Whether the file no longer holds what was read from or saved to it;
    // false for a set that was never read or saved.
    bool changedOnDisk() const;
    // Whether saving would write other bytes than the file holds; without a
    // set, whether the main window's one character was edited.
    bool isModified() const;
    // No set any more; the document keeps the character it shows.
    void close();

    // The files opened or saved last, the latest first.
    static QStringList recentFiles();

    // The dark columns the Probetext sets after each character, as chosen
    // for this file (FileMemory, with the table's layout); nothing while
    // none was chosen. A set not yet in a file keeps it until it is saved.
    std::optional<int> probeGap() const { return m_probeGap; }
    void setProbeGap(int gap);

signals:
    // Another file, or none: after open, saveAs to another path, newSet and close.
    void pathChanged(const QString &path);
    void reportChanged(const QString &report);
    // isModified() may have changed: after every change copied into the file.
    void modifiedChanged();

private:
    // The document's keeper: every character that comes or goes comes or
    // goes in the source too, its bytes held by the undo step meanwhile.
    std::any insertCharacter(int index, const Glyph &glyph, const std::any &taken) override;
    std::any removeCharacter(int index, const std::any &taken) override;
    QString characterName(int index) const override;
    bool codesFollowPosition() const override;
    bool storesWidths(QString *reason) const override;
    QString notEditable(int index) const override;
    void setReport(const QString &report);
    // Made when first needed, and then the one this set file uses.
    QSettings &settings();
    void rememberRecent();
    void rememberFirstCode();
    void rememberProbeGap();

    CharacterDocument *m_document;
    std::unique_ptr<SetSource> m_source;
    // m_source->isModified() since the last change; nothing when unknown.
    mutable std::optional<bool> m_modified;
    QString m_path;
    QString m_report;
    // The first code as the file says it, which needs no keeping.
    int m_fileFirstCode = CharacterSet::kAsciiFirst;
    std::optional<int> m_probeGap;
    FileAccess::DiskStamp m_stamp;
    // Kept, and asked for everything the set file remembers, so that an
    // open costs no write of the settings: Qt writes them from the event
    // loop and when this goes, but a new QSettings would write them at once.
    // Other QSettings in the process see the changes at once.
    std::unique_ptr<QSettings> m_settings;
};
