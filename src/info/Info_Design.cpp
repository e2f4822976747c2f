// SPDX-License-Identifier: MIT
#include "info/Info_Design.h"

#include "pictures/OkGlyph.h"

using namespace Qt::StringLiterals;

namespace InfoDesign {

namespace {

// The flag after the size is true only for the title font, so the title and subtitle differ in
// nothing else; size 13 serves the window texts and the links, and 12 serves lblOS and the legal
// line.
constexpr TFontSpec kLargeWindowFont{kMsSansSerif, 13, false};
constexpr TFontSpec kTitleFont{kArial, 21, true};
constexpr TFontSpec kSubtitleFont{kArial, 21, false};
constexpr TFontSpec kFactFont{kArial, 13, false};
constexpr TFontSpec kSmallFactFont{kArial, 12, false};
constexpr TFontSpec kLinkFont{kArial, 13, false};

// Caption colours for the facts panel; figure() gives each memory figure its caption's value, so a
// change here recolours both.
constexpr TColor kOsColour{0xE10000};
constexpr TColor kPageFileColour{0x0000A0};
constexpr TColor kFreePageFileColour{0x004000};

// Every memory figure shows this text from its creation until FormActivate writes the measured
// amount through memoryFigure.
const QString kFigurePlaceholder = u"64.948 KB"_s;

// A panel with neither bevel, in the button face colour; titlePanel and factsPanel share it, while
// bannerPanel sets lowered bevels itself.
TPanel::Design plainPanel(const QString &name, const QRect &bounds)
{
    return {name, bounds, false, TBevelCut::None, TBevelCut::None, clBtnFace, true};
}

// A right-aligned memory figure in the facts panel, in its caption's colour.
TLabel::Design figure(const QString &name, int top, TColor colour)
{
    // The box is always 50 wide and ends at kFigureRightEdge, so right-aligned text ends there at
    // any length: top 36 gives {235, 36, 50, 13}. The widest caption starts at x 12 and is 173
    // wide, so it ends at 185, clear of 235.
    return {name, kFigurePlaceholder, {kFigureRightEdge - 50, top, 50, 13}, {}, colour, TLabel::Alignment::Right};
}

} // namespace

TForm::Design form()
{
    // A dialog of 465 by 436, centred on the screen each time it is shown, not only the first.
    return {u"frmInfo"_s, u"Information"_s, {465, 436}, kWindowFont, TForm::Frame::Dialog,
            TForm::Placement::ScreenCentreEveryShow};
}

TBitBtn::Design okButton()
{
    // OK and SystemInfo share one row below the page control, which ends at 16 + 369 = 385.
    // SystemInfo ends at 236 + 105 = 341, 7 short of OK at 348, and OK ends at 453, inside the
    // width of 465.
    return {u"BitBtnOK"_s, u"&OK"_s, {348, 396, 105, 29}, kWindowFontBold, TBitBtn::Kind::OK, OkGlyph::picture()};
}
TBitBtn::Design systemInfoButton() { return {u"BitBtnSys"_s, u"&SystemInfo..."_s, {236, 396, 105, 29}}; }
QString pageControlName() { return u"PageControl2"_s; }
QRect pageControlBounds() { return {8, 16, 449, 369}; }

QString generalPageName() { return u"Allgemeines"_s; }
QString generalPageCaption() { return u"Allgemeines"_s; }
QString bevelName() { return u"Bevel2"_s; }
QRect bevelBounds() { return {144, 160, 293, 101}; }
TPanel::Design titlePanel() { return plainPanel(u"Panel1"_s, {144, 16, 293, 141}); }
TPanel::Design factsPanel() { return plainPanel(u"Panel3"_s, {144, 168, 293, 137}); }

TPanel::Design bannerPanel()
{
    // The picture inside starts at 4 and is 125 wide, so it ends at 129, within this panel's 133.
    return {u"Panel2"_s, {4, 16, 133, 317}, false, TBevelCut::Lowered, TBevelCut::Lowered, clBtnFace, true};
}

std::vector<TLabel::Design> titleLabels()
{
    // lblVersion must keep this name, because createGeneralPage looks it up by it; its text is
    // replaced on every activation.
    return {
        {u"Label2"_s, u"Rasterling"_s, {8, 32, 177, 24}, kTitleFont},
        {u"Label4"_s, u"FEROLT Juni 2001"_s, {8, 60, 195, 24}, kSubtitleFont},
        {u"lblV"_s, u"Version:"_s, {12, 88, 48, 16}, kFactFont},
        {u"lblVersion"_s, u"0.0.0.0"_s, {72, 88, 40, 16}, kFactFont},
        {u"Label7"_s, kLegalNotice.toString(), {12, 116, 254, 15}, kSmallFactFont},
    };
}

TGroupBox::Design magazineBox() { return {u"GroupBox3"_s, QString(), {200, 24, 73, 36}}; }

TSpeedButton::Design magazineButton()
{
    // The hint shows the address without its scheme; a click opens kMagazine instead, through
    // sbtnFeroltClick.
    return {u"sbtnFerolt"_s, u"Ferolt ®"_s, {12, 12, 49, 17}, kWindowFont, clBlue, kMagazineHint.toString()};
}

QString bannerName() { return u"Image1"_s; }
QRect bannerBounds() { return {4, 4, 125, 309}; }

std::vector<TLabel::Design> bannerLabels()
{
    return {
        {u"Label14"_s, kAuthor.toString(), {8, 260, 62, 13}},
        {u"Label15"_s, kStreet.toString(), {8, 272, 93, 13}},
        {u"Label16"_s, kTown.toString(), {8, 288, 99, 13}},
    };
}

std::vector<TLabel::Design> factLabels()
{
    return {
        {u"lblOS"_s, u"Betriebsystem"_s, {12, 8, 79, 15}, kSmallFactFont, kOsColour},
        {u"Label8"_s, u"Phys. Windows - Speicher:"_s, {12, 36, 127, 13}, {}, clMaroon},
        figure(u"lblMemory"_s, 36, clMaroon),
        {u"Label10"_s, u"Verfügb. Phys.  Windows - Speicher:"_s, {12, 52, 173, 13}, {}, clPurple},
        figure(u"lblMemoryAvail"_s, 52, clPurple),
        {u"Label9"_s, u"Auslagerungsspeicher:"_s, {12, 80, 107, 13}, {}, kPageFileColour},
        figure(u"lblPageMemory"_s, 80, kPageFileColour),
        {u"Label11"_s, u"Verfügbarer Auslagerungsspeicher:"_s, {12, 96, 165, 13}, {}, kFreePageFileColour},
        figure(u"lblPageMemoryAvail"_s, 96, kFreePageFileColour),
    };
}

QString authorPageName() { return u"Autor"_s; }
QString authorPageCaption() { return u"Der Autor"_s; }
TGroupBox::Design addressBox() { return {u"GroupBox1"_s, u"Adresse"_s, {16, 16, 177, 137}, kWindowFontBold}; }
TGroupBox::Design internetBox() { return {u"GroupBox2"_s, u"Internet"_s, {16, 160, 417, 89}, kWindowFontBold}; }

std::vector<TLabel::Design> addressLabels()
{
    return {
        {u"Label5"_s, kAuthor.toString(), {8, 20, 81, 16}, kLargeWindowFont, clBlack},
        {u"Label6"_s, kStreet.toString(), {8, 38, 115, 16}, kLargeWindowFont, clBlack},
        {u"Label12"_s, kTown.toString(), {8, 58, 119, 16}, kLargeWindowFont, clBlack},
        {u"Label17"_s, u"Tel.: "_s + kPhone, {8, 87, 116, 16}, kLargeWindowFont, clBlack},
        {u"Label18"_s, u"FAX: "_s + kFax, {8, 106, 118, 16}, kLargeWindowFont, clBlack},
    };
}

std::vector<TLabel::Design> internetLabels()
{
    // The buttons beside these captions start at x 104 and 6 pixels higher, and they are 25 tall
    // against the captions' 16.
    return {
        {u"Label19"_s, u"email:"_s, {8, 24, 36, 16}, kLargeWindowFont},
        {u"Label23"_s, u"Honmepage:"_s, {8, 56, 79, 16}, kLargeWindowFont},
    };
}

TSpeedButton::Design eMailButton()
{
    return {u"sbtnEMail"_s, kEMail.toString(), {104, 18, 161, 25}, kLinkFont, clBlue};
}

TSpeedButton::Design homepageButton()
{
    return {u"sbtnHomepage"_s, kHomepage.toString(), {104, 50, 262, 25}, kLinkFont, clBlue};
}

} // namespace InfoDesign
