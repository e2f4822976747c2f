// SPDX-License-Identifier: MIT
#include "editor/Main_Unit.h"

#include "menubar/MenuBar.h"
#include "pictures/InfoGlyph.h"
#include "pictures/LampPictures.h"
#include "pictures/ProgramIcon.h"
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
#include <QRegularExpression>
#include <QShortcut>

#include <cmath>

using namespace MainDesign;
using namespace Qt::StringLiterals;

namespace {

constexpr int kRowCodeDigits = 3;
constexpr int kDarkRowCode = 0xFF;
constexpr int kFullRowCode = 0xE0;   // all five lamps of the row lit

// 16 to the power 8 is 2 to the 32: from there on a digit no longer shows in
// a 32-bit value.
constexpr int kPlacesIn32Bits = 8;

int hexDigitValue(QChar digit)
{
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 0;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm(MainDesign::form(), parent)
{
    setWindowIcon(crispIcon(ProgramIcon::picture()));

    // Creation order is stacking order: later controls lie on top.
    createLabels();
    createButtons();
    createEditorGrid();
    CoolBar1 = new TCoolBar(coolBarName(), coolBarBounds(), this);
    MenuBar1 = new TMenuBar(CoolBar1);
    MenuBar1->setObjectName(menuBarName());
    MenuBar1->setBorderWidth(kMenuBarBorderWidth);
    MenuBar1->setButtonSize(kMenuBarButtonSize);
    CoolBar1->setBand(MenuBar1);
    createCodeLine();
    createPreview();
    createLedTestOverlays();
    connectLampHandlers();
    createMenu();
    // Once every component exists, the bar takes its menu and builds "Extras".
    MenuBar1->setMenu(MainMenu1);

    connect(this, &TForm::clicked, this, &TForm1::FormClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this), &QShortcut::activated, this,
            &TForm1::copyCodeLine);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_V), this), &QShortcut::activated, this,
            &TForm1::pasteCodeLine);
}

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
    MainMenu1->installShortCuts(this);
}

void TForm1::createLabels()
{
    Label1 = new TLabel(numberLabel(), this);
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

void TForm1::createEditorGrid()
{
    Panel1 = new TPanel(editorGrid(), this);
    // All lit pictures first, so that every lamp starts unlit.
    for (bool lit : {true, false}) {
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                Lamp &lamp = m_lamps[row - 1][column - 1];
                lamp.row = row;
                lamp.weight = weightOfColumn(column);
                auto *picture = new TImage(gridLampName(row, column, lit),
                                           lit ? LampPictures::gridLit() : LampPictures::gridUnlit(),
                                           gridLampPosition(row, column), Panel1->client());
                (lit ? lamp.lit : lamp.unlit) = picture;
                picture->setAccessibleSwitch(u"Zeile %1, Spalte %2"_s.arg(row).arg(column), lit);
            }
        }
    }
}

void TForm1::createCodeLine()
{
    Panel2 = new TPanel(codeLine(), this);
    new TLabel(codeLineDefb(), Panel2->client());
    for (int row = 1; row <= kRows; ++row) {
        lblHEX[row - 1] = new TLabel(rowCodeLabel(row), Panel2->client());
        new TLabel(codeLineSeparator(row), Panel2->client());
    }
    codeLineChanged();
}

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

void fillLedTestOverlays(TPanel *grid, TPanel *preview)
{
    if (!grid->client()->children().isEmpty())
        return;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            new TImage(QString(), LampPictures::gridLit(), gridLampPosition(row, column), grid->client(),
                       TImage::Input::None);
            new TImage(QString(), LampPictures::previewLit(), previewLampPosition(row, column), preview->client(),
                       TImage::Input::None);
        }
    }
}

} // namespace

int TForm1::HexTextToInt(const QString &text)
{
    const QString digits = text.toUpper();
    const qsizetype length = digits.size();
    // Wraps like the 32-bit integer it stands for, never overflows.
    quint32 sum = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const qsizetype placesAfter = length - 1 - i;
        const int digit = hexDigitValue(digits.at(i));
        if (digit == 0 || placesAfter >= kPlacesIn32Bits)
            continue;
        // The place value in floating point comes out a hair below the exact
        // power (255.99999999999994 for 16 squared): round, never truncate.
        const auto placeValue = quint32(std::lround(std::exp(double(placesAfter) * std::log(16.0))));
        sum += quint32(digit) * placeValue;
    }
    return int(sum);
}

TLabel *TForm1::labelOfWeight(int weight) const
{
    for (int column = 1; column <= kColumns; ++column) {
        if (weightOfColumn(column) == weight)
            return lblWeight[column - 1];
    }
    return nullptr;
}

