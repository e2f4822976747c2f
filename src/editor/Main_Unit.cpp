// SPDX-License-Identifier: MIT
#include "editor/Main_Unit.h"

#include "document/CharacterDocument.h"
#include "document/Commands.h"
#include "menubar/MenuBar.h"
#include "pictures/InfoGlyph.h"
#include "pictures/LampPictures.h"
#include "pictures/ProgramIcon.h"
#include "sourcefile/ownform/CodeLine.h"
#include "toolkit/CrispIcon.h"
#include "toolkit/TCoolBar.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TMenu.h"
#include "toolkit/TPanel.h"
#include "toolkit/TSpeedButton.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QShortcut>
#include <QUndoStack>

#include <algorithm>

using namespace MainDesign;
using namespace Qt::StringLiterals;

// With no document given, the window makes its own as its child, so that document is destroyed
// with the window.
TForm1::TForm1(CharacterDocument *document, QWidget *parent)
    : TForm(MainDesign::form(), parent)
    , m_document(document ? document : new CharacterDocument(this))
{
    setWindowIcon(crispWindowIcon(ProgramIcon::picture()));

    // Creation order is stacking order: later controls lie on top.
    createLabels();
    // Each create step fills members that later steps read, so the order of these calls matters
    // beyond stacking.
    createButtons();
    createEditorGrid();
    CoolBar1 = new TCoolBar(coolBarName(), coolBarBounds(), this);
    MenuBar1 = new TMenuBar(CoolBar1);
    MenuBar1->setObjectName(menuBarName());
    MenuBar1->setBorderWidth(kMenuBarBorderWidth);
    MenuBar1->setButtonSize(kMenuBarButtonSize);
    // The menu bar becomes the cool bar's band before it gets a menu; setMenu waits until
    // createMenu has built MainMenu1.
    CoolBar1->setBand(MenuBar1);
    createCodeLine();
    createPreview();
    // The overlays come after the grid and the preview so that, when shown, they lie above both.
    createLedTestOverlays();
    // This must follow createEditorGrid, since it connects to the lamp pictures stored in m_lamps.
    connectLampHandlers();
    createMenu();
    // Once every component exists, the bar takes its menu and builds "Extras".
    MenuBar1->setMenu(MainMenu1);

    // A change to a character goes through showGlyph; a switch to another character goes through
    // showCurrent, which also clears the marking.
    connect(m_document, &CharacterDocument::glyphChanged, this, &TForm1::showGlyph);
    connect(m_document, &CharacterDocument::currentChanged, this, &TForm1::showCurrent);
    // A click on the bare form clears the marking.
    connect(this, &TForm::clicked, this, &TForm1::FormClick);
    // Copy and paste have keys, but no entry in the menu.
    for (const QKeySequence &keys : Commands::entry(Commands::Command::Copy).keys)
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &TForm1::copyCodeLine);
    for (const QKeySequence &keys : Commands::entry(Commands::Command::Paste).keys)
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &TForm1::pasteCodeLine);
    // The set's file is the set window's; its keys work here as well, with no
    // entry in this window's menu.
    for (const Commands::Entry &entry : Commands::fileCommands()) {
        for (const QKeySequence &keys : Commands::keysWithPlatformKeys(entry)) {
            // The command is copied into the lambda, so each shortcut forwards its own command to
            // whoever listens.
            connect(new QShortcut(keys, this), &QShortcut::activated, this,
                    [this, command = entry.command] { emit setFileCommandRequested(command); });
        }
    }
}

// The closing listeners see the event first; the base class runs only if none of them ignored it.
void TForm1::closeEvent(QCloseEvent *event)
{
    emit closing(event);
    if (event->isAccepted())
        TForm::closeEvent(event);
}

