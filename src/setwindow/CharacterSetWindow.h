// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

class CharacterDocument;
class CharacterGrid;
class ProbeText;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class SetFile;
namespace Commands {
struct Entry;
}

// The character set window: every character of the set, the file it lives
// in, its exports. It shows the set file's document, which the main window
// shows too: the character chosen here is the one the main window edits,
// and both windows share one history. The file itself is the set file's
// (SetFile); this window asks the questions and shows the messages.
//
// Closing the window closes the set, and closing the main window closes
// both; with unsaved changes either asks first.
class CharacterSetWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterSetWindow)

public:
    // file must outlive the window. The window is first shown beside
    // mainWindow, where the screen has room; it may be null.
    explicit CharacterSetWindow(SetFile *file, QWidget *mainWindow = nullptr);
    ~CharacterSetWindow() override;

    // Opens a file as the set, or says in a German message why not; false
    // then, and nothing has changed.
    bool openFile(const QString &path);
    bool save();
    bool saveAs(const QString &path);
    // Saves, discards or cancels unsaved changes as the user answers; true
    // unless cancelled. Nothing to save: true without asking.
    bool maybeSave();

    QString probeText() const;
    void setProbeText(const QString &text);

    // The main window is closing, which ends the program: the set goes with
    // it once its changes are saved or given up. Cancelled, the event is
    // ignored and the main window stays.
    void mainWindowClosing(QCloseEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createFileMenu();
    void createEditMenu();
    void createCharacterMenu();
    QAction *addAction(QMenu *menu, const QString &text, const QList<QKeySequence> &keys,
                       const std::function<void()> &slot);
    void addCommands(QMenu *menu, const QList<Commands::Entry> &entries);
    void run(const Commands::Entry &entry);
    void open();
    bool openWithoutAsking(const QString &path);
    void chooseFirstCode();
    void setUpKeyboard();
    void bringMainWindowForward();
    bool saveAsChosenFile();
    void exportSet();
    void updateTitle();
    void updateRecentMenu();
    void showReport(const QString &text);

    SetFile *m_file;
    CharacterDocument *m_document;
    QWidget *m_mainWindow;
    CharacterGrid *m_grid = nullptr;
    QLineEdit *m_probeInput = nullptr;
    ProbeText *m_probe = nullptr;
    QLabel *m_report = nullptr;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_fileMenu = nullptr;
    bool m_placed = false;
};
