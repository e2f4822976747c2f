// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "sourcefile/FileAccess.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CharacterDocument;
class QSettings;
class SetSource;

// The file of the set being edited: which file it is, what it holds apart
// from the characters, and whether another program has changed it since.
// Every change of the document goes into the file's source as it happens,
// so that saving writes only what changed. The file's form is the source's
// business (SetSource); the questions before something is lost are the
// window's.
//
// A set is open once a file was opened or a set was made or saved; until
// then the document holds the main window's one character.
class SetFile : public QObject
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
    // What opening the file found (SetSource::readReport()); empty otherwise.
    QString report() const { return m_report; }
    // Whether characters can be inserted and removed; reason says why not.
    bool canInsertOrRemove(QString *reason = nullptr) const;
    // The document's characters.
    CharacterSet currentSet() const;

    // A set without a file.
    void newSet(const CharacterSet &set);
    // Makes the file at path the set; refused with a German message in
    // error, and then nothing has changed.
    bool open(const QString &path, QString *error);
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
    // The set in the file at path, for a reader without a document (the
    // command line); nothing and a German message in error when refused.
    static std::unique_ptr<SetSource> readSource(const QString &path, QString *error);

signals:
    // Another file, or none: after open, saveAs to another path, newSet and close.
    void pathChanged(const QString &path);
    void reportChanged(const QString &report);
    // isModified() may have changed: after every change copied into the file.
    void modifiedChanged();

private:
    struct Read;
    static std::optional<Read> read(const QString &path, QString *error);
    void setReport(const QString &report);
    void rememberRecent();

    CharacterDocument *m_document;
    std::unique_ptr<SetSource> m_source;
    QString m_path;
    QString m_report;
    FileAccess::DiskStamp m_stamp;
    // Kept, so that remembering a file costs no write of the settings per
    // open: Qt writes them from the event loop and when this goes. Other
    // QSettings in the process see the change at once.
    std::unique_ptr<QSettings> m_settings;
};
