// SPDX-License-Identifier: MIT
#include "setwindow/CharacterSetWindow.h"

#include "document/CharacterDocument.h"
#include "document/Commands.h"
#include "document/SetFile.h"
#include "setwindow/CharacterGrid.h"
#include "setwindow/ColumnExport.h"
#include "setwindow/ExportDialog.h"
#include "setwindow/FileQuestions.h"
#include "setwindow/ProbeText.h"
#include "setwindow/ReportPanel.h"
#include "fileio/FileAccess.h"
#include "sourcefile/ownform/TemplateSet.h"
#include "toolkit/FileChooser.h"
#include "toolkit/FramedPlacement.h"
#include "toolkit/TMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kScrollBarRoom = 24;    // a scroll bar and the area's frame
constexpr int kRowsAlwaysShown = 3;   // of the usual pitch
constexpr int kStartHeight = 760;
constexpr int kGap = 8;   // between the main window and this one
const QString kPitchKey = u"characterSetWindow/gridPitch"_s;
const QString kFileFilter = u"Assembler-Quellen (*.asm *.inc *.s *.z80 *.a80 *.mac);;Alle Dateien (*)"_s;
// Fonts are opened from every form the program reads: our own form and
// tables in assembler sources of many assemblers, tables in C, C++, Arduino,
// Processing, Python and Spin sources, BDF fonts. *.s and *.S both, where the
// file dialog tells letter cases apart.
const QString kOpenFilter =
    u"Zeichensätze (*.asm *.inc *.s *.S *.a51 *.z80 *.a80 *.mac *.c *.h *.cpp *.hpp *.ino *.pde *.py *.spin *.bdf);;"
    "Assembler-Quellen (*.asm *.inc *.s *.S *.a51 *.z80 *.a80 *.mac);;"
    "C- und C++-Quellen (*.c *.h *.cpp *.hpp *.ino *.pde);;Python- und Spin-Quellen (*.py *.spin);;"
    "BDF-Schriften (*.bdf);;Alle Dateien (*)"_s;

QList<QKeySequence> keys(QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); }

// A menu entry's text with its first short cut as Qt's German names it.
QString entryText(const QString &caption, const QList<QKeySequence> &keys)
{
    return menuEntryText(caption, keys.isEmpty() ? QString() : keySequenceToText(keys.constFirst()));
}

// Undo and redo name what they would do ("&Rückgängig: Lampe einschalten"),
// or stand alone when there is nothing to do.
void followHistory(QAction *action, const QString &caption, const QList<QKeySequence> &keys, bool possible,
                   const QString &what)
{
    action->setEnabled(possible);
    action->setText(entryText(what.isEmpty() ? caption : caption + u": " + what, keys));
}

} // namespace

