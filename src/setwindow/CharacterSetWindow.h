// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

#include <map>

class CharacterDocument;
class CharacterGrid;
class FileQuestions;
class FramedPlacement;
class ProbeText;
class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSpinBox;
class ReportPanel;
class SetFile;
namespace Commands {
struct Entry;
enum class Command;
}

// The character set window: every character of the set, the file it lives
// in, its exports. It shows the set file's document, which the main window
// shows too: the character chosen here is the one the main window edits,
// and both windows share one history. The file itself is the set file's
// (SetFile); this window asks the questions, through the FileQuestions it
// is given, and shows the messages.
//
// Closing the window closes the set, and closing the main window closes
// both; with unsaved changes either asks first.
class CharacterSetWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterSetWindow)

public:
    // file and questions must outlive the window; questions asks the user
    // whatever the window needs to know before something is lost, and how
    // a font in another form is read. The window is first shown beside
    // mainWindow on the side with more room, as narrow as it must be to fit
    // there (the grid has fewer columns then), and wholly on the screen, its
    // frame included; mainWindow may be null. Until there is a set it is
    // small and says how to start one.
    CharacterSetWindow(SetFile *file, FileQuestions *questions, QWidget *mainWindow = nullptr);
    ~CharacterSetWindow() override;

    // Opens a file as the set, or says in a German message why not; false
    // then, and nothing has changed.
    bool openFile(const QString &path);
    bool save();
    bool saveAs(const QString &path);
    // Saves, discards or cancels unsaved changes as the user answers; true
    // unless cancelled. Nothing to save: true without asking.
    bool maybeSave();

    // One of the commands on the set's file (Commands::fileCommands()), as
    // its entry in the Datei menu runs it, questions and all: the main
    // window's keys for them come here.
    void runFileCommand(Commands::Command command);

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
    void createViewMenu();
    QWidget *createFirstLook(QWidget *parent);
    QHBoxLayout *createProbeRow();
    QAction *addAction(QMenu *menu, const QString &text, const QList<QKeySequence> &keys,
                       const std::function<void()> &slot);
    QAction *addFileCommand(QMenu *menu, Commands::Command command, const std::function<void()> &slot);
    void addCommands(QMenu *menu, const QList<Commands::Entry> &entries);
    void run(const Commands::Entry &entry);
    // Whether entry's command can run now, where it changes the number of
    // characters; reason says why not, in German.
    bool canChangeCount(const Commands::Entry &entry, QString *reason) const;
    // Whether entry's command can run now: it changes the number of
    // characters or a width where the file allows it; reason says why not.
    bool canRun(const Commands::Entry &entry, QString *reason) const;
    // Asks for the current character's width and sets it.
    void chooseWidth();
    // Refuses an edit of a character the file keeps as read, saying why;
    // asks first where the edit would replace what the set does not show.
    bool mayEdit(int index);
    void open();
    bool openWithoutAsking(const QString &path);
    void chooseFirstCode();
    void setUpKeyboard();
    void bringMainWindowForward();
    bool saveAsChosenFile();
    void exportSet();
    void updateTitle();
    void updateRecentMenu();
    void zoom(int steps);
    void setChanged();
    // The current character's name, where the file names its characters,
    // and its width, where the file keeps widths, in the status line; a set
    // with neither has none.
    void showCurrentName();
    // The client size the window wants: small until there is a set.
    QSize wantedSize() const;
    void placeBesideMainWindow();

    SetFile *m_file;
    FileQuestions *m_questions;
    CharacterDocument *m_document;
    QWidget *m_mainWindow;
    CharacterGrid *m_grid = nullptr;
    QLineEdit *m_probeInput = nullptr;
    QLabel *m_currentName = nullptr;  // made for the first set that names its characters
    ProbeText *m_probe = nullptr;
    QSpinBox *m_probeGap = nullptr;
    ReportPanel *m_report = nullptr;
    QScrollArea *m_gridArea = nullptr;
    QWidget *m_setView = nullptr;
    QWidget *m_firstLook = nullptr;
    QMenu *m_recentMenu = nullptr;
    QAction *m_newAction = nullptr;
    QAction *m_newFromTemplateAction = nullptr;
    QAction *m_openAction = nullptr;
    FramedPlacement *m_placement = nullptr;
    QMenu *m_fileMenu = nullptr;
    std::map<Commands::Command, QAction *> m_fileActions;
    bool m_placed = false;
    bool m_hadSet = false;
};
