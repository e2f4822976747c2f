// SPDX-License-Identifier: MIT
#pragma once

#include "charset/Glyph.h"
#include "toolkit/TForm.h"
#include "toolkit/TLabel.h"
#include "toolkit/TMenu.h"
#include "toolkit/TPanel.h"
#include "toolkit/TSpeedButton.h"

#include <array>

// The main window's design: every control's name, place, size, font and
// colour, in window client coordinates laid out for 96 dpi. The lamp grids
// and the code line follow their formulas. Behaviour lives in Main_Unit.
namespace MainDesign {

inline constexpr int kRows = Glyph::kRows;
inline constexpr int kColumns = Glyph::kColumns;

// The weight of each column's bit in its row code, columns 1 to 5: 16 to 1.
inline constexpr std::array<int, kColumns> kColumnWeights = [] {
    std::array<int, kColumns> weights{};
    for (int column = 1; column <= kColumns; ++column)
        weights[std::size_t(column - 1)] = Glyph::columnBit(column);
    return weights;
}();
inline constexpr int weightOfColumn(int column) { return kColumnWeights[column - 1]; }

// The weight labels are created from the lightest weight to the heaviest.
inline constexpr std::array<int, kColumns> kWeightLabelColumns{5, 4, 3, 2, 1};

inline const QString kRowCodeStart = QStringLiteral("0FFH");

TForm::Design form();

TLabel::Design numberLabel();
TLabel::Design weightLabel(int column);
TLabel::Design rowNumberLabel(int row);

TSpeedButton::Design ledTestButton();
TSpeedButton::Design clearButton();

TPanel::Design editorGrid();
TPanel::Design codeLine();
TPanel::Design preview();
TPanel::Design editorGridOverlay();
TPanel::Design previewOverlay();

QString coolBarName();
QRect coolBarBounds();

// The menu bar in the cool bar's band, and the menu it shows.
inline constexpr int kMenuBarBorderWidth = 1;
inline constexpr QSize kMenuBarButtonSize{31, 21};
// Short cuts as the menu model stores them: modifier bits plus the key's code.
inline constexpr int kInfoShortCut = kShortCutCtrl | 'I';   // 16457, "Strg+I"
QString menuBarName();
QString mainMenuName();
QString imageListName();
QString extrasItemName();
QString extrasItemCaption();
QString infoItemName();
QString infoItemCaption();

// Lamp (row, column) in the editor grid and in the preview, relative to the
// panel's client area; 1-based.
QPoint gridLampPosition(int row, int column);
QPoint previewLampPosition(int row, int column);
QString gridLampName(int row, int column, bool lit);
QString previewLampName(int row, int column, bool lit);

// The labels of the code line, left to right: "DEFB", then each row code
// followed by a comma (the last by ";0").
TLabel::Design codeLineDefb();
TLabel::Design rowCodeLabel(int row);
TLabel::Design codeLineSeparator(int row);

} // namespace MainDesign