CharacterSetWindow::CharacterSetWindow(SetFile *file, FileQuestions *questions, QWidget *mainWindow)
    : m_file(file)
    , m_questions(questions)
    , m_document(file->document())
    , m_mainWindow(mainWindow)
{
    setObjectName(u"frmCharacterSet"_s);
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());

    // The menus first: the first look offers their entries.
    createMenus();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_firstLook = createFirstLook(central);
    layout->addWidget(m_firstLook);
    // Everything about the set, hidden until there is one.
    m_setView = new QWidget(central);
    layout->addWidget(m_setView, 1);
    auto *setLayout = new QVBoxLayout(m_setView);
    setLayout->setContentsMargins({});
    m_report = new ReportPanel(m_file, m_setView);
    setLayout->addWidget(m_report);

    m_grid = new CharacterGrid(m_document, m_setView);
    m_grid->setObjectName(u"characterGrid"_s);
    m_grid->setPitch(QSettings().value(kPitchKey, CharacterGrid::kNormalPitch).toInt());
    m_gridArea = new QScrollArea(m_setView);
    m_gridArea->setObjectName(u"characterGridArea"_s);
    // The grid as wide as the area, its columns as many as fit: maximised, it fills the window.
    m_gridArea->setWidgetResizable(true);
    m_gridArea->setWidget(m_grid);
    m_gridArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QSize usualCell = CharacterGrid::cellSizeAt(CharacterGrid::kNormalPitch);
    m_gridArea->setMinimumSize(CharacterGrid::kFewestColumns * usualCell.width() + kScrollBarRoom,
                               kRowsAlwaysShown * usualCell.height() + kScrollBarRoom);
    setLayout->addWidget(m_gridArea, 1);
    connect(m_document, &CharacterDocument::currentChanged, m_gridArea, [this](int index) {
        const QRect cell = m_grid->cellRect(index);
        m_gridArea->ensureVisible(cell.center().x(), cell.center().y(), 0, cell.height() / 2);
    });

    auto *probeLabel = new QLabel(u"&Probetext:"_s, m_setView);
    m_probeInput = new QLineEdit(m_setView);
    m_probeInput->setObjectName(u"probeInput"_s);
    probeLabel->setBuddy(m_probeInput);
    m_probe = new ProbeText(m_document, m_setView);
    m_probe->setObjectName(u"probeText"_s);
    m_probeInput->setToolTip(u"Zeichen über 127 stehen für ihren Latin-1-Code (° ist 176); \\xNN mit zwei "
                             "Hexadezimalziffern schreibt jeden Code (\\x80)."_s);
    auto *probeArea = new QScrollArea(m_setView);
    probeArea->setObjectName(u"probeArea"_s);
    probeArea->setWidget(m_probe);
    // As wide as the window: the text shrinks to fit, and scrolls when even its least size does not.
    probeArea->setWidgetResizable(true);
    probeArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    probeArea->setFixedHeight(m_probe->sizeHint().height() + kScrollBarRoom);
    connect(m_probeInput, &QLineEdit::textChanged, m_probe, &ProbeText::setText);
    setLayout->addWidget(probeLabel);
    setLayout->addLayout(createProbeRow());
    setLayout->addWidget(probeArea);
    setCentralWidget(central);
    setProbeText(u"Hallo Welt"_s);

    // Every edit, from the main window's lamps too, asks first where it would
    // replace what the set does not show, and is refused, saying why, where
    // the file keeps the character as read.
    m_document->setEditCheck([this](int index) { return mayEdit(index); });
    for (const auto signal : {&CharacterDocument::currentChanged, &CharacterDocument::firstCodeChanged})
        connect(m_document, signal, this, &CharacterSetWindow::showCurrentName);
    // The status line names the current character's width.
    connect(m_document, &CharacterDocument::glyphChanged, this, [this](int index) {
        if (index == m_document->currentIndex())
            showCurrentName();
    });
    connect(m_document, &CharacterDocument::charactersReset, this, &CharacterSetWindow::showCurrentName);
    connect(m_file, &SetFile::modifiedChanged, this, &CharacterSetWindow::updateTitle);
    connect(m_file, &SetFile::pathChanged, this, &CharacterSetWindow::updateTitle);
    connect(m_file, &SetFile::pathChanged, this, &CharacterSetWindow::setChanged);
    m_placement = new FramedPlacement(this, [this] { placeBesideMainWindow(); });
    updateTitle();
    setUpKeyboard();
    setChanged();
    resize(wantedSize());
}

CharacterSetWindow::~CharacterSetWindow() { m_document->setEditCheck({}); }

void CharacterSetWindow::createMenus()
{
    createFileMenu();
    createEditMenu();
    createCharacterMenu();
    createViewMenu();
}

QAction *CharacterSetWindow::addAction(QMenu *menu, const QString &text, const QList<QKeySequence> &keys,
                                       const std::function<void()> &slot)
{
    QAction *action = menu->addAction(entryText(text, keys));
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void CharacterSetWindow::createFileMenu()
{
    using Commands::Command;
    QMenu *file = menuBar()->addMenu(u"&Datei"_s);
    m_fileMenu = file;
    m_newAction = addFileCommand(file, Command::NewSet, [this] {
        if (maybeSave())
            m_file->newSet({QList<Glyph>(CharacterSet::kAsciiCount), CharacterSet::kAsciiFirst});
    });
    m_newFromTemplateAction = addAction(file, u"Neu aus &Vorlage"_s, {}, [this] {
        if (maybeSave())
            m_file->newSet(SourceFile::templateSet());
    });
    m_openAction = addFileCommand(file, Command::OpenSet, [this] { open(); });
    m_recentMenu = file->addMenu(u"&Zuletzt geöffnet"_s);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &CharacterSetWindow::updateRecentMenu);
    file->addSeparator();
    addFileCommand(file, Command::SaveSet, [this] { save(); });
    addFileCommand(file, Command::SaveSetAs, [this] { saveAsChosenFile(); });
    addFileCommand(file, Command::ExportSet, [this] { exportSet(); });
    file->addSeparator();
    addFileCommand(file, Command::CloseSet, [this] { close(); });
}

