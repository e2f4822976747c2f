// SPDX-License-Identifier: MIT
#pragma once

#include "document/CharacterDocument.h"
#include "sourcefile/AssemblerSource.h"

#include <QMainWindow>

#include <optional>

class CharacterGrid;
class ProbeText;
class QLabel;
class QLineEdit;
class QMenu;
class TForm1;

// The character set window: every character of the set, the file it lives
// in (the firmware's own assembler source), its exports. It shows the same
// document as the main window: the character chosen here is the one the
// main window edits, and both windows share one history.
//
// A set is open once a file was opened or a set was made (Neu, Neu aus
// Vorlage) or saved; until then the window shows the main window's one
// character. Closing the window closes the set, and closing the main
// window closes both; with unsaved changes either asks first.
class CharacterSetWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterSetWindow)

public:
    // Lives beside the main window and watches its closing; form must
    // outlive the window.
    explicit CharacterSetWindow(TForm1 *form);
    ~CharacterSetWindow() override;

    // Opens a file as the set, or says in a German message why not; false
    // then, and nothing has changed.
    bool openFile(const QString &path);
    bool save();
    bool saveAs(const QString &path);
    // Saves, discards or cancels unsaved changes as the user answers; true
    // unless cancelled. Nothing to save: true without asking.
    bool maybeSave();

    bool hasSet() const { return m_source.has_value(); }
    QString filePath() const { return m_path; }
    QString probeText() const;
    void setProbeText(const QString &text);

    static QStringList recentFiles();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void createFileMenu();
    void createEditMenu();
    void createCharacterMenu();
    QAction *addAction(QMenu *menu, const QString &text, const QList<QKeySequence> &keys,
                       const std::function<void()> &slot);
    void newSet(const CharacterSet &set);
    void open();
    bool saveAsChosenFile();
    void exportSet();
    void closeSet();
    void copyCharacter();
    void pasteCharacter();
    void updateTitle();
    void updateRecentMenu();
    void rememberRecent(const QString &path);
    void showReport(const QString &text);
    CharacterSet currentSet() const;
    QString displayName() const;

    // Mirrors every change of the document into the file, so that saving
    // writes only what changed.
    void glyphChanged(int index);
    void characterInserted(int index, CharacterDocument::Step step);
    void characterRemoved(int index, CharacterDocument::Step step);
    // Whether saving would write other bytes than the file holds.
    bool isModified() const;

    TForm1 *m_form;
    CharacterDocument *m_document;
    std::optional<AssemblerSource> m_source;
    QString m_path;
    CharacterGrid *m_grid = nullptr;
    QLineEdit *m_probeInput = nullptr;
    ProbeText *m_probe = nullptr;
    QLabel *m_report = nullptr;
    QMenu *m_recentMenu = nullptr;
    bool m_placed = false;
};