void TForm1::MarkRowAndColumn(int weight, int row)
{
    for (TLabel *label : lblZ)
        label->setFontColor(clBlack);
    for (int column : kWeightLabelColumns)
        lblWeight[column - 1]->setFontColor(clBlack);
    for (TLabel *label : lblHEX)
        label->setFontColor(clBlue);

    if (row == 0)
        return;
    if (row >= 1 && row <= kRows) {
        lblZ[row - 1]->setFontColor(clPurple);
        lblHEX[row - 1]->setFontColor(clRed);
    }
    if (TLabel *column = labelOfWeight(weight))
        column->setFontColor(clMaroon);
}

void TForm1::changeRowCode(int weight, int row, int delta)
{
    MarkRowAndColumn(weight, row);
    if (row < 1 || row > kRows)
        return;
    TLabel *rowCode = lblHEX[row - 1];
    const int value = HexTextToInt(rowCode->text().left(kRowCodeDigits)) + delta;
    rowCode->setText(QString::number(value, 16).toUpper().rightJustified(kRowCodeDigits, u'0') + u'H');
    codeLineChanged();
}

void TForm1::RowLedOn(int weight, int row) { changeRowCode(weight, row, -weight); }
void TForm1::RowLedOff(int weight, int row) { changeRowCode(weight, row, weight); }

void TForm1::ImageOffClick(const Lamp &lamp)
{
    lamp.lit->bringToFront();
    lamp.previewLit->bringToFront();
    RowLedOn(lamp.weight, lamp.row);
}

void TForm1::ImageClick(const Lamp &lamp)
{
    lamp.unlit->bringToFront();
    lamp.previewUnlit->bringToFront();
    RowLedOff(lamp.weight, lamp.row);
}

void TForm1::FormClick() { MarkRowAndColumn(0, 0); }

void TForm1::SBtnClearClick()
{
    MarkRowAndColumn(0, 0);
    for (TLabel *rowCode : lblHEX)
        rowCode->setText(kRowCodeStart);
    codeLineChanged();
    for (const auto &lampRow : m_lamps) {
        for (const Lamp &lamp : lampRow)
            lamp.unlit->bringToFront();
    }
    for (const auto &lampRow : m_lamps) {
        for (const Lamp &lamp : lampRow)
            lamp.previewUnlit->bringToFront();
    }
}

void TForm1::SBtnLedTestMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    fillLedTestOverlays(pnlLedTest, pnlLedTest1);
    pnlLedTest->show();
    pnlLedTest1->show();
}

void TForm1::mnuInfoClick()
{
    if (m_infoDialog)
        m_infoDialog->ShowModal();
}

void TForm1::codeLineChanged()
{
    // Assistive tools read the code line as one text.
    Panel2->setAccessibleName(codeLineText());
}

QString TForm1::codeLineText() const
{
    QStringList codes;
    for (const TLabel *rowCode : lblHEX)
        codes << rowCode->text();
    return u"DEFB " + codes.join(u',') + u";0";
}

void TForm1::copyCodeLine() { QGuiApplication::clipboard()->setText(codeLineText()); }

std::optional<std::array<int, kRows>> TForm1::parseCodeLine(const QString &text)
{
    // This program's own form only: no "0x" or "$", seven codes of three
    // digits and an H, blanks allowed around the commas and the whole line.
    static const QRegularExpression line = [] {
        const QStringList codes(kRows, QStringLiteral("(0[0-9A-F]{2}H)"));
        return QRegularExpression(u"^DEFB\\s+" + codes.join(QStringLiteral("\\s*,\\s*")) + u"\\s*;0$",
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    const QRegularExpressionMatch match = line.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    std::array<int, kRows> codes{};
    for (int row = 1; row <= kRows; ++row) {
        const int code = HexTextToInt(match.captured(row).left(kRowCodeDigits));
        if (code < kFullRowCode || code > kDarkRowCode)
            return std::nullopt;
        codes[row - 1] = code;
    }
    return codes;
}

void TForm1::pasteCodeLine()
{
    const auto codes = parseCodeLine(QGuiApplication::clipboard()->text());
    if (!codes) {
        QApplication::beep();
        return;
    }
    SBtnClearClick();
    for (const auto &lampRow : m_lamps) {
        for (const Lamp &lamp : lampRow) {
            if (!((*codes)[lamp.row - 1] & lamp.weight))
                ImageOffClick(lamp);
        }
    }
}

void TForm1::SBtnLedTestMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    pnlLedTest->hide();
    pnlLedTest1->hide();
}
