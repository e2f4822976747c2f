// SPDX-License-Identifier: MIT
#include "info/Info_Unit.h"

#include "info/Info_Design.h"
#include "pictures/Banner.h"
#include "platform/MemoryStatus.h"
#include "platform/OsVersion.h"
#include "platform/ShellLaunch.h"
#include "platform/SystemFacts.h"
#include "platform/VersionInfo.h"
#include "toolkit/TBevel.h"
#include "toolkit/TBitBtn.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPageControl.h"
#include "toolkit/TPanel.h"
#include "toolkit/TSpeedButton.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <cmath>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace InfoDesign;

namespace {

// Keeps no pointer to any label: each belongs to parent, and the few that are written to later are
// found again by name with findChild.
void createLabels(const std::vector<TLabel::Design> &designs, QWidget *parent)
{
    for (const TLabel::Design &design : designs)
        new TLabel(design, parent);
}

// Used whenever the constructor is given null facts; facts that are handed in replace these only
// when they are not null.
const TSystemFacts kSystemFacts;

// A window manager draws the caption in its title font, commonly bold,
// beside the window's icon and its buttons; Qt's own allowance for the
// caption (its width in the normal font and 50 pixels) cuts it short there.
// Room for an icon and three buttons, each about a line of the title font high.
constexpr int kTitleBarButtonRoomInLines = 5;

// The caption's width in the bold title font plus five line heights: with a line height of 16,
// that adds 80 pixels to the text's advance.
int widthForCaption(const QString &caption)
{
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(caption) + kTitleBarButtonRoomInLines * metrics.height();
}

void showWarningBox(const QString &text, const QString &caption)
{
    // The parent is whatever window is active at the moment, and it is null when there is none.
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    // The box takes the width of its layout: a strut across it keeps the
    // caption whole, with a short text or none.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(widthForCaption(caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

MessageBoxFunction &messageBox()
{
    // One replaceable sink for shell errors, set to showWarningBox on first use; setMessageBox
    // swaps it, and ShowShellError calls it.
    static MessageBoxFunction box = showWarningBox;
    return box;
}

// Codes up to and including this one are failures to report; ShowShellError ignores any larger
// code.
constexpr int kLastFailureCode = 32;

} // namespace

TfrmInfo::TfrmInfo(const TSystemFacts *facts, QWidget *parent)
    : TForm(InfoDesign::form(), parent)
    , m_facts(facts ? facts : &kSystemFacts)
{
    // Each activation refreshes the version, the system and the memory figures, so they are
    // current whenever the dialog comes forward again.
    connect(this, &TForm::activated, this, &TfrmInfo::FormActivate);
}

void TfrmInfo::setVisible(bool visible)
{
    // The controls are built once, on the first show: BitBtnOK stays null until then, and
    // FormActivate relies on the controls existing.
    if (visible && !BitBtnOK)
        createControls();
    TForm::setVisible(visible);
}

void TfrmInfo::createControls()
{
    BitBtnOK = new TBitBtn(okButton(), this);
    BitBtnSys = new TBitBtn(systemInfoButton(), this);
    PageControl2 = new TPageControl(pageControlName(), pageControlBounds(), this);
    // Both pages exist before either is filled. The page builders set sbtnFerolt, sbtnEMail and
    // sbtnHomepage, which the connections below need.
    Allgemeines = PageControl2->addPage(generalPageName(), generalPageCaption());
    Autor = PageControl2->addPage(authorPageName(), authorPageCaption());
    createGeneralPage(Allgemeines);
    createAuthorPage(Autor);

    // The tab order runs OK, SystemInfo, then the pages, and focus starts on OK.
    setTabOrder(BitBtnOK, BitBtnSys);
    setTabOrder(BitBtnSys, PageControl2);
    BitBtnOK->setFocus();

    connect(BitBtnSys, &QPushButton::clicked, this, &TfrmInfo::BitBtnSysClick);
    connect(sbtnFerolt, &TSpeedButton::clicked, this, &TfrmInfo::sbtnFeroltClick);
    connect(sbtnEMail, &TSpeedButton::clicked, this, &TfrmInfo::sbtnEMailClick);
    connect(sbtnHomepage, &TSpeedButton::clicked, this, &TfrmInfo::sbtnHomepageClick);
}

void TfrmInfo::createGeneralPage(QWidget *page)
{
    new TBevel(bevelName(), bevelBounds(), page);
    auto *title = new TPanel(titlePanel(), page);
    auto *banner = new TPanel(bannerPanel(), page);
    auto *facts = new TPanel(factsPanel(), page);

    createLabels(titleLabels(), title->client());
    // The names looked up here must match those in InfoDesign's label lists, or these pointers
    // stay null.
    lblVersion = title->findChild<TLabel *>(u"lblVersion"_s);
    auto *magazine = new TGroupBox(magazineBox(), title->client());
    sbtnFerolt = new TSpeedButton(magazineButton(), magazine);

    // The address labels come after the picture, so they are drawn over it.
    new TImage(bannerName(), Banner::picture(), bannerBounds(), banner->client(), TImage::Input::None);
    createLabels(bannerLabels(), banner->client());

    createLabels(factLabels(), facts->client());
    lblOS = facts->findChild<TLabel *>(u"lblOS"_s);
    lblMemory = facts->findChild<TLabel *>(u"lblMemory"_s);
    lblMemoryAvail = facts->findChild<TLabel *>(u"lblMemoryAvail"_s);
    lblPageMemory = facts->findChild<TLabel *>(u"lblPageMemory"_s);
    lblPageMemoryAvail = facts->findChild<TLabel *>(u"lblPageMemoryAvail"_s);
}

void TfrmInfo::createAuthorPage(QWidget *page)
{
    auto *address = new TGroupBox(addressBox(), page);
    createLabels(addressLabels(), address);
    auto *internet = new TGroupBox(internetBox(), page);
    createLabels(internetLabels(), internet);
    sbtnEMail = new TSpeedButton(eMailButton(), internet);
    sbtnHomepage = new TSpeedButton(homepageButton(), internet);
}

void TfrmInfo::FormActivate()
{
    // The version comes from the program's own file, passed by name, which GetFileVersionText
    // looks for in the program's folder. The general page is shown again each time.
    const QString version = GetFileVersionText(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    PageControl2->setCurrentWidget(Allgemeines);
    lblVersion->setText(version);
    lblOS->setText(osDescription(m_facts->osVersion()));
    const MemoryStatus memory = m_facts->memoryStatus();
    lblMemory->setText(memoryFigure(memory.totalPhys));
    lblMemoryAvail->setText(memoryFigure(memory.availPhys));
    lblPageMemory->setText(memoryFigure(memory.totalPageFile));
    lblPageMemoryAvail->setText(memoryFigure(memory.availPageFile));
}

void TfrmInfo::openLink(const QString &target)
{
    // A failure code up to 32 produces a warning box; either way, focus goes back to OK
    // afterwards.
    ShowShellError(ShellLaunch::openUrl(target));
    BitBtnOK->setFocus();
}

void TfrmInfo::BitBtnSysClick() { ShellLaunch::startSystemInformation(); }
void TfrmInfo::sbtnHomepageClick() { openLink(kHomepage.toString()); }
void TfrmInfo::sbtnEMailClick() { openLink(u"mailto:"_s + kEMail); }
void TfrmInfo::sbtnFeroltClick() { openLink(kMagazine.toString()); }

QString GetFileVersionText(const QString &FileName)
{
    const QString program = QCoreApplication::applicationFilePath();
    // An empty name means the program itself. Any other name is taken from the program's folder,
    // so for a program in /opt/app, x.dll becomes /opt/app/x.dll.
    const QString fullPath = FileName.isEmpty() ? program : QFileInfo(program).absolutePath() + u'/' + FileName;
    if (!QFileInfo(fullPath).isFile())
        return u"n.a."_s;
    // A file we may not read cannot be looked at either: "n.a." as for a
    // missing one, not the empty text of a file that carries no block.
    if (QFile file(fullPath); !file.open(QIODevice::ReadOnly))
        return u"n.a."_s;
    const std::uint32_t size = VersionInfo::GetFileVersionInfoSize(fullPath);
    // A file with no version block gives empty text, unlike "n.a." for a file that is missing or
    // unreadable.
    if (size == 0)
        return {};
    std::vector<std::byte> block(size);
    VersionInfo::FixedFileInfo info;
    if (!VersionInfo::GetFileVersionInfo(fullPath, block) || !VersionInfo::VerQueryValue(block, u"\\", info))
        return {};
    return u"%1.%2.%3.%4"_s.arg(info.fileVersionMS >> 16)
        .arg(info.fileVersionMS & 0xffff)
        .arg(info.fileVersionLS >> 16)
        .arg(info.fileVersionLS & 0xffff);
}

QString shellErrorText(int Code)
{
    static const std::pair<int, QStringView> kMessages[] = {
        {0, u"Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig"},
        {2, u"Datei wurde nicht gefunden."},
        {3, u"Verzeichnis wurde nicht gefunden."},
        {5, u"Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf eine gesperrte "
            u"Datei im Netz."},
        {6, u"Bibliothek forderte separate Datensegmente für jede Task an."},
        {8, u"Zuwenig Speicher, um die Anwendung zu starten."},
        {10, u"Falsche Windows-Version."},
        {11, u"Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei."},
        {12, u"Anwendung für ein anderes Betriebssystem."},
        {13, u"Anwendung für MS-DOS 4.0."},
        {14, u"Typ der ausführbaren Datei unbekannt."},
        {15, u"Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden."},
        {16, u"Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten, die nicht als nur "
             u"lesbar gekennzeichnet waren, zu laden."},
        {19, u"Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß dekomprimiert werden, bevor sie "
             u"geladen werden kann."},
        {20, u"Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die Anwendung "
             u"auszuführen, war beschädigt."},
    };
    for (const auto &[code, text] : kMessages) {
        if (code == Code)
            return text.toString();
    }
    // A code not in the table gives empty text, and ShowShellError still shows the box with only
    // its caption.
    return {};
}

// An empty function puts showWarningBox back, so the sink is never left empty.
void setMessageBox(MessageBoxFunction box) { messageBox() = box ? std::move(box) : showWarningBox; }

void ShowShellError(int Code)
{
    if (Code > kLastFailureCode)
        return;
    // Every reported code uses the same caption, which showWarningBox keeps whole with its strut.
    messageBox()(shellErrorText(Code), u"Fataler Dateifehler !"_s);
}

// For example, 1536 bytes is 1.5 KB and rounds to 2, and 66504704 bytes is exactly 64946 KB, which
// a German locale groups as "64.946 KB".
QString memoryFigure(std::uint64_t bytes, const QLocale &locale)
{
    // Whole kilobytes, a half rounded away from zero.
    const auto kilobytes = static_cast<qint64>(std::llround(static_cast<double>(bytes) / 1024.0));
    return locale.toString(kilobytes) + u" KB"_s;
}
