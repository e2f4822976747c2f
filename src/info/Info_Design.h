// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TBitBtn.h"
#include "toolkit/TForm.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPanel.h"
#include "toolkit/TSpeedButton.h"

#include <vector>

// The information dialog's design: every control's name, place, size, font
// and colour, laid out for 96 dpi, and the contact data it shows. Behaviour
// lives in Info_Unit.
namespace InfoDesign {

// Contact data.
inline constexpr QStringView kAuthor = u"Rainer Raster";
inline constexpr QStringView kStreet = u"Lampenweg 7";
inline constexpr QStringView kTown = u"12345 Punktstadt";
inline constexpr QStringView kPhone = u"01234 567890";
inline constexpr QStringView kFax = u"01234 567891";
inline constexpr QStringView kEMail = u"autor@example.org";
inline constexpr QStringView kHomepage = u"https://www.example.org/rasterling/";
inline constexpr QStringView kMagazine = u"https://www.example.com/ferolt/";
inline constexpr QStringView kMagazineHint = u"www.example.com/ferolt/";
inline constexpr QStringView kLegalNotice = u"© 2001 Rainer Raster. Alle Rechte vorbehalten.";

TForm::Design form();

TBitBtn::Design okButton();
TBitBtn::Design systemInfoButton();
QString pageControlName();
QRect pageControlBounds();

// The page "Allgemeines".
QString generalPageName();
QString generalPageCaption();
QString bevelName();
QRect bevelBounds();
TPanel::Design titlePanel();     // Panel1
TPanel::Design bannerPanel();    // Panel2
TPanel::Design factsPanel();     // Panel3
std::vector<TLabel::Design> titleLabels();
TGroupBox::Design magazineBox();
TSpeedButton::Design magazineButton();
QString bannerName();
QRect bannerBounds();
std::vector<TLabel::Design> bannerLabels();
std::vector<TLabel::Design> factLabels();

// The page "Der Autor".
QString authorPageName();
QString authorPageCaption();
TGroupBox::Design addressBox();
TGroupBox::Design internetBox();
std::vector<TLabel::Design> addressLabels();
std::vector<TLabel::Design> internetLabels();
TSpeedButton::Design eMailButton();
TSpeedButton::Design homepageButton();

// The memory figures keep their right edge here, in the facts panel.
inline constexpr int kFigureRightEdge = 285;

} // namespace InfoDesign