QAction *CharacterSetWindow::addFileCommand(QMenu *menu, Commands::Command command, const std::function<void()> &slot)
{
    const Commands::Entry entry = Commands::entry(command);
    QAction *action = addAction(menu, entry.text, Commands::keysWithPlatformKeys(entry), slot);
    action->setObjectName(entry.name);
    m_fileActions[command] = action;
    return action;
}

void CharacterSetWindow::runFileCommand(Commands::Command command)
{
    if (const auto found = m_fileActions.find(command); found != m_fileActions.end())
        found->second->trigger();
}

void CharacterSetWindow::createEditMenu()
{
    addCommands(menuBar()->addMenu(u"&Bearbeiten"_s), Commands::editMenu());
}

void CharacterSetWindow::createCharacterMenu()
{
    // The editing aids as the main window's Extras menu has them, with the same keys.
    QMenu *characters = menuBar()->addMenu(u"&Zeichen"_s);
    addCommands(characters, Commands::characterMenu());
    characters->addSeparator();
    addAction(characters, u"Erster &Code…"_s, {}, [this] { chooseFirstCode(); })->setObjectName(u"mnuFirstCode"_s);
}

void CharacterSetWindow::createViewMenu()
{
    QMenu *view = menuBar()->addMenu(u"&Ansicht"_s);
    addAction(view, u"&Vergrößern"_s, keys(QKeySequence::ZoomIn), [this] { zoom(1); });
    addAction(view, u"Ver&kleinern"_s, keys(QKeySequence::ZoomOut), [this] { zoom(-1); });
    addAction(view, u"&Normale Größe"_s, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { zoom(0); });
}

// Until there is a set, the ways to start one: the File menu's own entries.
QWidget *CharacterSetWindow::createFirstLook(QWidget *parent)
{
    auto *firstLook = new QWidget(parent);
    firstLook->setObjectName(u"firstLook"_s);
    auto *layout = new QVBoxLayout(firstLook);
    auto *hint = new QLabel(u"Noch ist kein Zeichensatz offen. Beginnen Sie mit einem neuen, leeren Satz der "
                            "96 ASCII-Zeichen, mit der Vorlage (die 96 Zeichen schon gezeichnet) oder öffnen Sie "
                            "eine Schrift: DEFB- oder DB-Zeilen, eine Bytetabelle in C oder Assembler oder eine "
                            "BDF-Schrift."_s,
                            firstLook);
    hint->setObjectName(u"firstLookHint"_s);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    const auto addButton = [this, firstLook, layout](const QString &name, QAction *action) {
        auto *button = new QPushButton(action->text().section(u'\t', 0, 0), firstLook);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        layout->addWidget(button);
    };
    addButton(u"btnFirstNew"_s, m_newAction);
    addButton(u"btnFirstTemplate"_s, m_newFromTemplateAction);
    addButton(u"btnFirstOpen"_s, m_openAction);
    layout->addStretch(1);
    return firstLook;
}

