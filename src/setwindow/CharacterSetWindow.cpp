// SPDX-License-Identifier: MIT
#include "setwindow/CharacterSetWindow.h"

#include "document/CharacterDocument.h"
#include "editor/Main_Design.h"
#include "editor/Main_Unit.h"
#include "setwindow/CharacterGrid.h"
#include "setwindow/ExportDialog.h"
#include "setwindow/FileQuestions.h"
#include "setwindow/ProbeText.h"
#include "sourcefile/FileAccess.h"
#include "sourcefile/TemplateSet.h"
#include "toolkit/TMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecentFiles = 8;
constexpr int kScrollBarRoom = 24;    // a scroll bar and the area's frame
constexpr int kRowsAlwaysShown = 3;
constexpr int kStartHeight = 760;
constexpr int kGap = 8;   // between the main window and this one
const QString kRecentKey = u"recentFiles"_s;
const QString kFileFilter = u"Assembler-Quellen (*.asm *.inc *.s *.z80 *.a80 *.mac);;Alle Dateien (*)"_s;
const QString kUntitled = u"Unbenannt"_s;

// The question before unsaved changes would be lost, in German whatever
// translations are installed.
QMessageBox::StandardButton askToSave(QWidget *parent, const QString &name)
{
    QMessageBox box(QMessageBox::Warning, u"Zeichensatz"_s,
                    u"Der Zeichensatz „%1“ wurde geändert.\nMöchten Sie die Änderungen speichern?"_s.arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(u"&Speichern"_s);
    box.button(QMessageBox::Discard)->setText(u"&Verwerfen"_s);
    box.button(QMessageBox::Cancel)->setText(u"Abbrechen"_s);
    box.setDefaultButton(QMessageBox::Save);
    return QMessageBox::StandardButton(box.exec());
}

bool askToOverwrite(QWidget *parent, const QString &name)
{
    QMessageBox box(QMessageBox::Warning, u"Zeichensatz speichern"_s,
                    u"„%1“ wurde seit dem Öffnen oder Speichern von einem anderen Programm geändert.\n"
                    "Trotzdem speichern und diese Änderungen überschreiben?"_s.arg(name),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(u"Ü&berschreiben"_s);
    box.button(QMessageBox::Cancel)->setText(u"Abbrechen"_s);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

QList<QKeySequence> keys(QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); }

} // namespace

CharacterSetWindow::CharacterSetWindow(TForm1 *form)
    : m_form(form)
    , m_document(form->document())
{
    setObjectName(u"frmCharacterSet"_s);
    setWindowIcon(form->windowIcon());

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_report = new QLabel(central);
    m_report->setObjectName(u"lblReport"_s);
    m_report->setWordWrap(true);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_report->setFrameShape(QFrame::StyledPanel);
    m_report->hide();
    layout->addWidget(m_report);

    m_grid = new CharacterGrid(m_document, central);
    m_grid->setObjectName(u"characterGrid"_s);
    auto *gridArea = new QScrollArea(central);
    gridArea->setWidget(m_grid);
    gridArea->setWidgetResizable(false);
    gridArea->setMinimumWidth(m_grid->sizeHint().width() + kScrollBarRoom);
    gridArea->setMinimumHeight(kRowsAlwaysShown * m_grid->cellRect(0).height() + kScrollBarRoom);
    layout->addWidget(gridArea, 1);
    connect(m_document, &CharacterDocument::currentChanged, gridArea,
            [this, gridArea](int index) { gridArea->ensureVisible(m_grid->cellRect(index).center().x(),
                                                                  m_grid->cellRect(index).center().y(), 0,
                                                                  m_grid->cellRect(index).height() / 2); });

    auto *probeLabel = new QLabel(u"&Probetext:"_s, central);
    m_probeInput = new QLineEdit(central);
    m_probeInput->setObjectName(u"probeInput"_s);
    probeLabel->setBuddy(m_probeInput);
    m_probe = new ProbeText(m_document, central);
    m_probe->setObjectName(u"probeText"_s);
    auto *probeArea = new QScrollArea(central);
    probeArea->setWidget(m_probe);
    probeArea->setWidgetResizable(false);
    probeArea->setFixedHeight(m_probe->sizeHint().height() + kScrollBarRoom);
    connect(m_probeInput, &QLineEdit::textChanged, m_probe, [this](const QString &text) {
        m_probe->setText(text);
        m_probe->resize(m_probe->sizeHint());
    });
    layout->addWidget(probeLabel);
    layout->addWidget(m_probeInput);
    layout->addWidget(probeArea);
    setCentralWidget(central);
    setProbeText(u"Hallo Welt"_s);

    createMenus();
    connect(m_document, &CharacterDocument::glyphChanged, this, &CharacterSetWindow::glyphChanged);
    connect(m_document, &CharacterDocument::characterInserted, this, &CharacterSetWindow::characterInserted);
    connect(m_document, &CharacterDocument::characterRemoved, this, &CharacterSetWindow::characterRemoved);
    connect(m_document, &CharacterDocument::modifiedChanged, this, &CharacterSetWindow::updateTitle);
    m_form->installEventFilter(this);
    updateTitle();
    m_grid->setFocus();
    resize(sizeHint().width(), kStartHeight);
}

CharacterSetWindow::~CharacterSetWindow() = default;

void CharacterSetWindow::createMenus()
{
    createFileMenu();
    createEditMenu();
    createCharacterMenu();
}

QAction *CharacterSetWindow::addAction(QMenu *menu, const QString &text, const QList<QKeySequence> &keys,
                                       const std::function<void()> &slot)
{
    QAction *action = menu->addAction(text);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void CharacterSetWindow::createFileMenu()
{
    QMenu *file = menuBar()->addMenu(u"&Datei"_s);
    addAction(file, u"&Neu"_s, keys(QKeySequence::New), [this] {
        if (maybeSave())
            newSet({QList<Glyph>(CharacterSet::kAsciiCount), CharacterSet::kAsciiFirst});
    });
    addAction(file, u"Neu aus &Vorlage"_s, {}, [this] {
        if (maybeSave())
            newSet(templateSet());
    });
    addAction(file, u"Ö&ffnen…"_s, keys(QKeySequence::Open), [this] { open(); });
    m_recentMenu = file->addMenu(u"&Zuletzt geöffnet"_s);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &CharacterSetWindow::updateRecentMenu);
    file->addSeparator();
    addAction(file, u"&Speichern"_s, keys(QKeySequence::Save), [this] { save(); });
    addAction(file, u"Speichern &unter…"_s, keys(QKeySequence::SaveAs), [this] { saveAsChosenFile(); });
    addAction(file, u"&Exportieren…"_s, {QKeySequence(Qt::CTRL | Qt::Key_E)}, [this] { exportSet(); });
    file->addSeparator();
    addAction(file, u"S&chließen"_s, keys(QKeySequence::Close), [this] { close(); });
}

void CharacterSetWindow::createEditMenu()
{
    QMenu *edit = menuBar()->addMenu(u"&Bearbeiten"_s);
    QUndoStack *history = m_document->undoStack();
    QAction *undo = history->createUndoAction(edit, u"&Rückgängig:"_s);
    undo->setShortcuts(keys(QKeySequence::Undo));
    QAction *redo = history->createRedoAction(edit, u"&Wiederherstellen:"_s);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    addAction(edit, u"Zeichen &kopieren"_s, keys(QKeySequence::Copy), [this] { copyCharacter(); });
    addAction(edit, u"Zeichen ei&nfügen"_s, keys(QKeySequence::Paste), [this] { pasteCharacter(); });
    edit->addSeparator();
    addAction(edit, u"Neues Zeichen einf&ügen"_s, {QKeySequence(Qt::Key_Insert)},
              [this] { m_document->insertCharacter(m_document->currentIndex() + 1, Glyph()); });
    addAction(edit, u"Zeichen &entfernen"_s, {QKeySequence(Qt::Key_Delete)},
              [this] { m_document->removeCharacter(m_document->currentIndex()); });
    addAction(edit, u"&Leeren"_s, {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
              [this] { m_document->edit(m_document->current().cleared(), u"Leeren"_s); });
}

void CharacterSetWindow::createCharacterMenu()
{
    // The editing aids as the main window's Extras menu has them, with the same keys.
    QMenu *character = menuBar()->addMenu(u"&Zeichen"_s);
    for (const MainDesign::EditItem &item : MainDesign::editItems()) {
        if (item.command == MainDesign::EditCommand::Aid)
            addAction(character, item.caption, {keySequenceOf(item.shortCut)},
                      [this, aid = item.aid] { m_document->apply(aid); });
        else if (item.caption == u"-" && !character->isEmpty())
            character->addSeparator();
    }
    if (!character->actions().isEmpty() && character->actions().constLast()->isSeparator())
        character->removeAction(character->actions().constLast());
}

void CharacterSetWindow::newSet(const CharacterSet &set)
{
    m_source = AssemblerSource::fromCharacterSet(set);
    m_path.clear();
    m_document->reset(set.glyphs, set.firstCode);
    showReport({});
    updateTitle();
}

void CharacterSetWindow::open()
{
    if (!maybeSave())
        return;
    const QString path = QFileDialog::getOpenFileName(this, u"Zeichensatz öffnen"_s, QFileInfo(m_path).path(),
                                                      kFileFilter);
    if (!path.isEmpty())
        openFile(path);
}

bool CharacterSetWindow::openFile(const QString &path)
{
    if (!maybeSave())
        return false;
    AssemblerSource::ReadResult result = AssemblerSource::readFile(path);
    if (!result.source) {
        QMessageBox::warning(isVisible() ? this : nullptr, u"Zeichensatz öffnen"_s, result.error);
        return false;
    }
    m_source = std::move(result.source);
    m_path = QFileInfo(path).absoluteFilePath();
    const CharacterSet set = m_source->characters();
    m_document->reset(set.glyphs, set.firstCode);
    QString report = m_source->countMessage();
    if (!m_source->skippedLines().isEmpty()) {
        report += u" Diese DEFB- und DB-Zeilen sind keine Zeichen und bleiben, wie sie sind:"_s;
        for (const QString &message : m_source->skippedMessages())
            report += u"\n" + message;
    }
    for (const QString &note : m_source->readingNotes())
        report += u"\n" + note;
    showReport(report);
    rememberRecent(m_path);
    updateTitle();
    return true;
}

bool CharacterSetWindow::save()
{
    if (m_path.isEmpty())
        return saveAsChosenFile();
    if (m_source && m_source->changedOnDisk(m_path) && !askToOverwrite(this, displayName()))
        return false;
    return saveAs(m_path);
}

bool CharacterSetWindow::saveAsChosenFile()
{
    const QString start = m_path.isEmpty() ? kUntitled + u".asm"_s : m_path;
    const QString path = chooseFileToWrite(this, u"Zeichensatz speichern unter"_s, start, kFileFilter);
    if (path.isEmpty())
        return false;
    // Saving as the set's own file is saving it, nothing to ask.
    if (QFileInfo(path).isFile() && !FileAccess::sameFile(path, m_path) && !askToReplace(this, path))
        return false;
    return saveAs(path);
}

bool CharacterSetWindow::saveAs(const QString &path)
{
    if (!m_source)
        m_source = AssemblerSource::fromCharacterSet(currentSet());
    QString error;
    if (!m_source->save(path, &error)) {
        QMessageBox::warning(this, u"Zeichensatz speichern"_s, error);
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_document->markSaved();
    rememberRecent(m_path);
    updateTitle();
    return true;
}

bool CharacterSetWindow::maybeSave()
{
    if (!isVisible() || !isModified())
        return true;
    switch (askToSave(this, displayName())) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void CharacterSetWindow::showEvent(QShowEvent *event)
{
    // The first time beside the main window, where the screen has room for
    // it, so that neither covers the other; else where the desktop puts it.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        const QRect main = m_form->frameGeometry();
        const QRect room = m_form->screen()->availableGeometry();
        const int width = frameGeometry().width();
        if (main.right() + kGap + width <= room.right())
            move(main.right() + kGap, main.top());
        else if (main.left() - kGap - width >= room.left())
            move(main.left() - kGap - width, main.top());
    }
    QMainWindow::showEvent(event);
}

void CharacterSetWindow::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    closeSet();
    event->accept();
}

bool CharacterSetWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The main window's closing ends the program: the set goes with it,
    // once its changes are saved or given up.
    if (watched == m_form && event->type() == QEvent::Close && isVisible()) {
        if (!maybeSave()) {
            event->ignore();
            return true;
        }
        hide();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CharacterSetWindow::closeSet()
{
    // The main window keeps the character it shows.
    const Glyph current = m_document->current();
    m_source.reset();
    m_path.clear();
    m_document->reset({current}, CharacterSet::kAsciiFirst);
    showReport({});
    updateTitle();
}

void CharacterSetWindow::exportSet()
{
    ExportDialog dialog(currentSet(), m_path, this);
    dialog.exec();
}

void CharacterSetWindow::copyCharacter()
{
    QGuiApplication::clipboard()->setText(TForm1::codeLineOf(m_document->current()));
}

void CharacterSetWindow::pasteCharacter()
{
    const auto codes = TForm1::parseCodeLine(QGuiApplication::clipboard()->text());
    if (!codes) {
        QApplication::beep();
        return;
    }
    m_document->edit(m_document->current().withLampsOf(TForm1::glyphOf(*codes)), u"Zeichen einfügen"_s);
}

QString CharacterSetWindow::probeText() const { return m_probeInput->text(); }
void CharacterSetWindow::setProbeText(const QString &text) { m_probeInput->setText(text); }

CharacterSet CharacterSetWindow::currentSet() const
{
    CharacterSet set;
    set.firstCode = m_document->firstCode();
    set.glyphs.clear();
    for (int index = 0; index < m_document->count(); ++index)
        set.glyphs.append(m_document->glyph(index));
    return set;
}

QString CharacterSetWindow::displayName() const
{
    return m_path.isEmpty() ? kUntitled : QFileInfo(m_path).fileName();
}

void CharacterSetWindow::updateTitle()
{
    setWindowTitle(displayName() + u"[*] – Zeichensatz – Rasterling"_s);
    setWindowModified(isModified());
}

void CharacterSetWindow::showReport(const QString &text)
{
    m_report->setText(text);
    m_report->setVisible(!text.isEmpty());
}

QStringList CharacterSetWindow::recentFiles() { return QSettings().value(kRecentKey).toStringList(); }

void CharacterSetWindow::rememberRecent(const QString &path)
{
    QStringList recent = recentFiles();
    recent.removeAll(path);
    recent.prepend(path);
    QSettings().setValue(kRecentKey, recent.mid(0, kRecentFiles));
}

void CharacterSetWindow::updateRecentMenu()
{
    m_recentMenu->clear();
    const QStringList recent = recentFiles();
    for (const QString &path : recent) {
        QAction *entry = m_recentMenu->addAction(QFileInfo(path).fileName() + u"  (" + path + u')');
        connect(entry, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    if (recent.isEmpty())
        m_recentMenu->addAction(u"(keine)"_s)->setEnabled(false);
}

void CharacterSetWindow::glyphChanged(int index)
{
    if (m_source)
        m_source->setCharacter(index, m_document->glyph(index));
    updateTitle();
}

namespace {

AssemblerSource::Step sourceStep(CharacterDocument::Step step)
{
    using Step = CharacterDocument::Step;
    return step == Step::Undo ? AssemblerSource::Step::Undo
        : step == Step::Redo  ? AssemblerSource::Step::Redo
                              : AssemblerSource::Step::Edit;
}

} // namespace

void CharacterSetWindow::characterInserted(int index, CharacterDocument::Step step)
{
    if (m_source)
        m_source->insertCharacter(index, m_document->glyph(index), sourceStep(step));
    updateTitle();
}

void CharacterSetWindow::characterRemoved(int index, CharacterDocument::Step step)
{
    if (m_source)
        m_source->removeCharacter(index, sourceStep(step));
    updateTitle();
}

bool CharacterSetWindow::isModified() const
{
    // A set with its file counts its bytes; the main window's one character
    // without a set, its edits.
    return m_source ? m_source->isModified() : m_document->isModified();
}
