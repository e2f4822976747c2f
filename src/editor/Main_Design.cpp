// SPDX-License-Identifier: MIT
#include "editor/Main_Design.h"

namespace MainDesign {

namespace {

constexpr TFontSpec kEditorLabelFont{kArial, 27, true};
constexpr TFontSpec kCodeLineFont{kArial, 13, true};

constexpr int kEditorLabelHeight = 32;
constexpr int kWeightLabelTop = 48;
// Row number labels sit at x 40 and are 15 wide; their tops follow the lamp rows by the same
// 40-pixel pitch as the grid.
constexpr int kRowNumberLeft = 40;
constexpr int kRowNumberWidth = 15;
constexpr int kLampPitch = 40;          // editor grid: 30-pixel lamps, 10 apart
// Offset of lamp (1, 1) inside the editor grid panel's client area, on both axes.
constexpr int kGridLampOrigin = 24;
constexpr int kPreviewPitch = 16;       // preview: 16-pixel lamps that touch
constexpr int kPreviewLampOrigin = 8;
// Row r's number label gets top 104 + 40 × (r − 1), so row 7's lands at 344.
constexpr int kFirstLampTop = 104;      // row 1's lamps in window coordinates

// All code line labels share top 13 and height 16 inside the code line panel.
constexpr int kCodeLineTop = 13;
constexpr int kCodeLineHeight = 16;
// Row r's code label starts at 56 + 40 × (r − 1) and is 32 wide, so its comma at 88 + 40 × (r − 1)
// follows directly: row 1 spans 56 to 88, its comma starts at 88.
constexpr int kRowCodeLeft = 56;
constexpr int kSeparatorLeft = 88;

// Only left edge and width differ between weight labels; top and height come from kWeightLabelTop
// and kEditorLabelHeight.
struct WeightLabelPlace
{
    int left;
    int width;
};
// Over columns 1 to 5; "16" is two digits wide.
constexpr std::array<WeightLabelPlace, kColumns> kWeightLabelPlaces{{{88, 30}, {136, 15}, {176, 15}, {216, 15},
                                                                   {256, 15}}};

// Window coordinates; the hidden LED test overlay reuses this rectangle so that it covers the grid
// exactly.
const QRect kEditorGridBounds{64, 80, 241, 313};
// Shared with the preview's overlay, and 320 is also the left edge of the two buttons beneath it.
const QRect kPreviewBounds{320, 128, 97, 129};

// The commas between the row codes carry the names they were given as the
// code line grew, not names in order.
const std::array<QString, kRows - 1> kSeparatorNames{QStringLiteral("Label9"),  QStringLiteral("Label14"),
                                                     QStringLiteral("Label10"), QStringLiteral("Label11"),
                                                     QStringLiteral("Label12"), QStringLiteral("Label13")};

// For example prefix "Image", row 3, column 2 gives "Image3_2".
QString lampName(QStringView prefix, int row, int column)
{
    return prefix + QString::number(row) + u'_' + QString::number(column);
}

// One look for the editor grid and its overlay, so the two can differ only in name and visibility.
TPanel::Design editorGridLook(const QString &name, bool visible)
{
    return {name, kEditorGridBounds, true, TBevelCut::Raised, TBevelCut::None, clSilver, visible};
}

// The preview and its overlay share this black, doubly lowered look for the same reason.
TPanel::Design previewLook(const QString &name, bool visible)
{
    return {name, kPreviewBounds, false, TBevelCut::Lowered, TBevelCut::Lowered, clBlack, visible};
}

} // namespace

TForm::Design form()
{
    return {QStringLiteral("Form1"), QStringLiteral("Rasterling für Ferolt Juni 2001"), {436, 478}, kWindowFont};
}

// Right-aligned with its right edge at 305, the same as the editor grid's (64 + 241).
TLabel::Design numberLabel()
{
    return {QStringLiteral("Label1"), QStringLiteral("517203"), {262, 400, 43, 13}, kWindowFontBold,
            clWindowText, TLabel::Alignment::Right};
}

// column must be 1 to kColumns. The name carries the weight, not the column: column 1 (weight 16)
// becomes "lbl16" at left 88, width 30; column 5 becomes "lbl1" at left 256.
TLabel::Design weightLabel(int column)
{
    const WeightLabelPlace place = kWeightLabelPlaces[column - 1];
    const QString weight = QString::number(weightOfColumn(column));
    return {u"lbl" + weight, weight, {place.left, kWeightLabelTop, place.width, kEditorLabelHeight},
            kEditorLabelFont};
}

// For example row 3 becomes "lblZ3" with top 104 + 80 = 184.
TLabel::Design rowNumberLabel(int row)
{
    return {u"lblZ" + QString::number(row), QString::number(row),
            {kRowNumberLeft, kFirstLampTop + kLampPitch * (row - 1), kRowNumberWidth, kEditorLabelHeight},
            kEditorLabelFont};
}

// Below the preview, whose bottom is at 128 + 129 = 257.
TSpeedButton::Design ledTestButton()
{
    return {QStringLiteral("SBtnLedTest"), QStringLiteral("LED-Test"), {320, 280, 97, 33}};
}

TSpeedButton::Design clearButton()
{
    return {QStringLiteral("SBtnClear"), QStringLiteral("Alles Löschen"), {320, 328, 97, 33}, kWindowFontBold};
}

TPanel::Design editorGrid() { return editorGridLook(QStringLiteral("Panel1"), true); }
TPanel::Design preview() { return previewLook(QStringLiteral("Panel3"), true); }
// The overlays start hidden; the LED test button's press and release show and hide them.
TPanel::Design editorGridOverlay() { return editorGridLook(QStringLiteral("pnlLedTest"), false); }
TPanel::Design previewOverlay() { return previewLook(QStringLiteral("pnlLedTest1"), false); }

TPanel::Design codeLine()
{
    return {QStringLiteral("Panel2"), {32, 424, 365, 41}, true, TBevelCut::Raised, TBevelCut::None, clBtnFace, true};
}

QString coolBarName() { return QStringLiteral("CoolBar1"); }
QRect coolBarBounds() { return {0, 0, 436, 29}; }

QString menuBarName() { return QStringLiteral("MenuBar1"); }
QString mainMenuName() { return QStringLiteral("MainMenu1"); }
QString imageListName() { return QStringLiteral("ImageList1"); }
QString extrasItemName() { return QStringLiteral("mnuExtras"); }
QString extrasItemCaption() { return QStringLiteral("&Extras"); }
QString infoItemName() { return QStringLiteral("mnuInfo"); }
QString infoItemCaption() { return QStringLiteral("&Info"); }

// Client coordinates of the grid panel: (1, 1) gives (24, 24) and (7, 5) gives (184, 264).
QPoint gridLampPosition(int row, int column)
{
    return {kGridLampOrigin + kLampPitch * (column - 1), kGridLampOrigin + kLampPitch * (row - 1)};
}

// Lamps touch at a 16-pixel pitch: (7, 5) gives (8 + 64, 8 + 96) = (72, 104).
QPoint previewLampPosition(int row, int column)
{
    return {kPreviewLampOrigin + kPreviewPitch * (column - 1), kPreviewLampOrigin + kPreviewPitch * (row - 1)};
}

// For example row 2, column 4, unlit gives "ImageOff2_4".
QString gridLampName(int row, int column, bool lit)
{
    return lampName(lit ? u"Image" : u"ImageOff", row, column);
}

QString previewLampName(int row, int column, bool lit)
{
    return lampName(lit ? u"ImgLed" : u"ImgLedOff", row, column);
}

TLabel::Design codeLineDefb()
{
    return {QStringLiteral("lblDEFB"), QStringLiteral("DEFB"), {8, kCodeLineTop, 34, kCodeLineHeight},
            kCodeLineFont, clNavy};
}

TLabel::Design rowCodeLabel(int row)
{
    // Every row code label starts out showing kRowCodeStart; the window replaces it with the
    // character's code.
    return {u"lblHEX" + QString::number(row), kRowCodeStart,
            {kRowCodeLeft + kLampPitch * (row - 1), kCodeLineTop, 32, kCodeLineHeight}, kCodeLineFont, clBlue};
}

// row must be 1 to kRows. Rows 1 to 6 take a purple comma named from kSeparatorNames, which holds
// only kRows − 1 names. The last row takes ";0" at the fixed left 342 instead of the formula's
// 328.
TLabel::Design codeLineSeparator(int row)
{
    if (row == kRows)
        return {QStringLiteral("Label8"), QStringLiteral(";0"), {342, kCodeLineTop, 11, kCodeLineHeight},
                kCodeLineFont, clNavy};
    return {kSeparatorNames[row - 1], QStringLiteral(","),
            {kSeparatorLeft + kLampPitch * (row - 1), kCodeLineTop, 4, kCodeLineHeight}, kCodeLineFont, clPurple};
}

} // namespace MainDesign