void CharacterSetWindow::addCommands(QMenu *menu, const QList<Commands::Entry> &entries)
{
    using Commands::Command;
    QUndoStack *history = m_document->undoStack();
    for (const Commands::Entry &entry : entries) {
        if (entry.kind == Commands::Entry::Kind::Separator) {
            menu->addSeparator();
            continue;
        }
        const QList<QKeySequence> keys = Commands::keysWithPlatformKeys(entry);
        QAction *action = addAction(menu, entry.text, keys, [this, entry] { run(entry); });
        action->setObjectName(entry.name);
        // Where the file's form fixes the number of characters, or no code
        // is left for another one, or the file keeps no widths, the entries
        // that change them are off and say why.
        const bool changesWidths = Commands::changesWidths(entry.command);
        if (entry.command == Command::NewCharacter || entry.command == Command::RemoveCharacter || changesWidths) {
            menu->setToolTipsVisible(true);
            const auto follow = [this, action, entry] {
                QString reason;
                action->setEnabled(canRun(entry, &reason));
                action->setToolTip(reason);
            };
            connect(m_file, &SetFile::pathChanged, action, follow);
            if (entry.command == Command::NewCharacter) {
                connect(m_document, &CharacterDocument::characterInserted, action, follow);
                connect(m_document, &CharacterDocument::characterRemoved, action, follow);
                connect(m_document, &CharacterDocument::firstCodeChanged, action, follow);
            }
            if (entry.command == Command::NewCharacter || changesWidths)
                connect(m_document, &CharacterDocument::charactersReset, action, follow);
            follow();
        }
        // The history's entries name the step they take back or do again.
        if (entry.command == Command::Undo) {
            const auto follow = [=] { followHistory(action, entry.text, keys, history->canUndo(), history->undoText()); };
            connect(history, &QUndoStack::canUndoChanged, action, follow);
            connect(history, &QUndoStack::undoTextChanged, action, follow);
            follow();
        } else if (entry.command == Command::Redo) {
            const auto follow = [=] { followHistory(action, entry.text, keys, history->canRedo(), history->redoText()); };
            connect(history, &QUndoStack::canRedoChanged, action, follow);
            connect(history, &QUndoStack::redoTextChanged, action, follow);
            follow();
        }
    }
}

void CharacterSetWindow::run(const Commands::Entry &entry)
{
    QString reason;
    if (!canRun(entry, &reason)) {
        m_questions->tellFailure(this, u"Zeichensatz"_s, reason);
        return;
    }
    if (entry.command == Commands::Command::Width) {
        chooseWidth();
        return;
    }
    if (const auto question = Commands::questionBefore(entry.command, *m_document)) {
        if (!m_questions->confirm(this, question->text, question->confirm))
            return;
    }
    if (!Commands::run(entry, *m_document))
        QApplication::beep();
}

bool CharacterSetWindow::canChangeCount(const Commands::Entry &entry, QString *reason) const
{
    if (entry.command == Commands::Command::NewCharacter)
        return m_file->canInsert(reason);
    return entry.command != Commands::Command::RemoveCharacter || m_file->canInsertOrRemove(reason);
}

bool CharacterSetWindow::canRun(const Commands::Entry &entry, QString *reason) const
{
    if (Commands::changesWidths(entry.command))
        return m_document->canChangeWidths(reason);
    return canChangeCount(entry, reason);
}

void CharacterSetWindow::chooseWidth()
{
    bool chosen = false;
    const int width = QInputDialog::getInt(this, u"Breite"_s,
                                           u"Breite des Zeichens in Spalten (0 bis %1); die Lampen rechts davon "
                                           "gehen aus:"_s.arg(Glyph::kColumns),
                                           m_document->current().width(), 0, Glyph::kColumns, 1, &chosen);
    if (chosen)
        m_document->setWidth(width);
}

bool CharacterSetWindow::mayEdit(int index)
{
    QWidget *parent = isVisible() ? this : nullptr;
    if (const QString why = m_document->notEditable(index); !why.isEmpty()) {
        m_questions->tellFailure(parent, u"Zeichen bearbeiten"_s,
                                 u"Dieses Zeichen lässt sich nicht bearbeiten.\n\n"_s + why);
        return false;
    }
    const QString loses = m_file->replacingLoses(index);
    return loses.isEmpty() || m_questions->confirm(parent, loses, u"Ersetzen"_s);
}

void CharacterSetWindow::open()
{
    if (!maybeSave())
        return;
    const QString path = FileChooser::openFileName(this, u"Zeichensatz öffnen"_s, QFileInfo(m_file->path()).path(), kOpenFilter);
    // The changes were saved or given up already: no second question.
    if (!path.isEmpty())
        openWithoutAsking(path);
}