// The image list comes first, since the Info item's image index refers to it. The shortcuts are
// installed last, once the edit items exist too.
void TForm1::createMenu()
{
    ImageList1 = new TImageList(this);
    ImageList1->setObjectName(imageListName());
    const int infoGlyph = ImageList1->add(InfoGlyph::picture());

    MainMenu1 = new TMainMenu(mainMenuName(), this);
    MainMenu1->setImages(ImageList1);
    mnuExtras = MainMenu1->add(new TMenuItem(extrasItemName(), extrasItemCaption()));
    mnuInfo = mnuExtras->add(new TMenuItem(infoItemName(), infoItemCaption()));
    mnuInfo->setImageIndex(infoGlyph);
    mnuInfo->setShortCut(kInfoShortCut);
    connect(mnuInfo, &TMenuItem::clicked, this, &TForm1::mnuInfoClick);
    // The edit commands go after Info, so Info stays first in Extras.
    createEditItems();
    MainMenu1->installShortCuts(this);
}

void TForm1::createEditItems()
{
    using Commands::Command;
    for (const Commands::Entry &entry : Commands::extrasMenu()) {
        if (entry.kind == Commands::Entry::Kind::Separator) {
            // A caption of "-" makes a separator item under the entry's name.
            mnuExtras->add(new TMenuItem(entry.name, QStringLiteral("-")));
            continue;
        }
        auto *item = mnuExtras->add(new TMenuItem(entry.name, entry.text));
        // Only the first key goes to the menu item; QList::value gives an empty key sequence when
        // the entry has no keys.
        item->setShortCut(shortCutOf(entry.keys.value(0)));
        // The entry is captured by copy, so the handler does not depend on the list returned by
        // extrasMenu().
        connect(item, &TMenuItem::clicked, this, [this, entry] { runEditCommand(entry); });
        // The menu shows the first key; the others work as well.
        for (const QKeySequence &keys : entry.keys.mid(1)) {
            // The extra keys go through the item's click, so they do nothing while Undo or Redo is
            // disabled.
            connect(new QShortcut(keys, this), &QShortcut::activated, item, [item] {
                if (item->isEnabled())
                    item->click();
            });
        }
        // The lines after the loop dereference mnuUndo and mnuRedo, so extrasMenu() must contain
        // both an Undo and a Redo entry.
        if (entry.command == Command::Undo)
            mnuUndo = item;
        else if (entry.command == Command::Redo)
            mnuRedo = item;
    }
    QUndoStack *history = m_document->undoStack();
    mnuUndo->setEnabled(history->canUndo());
    mnuRedo->setEnabled(history->canRedo());
    // From now on the items' enabled state follows the undo stack.
    connect(history, &QUndoStack::canUndoChanged, mnuUndo, &TMenuItem::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, mnuRedo, &TMenuItem::setEnabled);
}

void TForm1::runEditCommand(const Commands::Entry &entry)
{
    switch (entry.command) {
    // The character set is another window's concern: this command only raises the signal and never
    // reaches Commands::run.
    case Commands::Command::CharacterSet:
        emit characterSetRequested();
        return;
    case Commands::Command::Aid:
        // What the marking showed belongs to the character as it was.
        MarkRowAndColumn(0, 0);
        break;
    default:
        break;
    }
    Commands::run(entry, *m_document);
}

void TForm1::createLabels()
{
    Label1 = new TLabel(numberLabel(), this);
    // The weight labels are created in kWeightLabelColumns order (column 5 first) but stored by
    // column, so lblWeight[0] is always weight 16.
    for (int column : kWeightLabelColumns)
        lblWeight[column - 1] = new TLabel(weightLabel(column), this);
    for (int row = 1; row <= kRows; ++row)
        lblZ[row - 1] = new TLabel(rowNumberLabel(row), this);
}

void TForm1::createButtons()
{
    SBtnLedTest = new TSpeedButton(ledTestButton(), this);
    SBtnClear = new TSpeedButton(clearButton(), this);
    connect(SBtnLedTest, &TSpeedButton::mouseDown, this, &TForm1::SBtnLedTestMouseDown);
    connect(SBtnLedTest, &TSpeedButton::mouseUp, this, &TForm1::SBtnLedTestMouseUp);
    connect(SBtnClear, &TSpeedButton::clicked, this, &TForm1::SBtnClearClick);
}

