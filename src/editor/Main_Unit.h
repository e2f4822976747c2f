// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"
#include "editor/Main_Design.h"
#include "toolkit/TForm.h"

#include <QCloseEvent>

#include <array>
#include <optional>

class CharacterDocument;
namespace Commands {
struct Entry;
enum class Command;
}
class TCoolBar;
class TForm;
class TImage;
class TImageList;
class TMainMenu;
class TMenuBar;
class TMenuItem;
class TLabel;
class TPanel;
class TSpeedButton;

// The main window: the editor grid of 7 x 5 lamps, the code line with the
// seven row codes, the preview, clearing and the LED test. It is a view of
// the document's current character: clicks change the document, and lamp
// pictures, row codes and preview follow it. The marking of the last
// switched row and column is the window's own.
class TForm1 : public TForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // Edits document, which must outlive the window; without one, a
    // document of the window's own (a main window alone, as tests and
    // benchmarks have it).
    explicit TForm1(CharacterDocument *document = nullptr, QWidget *parent = nullptr);

    // The dialog the Info command shows; it must outlive the window.
    void setInfoDialog(TForm *dialog) { m_infoDialog = dialog; }

    // The characters this window edits, with their undo history.
    CharacterDocument *document() const { return m_document; }

    // The code line's hexadecimal reading (CodeLine::hexTextValue).
    static int HexTextToInt(const QString &text);

    // Puts every row number, column weight and row code label back to its
    // resting colour, then marks the row and the column of the weight. Row 0
    // marks nothing.
    void MarkRowAndColumn(int weight, int row);

    // A lamp of the row in the column of the weight has just been switched
    // on (off): marks it, then takes the weight off (adds it to) the row
    // code, as one undo step. Row codes are 8-bit: the sum wraps.
    void RowLedOn(int weight, int row);
    void RowLedOff(int weight, int row);

    void FormClick();
    void SBtnClearClick();
    void SBtnLedTestMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void SBtnLedTestMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void mnuInfoClick();

    // The code line of the character shown, as one text: "DEFB 0FFH,...,0FFH;0".
    QString codeLineText() const;
    // Ctrl+C: the code line to the clipboard. Ctrl+V: a code line from the
    // clipboard becomes the character, lamp by lamp as clicks switch them;
    // anything else changes nothing and beeps.
    void copyCodeLine();
    void pasteCodeLine();

    // The code line of the file layer (sourcefile/CodeLine.h), under the
    // names the main window knows it by.
    static QString codeLineOf(const Glyph &glyph);
    static std::optional<std::array<int, MainDesign::kRows>> parseCodeLine(const QString &text);
    static QString rowCodeText(int code);
    static Glyph glyphOf(const std::array<int, MainDesign::kRows> &codes);

signals:
    // Extras > Zeichensatz: the character set window is wanted.
    void characterSetRequested();
    // A key of the set's file (Strg+S, Strg+O, ...): the set window is to
    // run that command of its Datei menu.
    void setFileCommandRequested(Commands::Command command);
    // The window is about to close, which ends the program. A listener that
    // keeps something unsaved may ignore() the event: the window then stays.
    void closing(QCloseEvent *event);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // One lamp's four pictures and the constants its click handlers carry.
    struct Lamp
    {
        int row = 0;
        int column = 0;
        int weight = 0;
        TImage *lit = nullptr;
        TImage *unlit = nullptr;
        TImage *previewLit = nullptr;
        TImage *previewUnlit = nullptr;
    };

    void ImageOffClick(const Lamp &lamp);
    void ImageClick(const Lamp &lamp);

    void createLabels();
    void createButtons();
    void createEditorGrid();
    void createCodeLine();
    void createPreview();
    void createLedTestOverlays();
    void connectLampHandlers();
    void createMenu();
    void createEditItems();
    void runEditCommand(const Commands::Entry &entry);
    void changeRowCode(int weight, int row, int delta, const QString &undoText);
    void showGlyph(int index, const Glyph &before, bool fromHistory);
    void showCurrent();
    void showCharacter(const Glyph &glyph);
    void showLamp(const Lamp &lamp, bool lit);
    void markLastLitLamp();
    void codeLineChanged();
    TLabel *labelOfWeight(int weight) const;

    TLabel *Label1 = nullptr;
    std::array<TLabel *, MainDesign::kColumns> lblWeight{};   // lbl16 ... lbl1, by column
    std::array<TLabel *, MainDesign::kRows> lblZ{};           // lblZ1 ... lblZ7
    std::array<TLabel *, MainDesign::kRows> lblHEX{};         // lblHEX1 ... lblHEX7
    TSpeedButton *SBtnLedTest = nullptr;
    TSpeedButton *SBtnClear = nullptr;
    TPanel *Panel1 = nullptr;
    TCoolBar *CoolBar1 = nullptr;
    TMenuBar *MenuBar1 = nullptr;
    TPanel *Panel2 = nullptr;
    TPanel *Panel3 = nullptr;
    TPanel *pnlLedTest = nullptr;
    TPanel *pnlLedTest1 = nullptr;
    std::array<std::array<Lamp, MainDesign::kColumns>, MainDesign::kRows> m_lamps{};
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *mnuExtras = nullptr;
    TMenuItem *mnuInfo = nullptr;
    TImageList *ImageList1 = nullptr;
    TMenuItem *mnuUndo = nullptr;
    TMenuItem *mnuRedo = nullptr;
    TForm *m_infoDialog = nullptr;
    CharacterDocument *m_document = nullptr;
    // The character the lamps and row codes show; every lamp starts unlit.
    Glyph m_shown;
};