bool CharacterSetWindow::openFile(const QString &path) { return maybeSave() && openWithoutAsking(path); }

bool CharacterSetWindow::openWithoutAsking(const QString &path)
{
    // A font in a table of some other source: which table, in which
    // layout, the user says, starting from the choice made before or the guess.
    QWidget *parent = isVisible() ? this : m_mainWindow;
    const QString name = QFileInfo(path).fileName();
    const auto chooseTable = [this, parent, name](const FoundTables &tables, const LayoutGuess::Guess &guess,
                                                  const std::optional<SourceReading::TableChoice> &before) {
        return m_questions->chooseTable(parent, name, tables, guess, before);
    };
    const auto chooseCodes = [this, parent, name](const SourceReading::CodeRange &proposed) {
        return m_questions->chooseCodes(parent, name, proposed);
    };
    QString error;
    if (!m_file->open(path, &error, {chooseTable, chooseCodes})) {
        if (!error.isEmpty())
            m_questions->tellFailure(isVisible() ? this : nullptr, u"Zeichensatz öffnen"_s, error);
        return false;
    }
    return true;
}

bool CharacterSetWindow::save()
{
    if (m_file->path().isEmpty())
        return saveAsChosenFile();
    if (m_file->changedOnDisk() && !m_questions->askToOverwrite(this, m_file->displayName()))
        return false;
    return saveAs(m_file->path());
}

bool CharacterSetWindow::saveAsChosenFile()
{
    const QString start = m_file->path().isEmpty() ? m_file->displayName() + u".asm"_s : m_file->path();
    const QString path = FileChooser::saveFileName(this, u"Zeichensatz speichern unter"_s, start, kFileFilter);
    if (path.isEmpty())
        return false;
    // Saving as the set's own file is saving it, nothing to ask.
    if (QFileInfo(path).isFile() && !FileAccess::sameFile(path, m_file->path())
        && !m_questions->askToReplace(this, path))
        return false;
    return saveAs(path);
}

bool CharacterSetWindow::saveAs(const QString &path)
{
    QString error;
    if (!m_file->saveAs(path, &error)) {
        m_questions->tellFailure(this, u"Zeichensatz speichern"_s, error);
        return false;
    }
    return true;
}

bool CharacterSetWindow::maybeSave()
{
    if (!isVisible() || !m_file->isModified())
        return true;
    switch (m_questions->askToSave(this, m_file->displayName())) {
    case FileQuestions::UnsavedChanges::Save:
        return save();
    case FileQuestions::UnsavedChanges::Discard:
        return true;
    case FileQuestions::UnsavedChanges::Cancel:
        break;
    }
    return false;
}

void CharacterSetWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        m_placement->placeNow();
    }
}

QSize CharacterSetWindow::wantedSize() const
{
    // The first look is small, but not so small that the window manager
    // cuts its title off.
    if (!m_file->hasSet())
        return sizeHint().expandedTo({FramedPlacement::titleWidth(this), 0});
    // The grid's columns as it asks for them, beside what the rest needs.
    const QMargins margins = centralWidget()->layout()->contentsMargins();
    const int gridWidth = m_grid->sizeHint().width() + kScrollBarRoom + margins.left() + margins.right();
    return {std::max(sizeHint().width(), gridWidth), kStartHeight};
}