// Both passes fill the same Lamp. The second (unlit) pass creates pictures later, so they lie on
// top, which matches m_shown's all-unlit start.
void TForm1::createEditorGrid()
{
    Panel1 = new TPanel(editorGrid(), this);
    // All lit pictures first, so that every lamp starts unlit.
    for (bool lit : {true, false}) {
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                Lamp &lamp = m_lamps[row - 1][column - 1];
                lamp.row = row;
                lamp.column = column;
                lamp.weight = weightOfColumn(column);
                auto *picture = new TImage(gridLampName(row, column, lit),
                                           lit ? LampPictures::gridLit() : LampPictures::gridUnlit(),
                                           gridLampPosition(row, column), Panel1->client());
                (lit ? lamp.lit : lamp.unlit) = picture;
                // Assistive tools hear each lamp as a switch named by its row and column, with the
                // picture's lit state.
                picture->setAccessibleSwitch(u"Zeile %1, Spalte %2"_s.arg(row).arg(column), lit);
            }
        }
    }
}

void TForm1::createCodeLine()
{
    Panel2 = new TPanel(codeLine(), this);
    // Only the row code labels are kept; "DEFB" and the separators never change after creation.
    new TLabel(codeLineDefb(), Panel2->client());
    for (int row = 1; row <= kRows; ++row) {
        lblHEX[row - 1] = new TLabel(rowCodeLabel(row), Panel2->client());
        new TLabel(codeLineSeparator(row), Panel2->client());
    }
    // Sets the panel's accessible name from the current character before any edit.
    codeLineChanged();
}

// The preview's pictures take no input, so only the editor grid changes the character; they use
// the same lit-first order.
void TForm1::createPreview()
{
    Panel3 = new TPanel(preview(), this);
    for (bool lit : {true, false}) {
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                Lamp &lamp = m_lamps[row - 1][column - 1];
                auto *picture = new TImage(previewLampName(row, column, lit),
                                           lit ? LampPictures::previewLit() : LampPictures::previewUnlit(),
                                           previewLampPosition(row, column), Panel3->client(),
                                           TImage::Input::None);
                (lit ? lamp.previewLit : lamp.previewUnlit) = picture;
            }
        }
    }
}

void TForm1::connectLampHandlers()
{
    // Every lamp's handler pair, bound with the lamp's row and weight.
    for (const auto &lampRow : m_lamps) {
        for (const Lamp &lamp : lampRow) {
            // Each lambda holds a copy of the Lamp with its row, weight and picture pointers. A
            // click on the unlit picture, the one in front while the lamp is off, switches the
            // lamp on.
            connect(lamp.unlit, &TImage::clicked, this, [this, lamp] { ImageOffClick(lamp); });
            connect(lamp.lit, &TImage::clicked, this, [this, lamp] { ImageClick(lamp); });
        }
    }
}

void TForm1::createLedTestOverlays()
{
    // The overlays' lit lamps come with the first press of the LED test:
    // many runs never press it, and the start-up need not wait for them.
    pnlLedTest = new TPanel(editorGridOverlay(), this);
    pnlLedTest1 = new TPanel(previewOverlay(), this);
}

namespace {

// Runs on every press but fills only once: a non-empty grid overlay means both were already
// filled, since they are filled together.
void fillLedTestOverlays(TPanel *grid, TPanel *preview)
{
    if (!grid->client()->children().isEmpty())
        return;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            // The overlays' pictures are unnamed and take no input, so presses and releases fall
            // through to nothing.
            new TImage(QString(), LampPictures::gridLit(), gridLampPosition(row, column), grid->client(),
                       TImage::Input::None);
            new TImage(QString(), LampPictures::previewLit(), previewLampPosition(row, column), preview->client(),
                       TImage::Input::None);
        }
    }
}

} // namespace

int TForm1::HexTextToInt(const QString &text) { return CodeLine::hexTextValue(text); }

// A linear search over the columns; a weight no column has, such as 0, gives nullptr.
TLabel *TForm1::labelOfWeight(int weight) const
{
    for (int column = 1; column <= kColumns; ++column) {
        if (weightOfColumn(column) == weight)
            return lblWeight[column - 1];
    }
    return nullptr;
}

// For example weight 4, row 3: lblZ3 turns purple, lblHEX3 red, and column 3's label (weight 4)
// maroon; all others return to black and blue.
void TForm1::MarkRowAndColumn(int weight, int row)
{
    // Each label gets its final colour once, so only labels whose colour
    // changes are painted again.
    const bool marks = row != 0;
    for (int r = 1; r <= kRows; ++r) {
        const bool marked = marks && r == row;
        lblZ[r - 1]->setFontColor(marked ? clPurple : clBlack);
        lblHEX[r - 1]->setFontColor(marked ? clRed : clBlue);
    }
    // Row 0 leaves markedColumn null, so no weight label can match and every one turns black.
    const TLabel *markedColumn = marks ? labelOfWeight(weight) : nullptr;
    for (int column : kWeightLabelColumns) {
        TLabel *label = lblWeight[column - 1];
        label->setFontColor(label == markedColumn ? clMaroon : clBlack);
    }
}

QString TForm1::rowCodeText(int code) { return CodeLine::rowCodeText(code); }

// The marking happens before the range check, so a row outside 1 to kRows still marks (or clears)
// the labels but edits nothing.
void TForm1::changeRowCode(int weight, int row, int delta, const QString &undoText)
{
    MarkRowAndColumn(weight, row);
    if (row < 1 || row > kRows)
        return;
    const Glyph &current = m_document->current();
    // The eighth row is no lamp of this window: it stays as the font has it.
    // A lamp switched on past a narrow character's width widens it.
    m_document->edit(current.withRowCode(row, quint8(current.rowCode(row) + delta)), undoText);
}

// Lighting subtracts the weight: a row of unlit lamps reads 0FFH (255), and lighting column 1
// (weight 16) makes it 239.
void TForm1::RowLedOn(int weight, int row) { changeRowCode(weight, row, -weight, u"Lampe einschalten"_s); }
void TForm1::RowLedOff(int weight, int row) { changeRowCode(weight, row, weight, u"Lampe ausschalten"_s); }

void TForm1::ImageOffClick(const Lamp &lamp) { RowLedOn(lamp.weight, lamp.row); }
void TForm1::ImageClick(const Lamp &lamp) { RowLedOff(lamp.weight, lamp.row); }

// Each state's two pictures share one place, so raising the wanted picture in the grid and in the
// preview is all it takes to show the state.
void TForm1::showLamp(const Lamp &lamp, bool lit)
{
    (lit ? lamp.lit : lamp.unlit)->bringToFront();
    (lit ? lamp.previewLit : lamp.previewUnlit)->bringToFront();
}

void TForm1::showGlyph(int index, const Glyph &before, bool fromHistory)
{
    // Edits to characters other than the current one do not concern this window.
    if (index != m_document->currentIndex())
        return;
    const Glyph &glyph = m_document->current();
    showCharacter(glyph);
    // Undoing or redoing one lamp's switch marks that lamp, as its click
    // did; any other step of the history leaves nothing marked.
    if (!fromHistory)
        return;
    // Counts the lamps that differ between before and after, remembering the last one; only a
    // count of exactly one marks a lamp.
    const Lamp *switched = nullptr;
    int switchedCount = 0;
    for (const auto &lampRow : m_lamps) {
        for (const Lamp &lamp : lampRow) {
            if (glyph.lit(lamp.row, lamp.column) != before.lit(lamp.row, lamp.column)) {
                switched = &lamp;
                ++switchedCount;
            }
        }
    }
    if (switchedCount == 1)
        MarkRowAndColumn(switched->weight, switched->row);
    else
        MarkRowAndColumn(0, 0);
}