// Beside the main window, so that neither covers the other, on the side with
// more room and as narrow as that side is (the grid reflows); on the screen
// whatever room there is, the frame included.
void CharacterSetWindow::placeBesideMainWindow()
{
    const QScreen *screen = m_mainWindow ? m_mainWindow->screen() : this->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = FramedPlacement::frameMargins(this);
    const QSize least = minimumSizeHint().expandedTo(minimumSize()).grownBy(frame);
    QSize outer = wantedSize().grownBy(frame).boundedTo(room.size());
    QPoint topLeft = geometry().topLeft() - QPoint(frame.left(), frame.top());
    if (m_mainWindow) {
        const QRect main = m_mainWindow->geometry().marginsAdded(FramedPlacement::frameMargins(m_mainWindow));
        const int roomRight = room.right() - main.right() - kGap;
        const int roomLeft = main.left() - room.left() - kGap;
        outer.setWidth(std::max(least.width(), std::min(outer.width(), std::max(roomRight, roomLeft))));
        topLeft = {roomRight >= roomLeft ? main.right() + 1 + kGap : main.left() - kGap - outer.width(), main.top()};
    }
    outer = outer.boundedTo(room.size());
    topLeft.setX(std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
    topLeft.setY(std::clamp(topLeft.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), outer.shrunkBy(frame)));
}

// A set came or went: the set's view or the first look, and the window's
// size for it.
void CharacterSetWindow::setChanged()
{
    const bool hasSet = m_file->hasSet();
    m_firstLook->setVisible(!hasSet);
    m_setView->setVisible(hasSet);
    if (hasSet == m_hadSet)
        return;
    m_hadSet = hasSet;
    if (hasSet) {
        m_grid->setFocus();
        if (m_placed)
            placeBesideMainWindow();
        else
            resize(wantedSize());
    } else {
        // Small again: the limits of the set's view go before the size is asked.
        centralWidget()->layout()->activate();
        layout()->activate();
        resize(wantedSize());
    }
}

void CharacterSetWindow::showCurrentName()
{
    QStringList shown;
    if (m_file->hasSet()) {
        if (const QString name = m_grid->namedCaption(m_document->currentIndex()); !name.isEmpty())
            shown.append(name);
        if (m_document->canChangeWidths())
            shown.append(u"Breite %1"_s.arg(m_document->current().width()));
    }
    const QString text = shown.join(u", "_s);
    // Made only for a set that names its characters: every other set's window keeps its look.
    if (text.isEmpty() && !m_currentName)
        return;
    if (!m_currentName) {
        // A widget of the status line, not a message: a menu's empty status tip would wipe that.
        m_currentName = new QLabel(statusBar());
        m_currentName->setObjectName(u"currentName"_s);
        statusBar()->addWidget(m_currentName, 1);
    }
    statusBar()->setVisible(!text.isEmpty());
    m_currentName->setText(text);
}

void CharacterSetWindow::zoom(int steps)
{
    m_grid->setPitch(steps == 0 ? CharacterGrid::kNormalPitch : CharacterGrid::zoomedPitch(m_grid->pitch(), steps));
    QSettings().setValue(kPitchKey, m_grid->pitch());
    const QRect cell = m_grid->cellRect(m_document->currentIndex());
    m_gridArea->ensureVisible(cell.center().x(), cell.center().y(), 0, cell.height() / 2);
}

void CharacterSetWindow::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    m_file->close();
    event->accept();
}

void CharacterSetWindow::mainWindowClosing(QCloseEvent *event)
{
    if (!isVisible())
        return;
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    hide();
}

void CharacterSetWindow::chooseFirstCode()
{
    // Every character needs a code of one byte.
    const int highest = CharacterSet::kLastCode + 1 - m_document->count();
    if (highest < 0) {
        QMessageBox::information(this, u"Erster Code"_s,
                                 u"Der Zeichensatz hat %1 Zeichen, ein Byte aber nur 256 Codes."_s.arg(
                                     m_document->count()));
        return;
    }
    bool chosen = false;
    const int code = QInputDialog::getInt(this, u"Erster Code"_s,
                                          u"Code des ersten Zeichens (0 bis %1); die anderen folgen ihm:"_s.arg(highest),
                                          std::min(m_document->firstCode(), highest), 0, highest, 1, &chosen);
    if (chosen)
        m_document->setFirstCode(code);
}

void CharacterSetWindow::setUpKeyboard()
{
    // The scroll areas only frame the grid and the probe text: Tab goes from
    // the grid straight to the probe text's field, with no stop between.
    for (QScrollArea *area : findChildren<QScrollArea *>()) {
        if (area->widget() == m_grid || area->widget() == m_probe)
            area->setFocusPolicy(Qt::NoFocus);
    }
    m_probeInput->installEventFilter(this);
    connect(m_grid, &CharacterGrid::activated, this, &CharacterSetWindow::bringMainWindowForward);
}