// A different character brings no marking with it.
void TForm1::showCurrent()
{
    MarkRowAndColumn(0, 0);
    showCharacter(m_document->current());
}

void TForm1::showCharacter(const Glyph &glyph)
{
    // Only what differs from the character on show is touched: raising a
    // picture repaints it even when it already lies in front of its partner,
    // and a new text is measured again.
    for (const auto &lampRow : m_lamps) {
        for (const Lamp &lamp : lampRow) {
            const bool lit = glyph.lit(lamp.row, lamp.column);
            if (lit != m_shown.lit(lamp.row, lamp.column))
                showLamp(lamp, lit);
        }
    }
    for (int row = 1; row <= kRows; ++row) {
        if (glyph.rowCode(row) != m_shown.rowCode(row))
            lblHEX[row - 1]->setText(rowCodeText(glyph.rowCode(row)));
    }
    m_shown = glyph;
    // The accessible text is taken from the document's current character, which is what
    // showCharacter is called with here.
    codeLineChanged();
}

void TForm1::FormClick() { MarkRowAndColumn(0, 0); }

void TForm1::SBtnClearClick()
{
    MarkRowAndColumn(0, 0);
    // Clearing is one undo step; the marking is cleared first because no single lamp was switched.
    m_document->edit(m_document->current().cleared(), u"Alles löschen"_s);
}

void TForm1::SBtnLedTestMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    // The first press fills the overlays; from then on they are shown already filled. Being on
    // top, they make every lamp look lit while the button is held.
    fillLedTestOverlays(pnlLedTest, pnlLedTest1);
    pnlLedTest->show();
    pnlLedTest1->show();
}

void TForm1::mnuInfoClick()
{
    // Without a dialog from setInfoDialog, Info does nothing.
    if (m_infoDialog)
        m_infoDialog->ShowModal();
}

void TForm1::codeLineChanged()
{
    // Assistive tools read the code line as one text.
    Panel2->setAccessibleName(codeLineText());
}

QString TForm1::codeLineText() const { return codeLineOf(m_document->current()); }

QString TForm1::codeLineOf(const Glyph &glyph) { return CodeLine::text(glyph); }

Glyph TForm1::glyphOf(const std::array<int, kRows> &codes) { return CodeLine::glyphOf(codes); }

// The code line as this window shows it, ";0" and all; the set window's
// copy carries the character's code.
void TForm1::copyCodeLine() { QGuiApplication::clipboard()->setText(codeLineText()); }

std::optional<std::array<int, kRows>> TForm1::parseCodeLine(const QString &text) { return CodeLine::parse(text); }

void TForm1::pasteCodeLine()
{
    // A false result from the Paste command changes nothing and only beeps.
    if (!Commands::run(Commands::Command::Paste, *m_document)) {
        QApplication::beep();
        return;
    }
    markLastLitLamp();
}

// As if the pasted character's lamps had been clicked on one after another.
void TForm1::markLastLitLamp()
{
    const Glyph &glyph = m_document->current();
    // Searches from row 7, column 5 backwards; the first lit lamp found is the one a row-by-row
    // run of clicks would have switched last. A character with no lit lamps clears the marking.
    for (auto lampRow = m_lamps.rbegin(); lampRow != m_lamps.rend(); ++lampRow) {
        for (auto lamp = lampRow->rbegin(); lamp != lampRow->rend(); ++lamp) {
            if (glyph.lit(lamp->row, lamp->column)) {
                MarkRowAndColumn(lamp->weight, lamp->row);
                return;
            }
        }
    }
    MarkRowAndColumn(0, 0);
}

void TForm1::SBtnLedTestMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    // Releasing the button hides both overlays, so the real lamp pictures show again.
    pnlLedTest->hide();
    pnlLedTest1->hide();
}