bool CharacterSetWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A line edit takes some keys for itself before any short cut sees them,
    // Strg+E among them (the end of the line, as in Emacs). The file menu's
    // keys belong to the file menu wherever the focus is.
    if (watched == m_probeInput && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *action : m_fileMenu->actions()) {
            if (action->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The character chosen in the grid is edited in the main window.
void CharacterSetWindow::bringMainWindowForward()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

namespace {

// Where the set's file keeps its widths, as the exports name the forms.
ExportOptions::KeptWidths keptWidths(SetSource::TableLayout::Widths widths)
{
    using Widths = SetSource::TableLayout::Widths;
    using Kept = ExportOptions::KeptWidths;
    switch (widths) {
    case Widths::BeforeColumns:
        return Kept::BeforeColumns;
    case Widths::InHeaderTable:
        return Kept::InHeaderTable;
    case Widths::Beside:
        return Kept::Beside;
    case Widths::None:
        break;
    }
    return Kept::None;
}

} // namespace

void CharacterSetWindow::exportSet()
{
    ExportDialog dialog(m_file->currentSet(), m_file->path(), m_questions, this);
    // A font read from a table goes out as the table has it, unless the user chooses otherwise.
    if (const auto table = m_file->tableLayout())
        dialog.startFrom(table->layout, table->cArray, keptWidths(table->widths));
    dialog.exec();
}

// The Probetext's field, its gap beside it and the export of its columns.
QHBoxLayout *CharacterSetWindow::createProbeRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(m_probeInput, 1);
    auto *gapLabel = new QLabel(u"Abs&tand:"_s, m_setView);
    m_probeGap = new QSpinBox(m_setView);
    m_probeGap->setObjectName(u"probeGap"_s);
    m_probeGap->setRange(TextColumns::kLeastGap, TextColumns::kMostGap);
    m_probeGap->setValue(TextColumns::kUsualGap);
    m_probeGap->setToolTip(u"Dunkle Spalten nach jedem Zeichen, wie die Anzeige sie setzt"_s);
    gapLabel->setBuddy(m_probeGap);
    connect(m_probeGap, &QSpinBox::valueChanged, this, [this](int gap) {
        m_probe->setGap(gap);
        m_file->setProbeGap(gap);
    });
    // Each file shows its text with the gap chosen for it.
    connect(m_file, &SetFile::pathChanged, this, [this] {
        const int gap = m_file->probeGap().value_or(TextColumns::kUsualGap);
        const QSignalBlocker quiet(m_probeGap);
        m_probeGap->setValue(gap);
        m_probe->setGap(m_probeGap->value());
    });
    auto *exportColumns = new QPushButton(u"Als &Spalten exportieren…"_s, m_setView);
    exportColumns->setObjectName(u"btnExportColumns"_s);
    connect(exportColumns, &QPushButton::clicked, this, [this] {
        ColumnExport::chooseAndWrite(this, m_questions, m_file->currentSet(), m_file->path(), probeText(),
                                     m_probeGap->value());
    });
    row->addWidget(gapLabel);
    row->addWidget(m_probeGap);
    row->addWidget(exportColumns);
    return row;
}

QString CharacterSetWindow::probeText() const { return m_probeInput->text(); }
void CharacterSetWindow::setProbeText(const QString &text) { m_probeInput->setText(text); }

void CharacterSetWindow::updateTitle()
{
    setWindowTitle(m_file->displayName() + u"[*] – Zeichensatz – Rasterling"_s);
    setWindowModified(m_file->isModified());
}

void CharacterSetWindow::updateRecentMenu()
{
    m_recentMenu->clear();
    const QStringList recent = SetFile::recentFiles();
    for (const QString &path : recent) {
        QAction *entry = m_recentMenu->addAction(QFileInfo(path).fileName() + u"  (" + path + u')');
        connect(entry, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    if (recent.isEmpty())
        m_recentMenu->addAction(u"(keine)"_s)->setEnabled(false);
}
