// SPDX-License-Identifier: MIT
// The information dialog: what every showing fills in, its layout where our
// layer computes it, its keys and focus, and the failure box of its links.
#include "FakeFacts.h"
#include "info/Info_Unit.h"
#include "platform/OsVersion.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPageControl.h"
#include "toolkit/TPanel.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// ShownBox holds the text and the caption of one box that ShowShellError would have shown.
struct ShownBox
{
    QString text;
    QString caption;
};

// Records the boxes ShowShellError shows instead of showing them.
class BoxRecorder
{
public:
    BoxRecorder()
    {
        // The installed lambda captures this, so the recorder must outlive every call that
        // ShowShellError makes while it is installed.
        setMessageBox([this](const QString &text, const QString &caption) { boxes.append({text, caption}); });
    }
    // The destructor passes nullptr so that no later box reaches a destroyed recorder.
    ~BoxRecorder() { setMessageBox(nullptr); }
    // Copies or moves would leave the installed lambda pointing at the old object.
    Q_DISABLE_COPY_MOVE(BoxRecorder)

    QList<ShownBox> boxes;
};

// The four memory figures are labels inside Panel3.
const QStringList kFigures{u"lblMemory"_s, u"lblMemoryAvail"_s, u"lblPageMemory"_s, u"lblPageMemoryAvail"_s};

} // namespace

class TestInfo : public QObject
{
    Q_OBJECT

private slots:
    void controlsAreMadeByTheFirstShowing();
    void everyShowingReadsTheFactsAfresh();
    void figuresKeepTheirRightEdge_data();
    void figuresKeepTheirRightEdge();
    void linuxLineEndsInsideThePanel_data();
    void linuxLineEndsInsideThePanel();
    void addressLabelsAreTransparentOverTheBanner();
    void focusOrderAndFirstFocus();
    void enterClosesWithOkEscapeDoesNothing_data();
    void enterClosesWithOkEscapeDoesNothing();
    void closeBoxCancels();
    void shellErrorBox_data();
    void shellErrorBox();
    void realWarningBox();
};

// Regression: the dialog costs the start-up nothing until it is shown, and a
// second showing makes no second set of controls.
void TestInfo::controlsAreMadeByTheFirstShowing()
{
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    // No child widget exists before the first show.
    QVERIFY(dialog.findChildren<QWidget *>().isEmpty());
    dialog.show();
    const qsizetype controls = dialog.findChildren<QWidget *>().size();
    QCOMPARE(dialog.findChildren<QPushButton *>().size(), 2);
    QVERIFY(dialog.findChild<TImage *>(u"Image1"_s));
    dialog.hide();
    dialog.show();
    // A second showing leaves the number of child widgets as the first showing made it.
    QCOMPARE(dialog.findChildren<QWidget *>().size(), controls);
}

void TestInfo::everyShowingReadsTheFactsAfresh()
{
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    dialog.show();
    const auto text = [&dialog](const QString &name) { return dialog.findChild<TLabel *>(name)->text(); };
    QCOMPARE(text(u"lblVersion"_s), u"1.0.7.7"_s);
    // The line reads as name, major.minor, two spaces, "Build:" and the build number, then the
    // extra text in parentheses; empty extra text gives "()".
    QCOMPARE(text(u"lblOS"_s), u"Windows NT 4.0  Build: 1381 ()"_s);
    QCOMPARE(text(u"lblMemory"_s), memoryFigure(66506752));
    QCOMPARE(text(u"lblMemoryAvail"_s), memoryFigure(512));
    QCOMPARE(text(u"lblPageMemory"_s), memoryFigure(1536));
    QCOMPARE(text(u"lblPageMemoryAvail"_s), memoryFigure(0));

    // Closed on the second page, with other facts by the next showing.
    auto *pages = dialog.findChild<TPageControl *>(u"PageControl2"_s);
    // The dialog is closed on the second page to check that the next showing opens on the first.
    pages->setCurrentIndex(1);
    dialog.hide();
    // The facts change while the dialog is hidden, and the next show must pick them up.
    facts.version = {kPlatformLinux, 6, 1, 0, u"Debian GNU/Linux 12 (bookworm)"_s};
    facts.memory = {25769803776ull, 1, 2, 3};
    dialog.show();
    QCOMPARE(pages->currentWidget()->objectName(), u"Allgemeines"_s);
    QCOMPARE(text(u"lblOS"_s), u"Linux 6.1  Build: 0 (Debian GNU/Linux 12 (bookworm))"_s);
    QCOMPARE(text(u"lblMemory"_s), memoryFigure(25769803776ull));
    QCOMPARE(text(u"lblPageMemoryAvail"_s), memoryFigure(3));
}

void TestInfo::figuresKeepTheirRightEdge_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::newRow("short") << 0ull;
    // 4398046511104 is 2^42 bytes, the longest figure the test checks.
    QTest::newRow("long") << 4398046511104ull;
}

void TestInfo::figuresKeepTheirRightEdge()
{
    QFETCH(qulonglong, bytes);
    FakeFacts facts;
    facts.memory = {bytes, bytes, bytes, bytes};
    TfrmInfo dialog(&facts);
    dialog.show();
    const auto *panel = dialog.findChild<TPanel *>(u"Panel3"_s);
    for (const QString &name : kFigures) {
        const auto *figure = panel->findChild<TLabel *>(name);
        QCOMPARE(figure->text(), memoryFigure(bytes));
        // Both the short and the long figures end at x = 285 in the panel's client area, so the
        // figures are right-aligned.
        QCOMPARE(figure->mapTo(panel->client(), QPoint(figure->width(), 0)).x(), 285);
    }
}

void TestInfo::linuxLineEndsInsideThePanel_data()
{
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<QString>("line");
    // Regression: with PRETTY_NAME the line was cut at the panel's edge ("... 12 (bookwo").
    QTest::newRow("Debian 12") << u"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                                  "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\nVERSION_CODENAME=bookworm\n"_s
                               << u"Linux 6.18  Build: 44 (Debian GNU/Linux 12)"_s;
    QTest::newRow("Ubuntu 24.04") << u"PRETTY_NAME=\"Ubuntu 24.04.1 LTS\"\nNAME=\"Ubuntu\"\nVERSION_ID=\"24.04\"\n"_s
                                  << u"Linux 6.18  Build: 44 (Ubuntu 24.04)"_s;
    QTest::newRow("Fedora 40") << u"NAME=\"Fedora Linux\"\nVERSION_ID=40\n"
                                  "PRETTY_NAME=\"Fedora Linux 40 (Workstation Edition)\"\n"_s
                               << u"Linux 6.18  Build: 44 (Fedora Linux 40)"_s;
}

void TestInfo::linuxLineEndsInsideThePanel()
{
    QFETCH(QString, osRelease);
    QFETCH(QString, line);
    FakeFacts facts;
    // The distribution name is derived from the os-release text. The expected lines show a shorter
    // name than PRETTY_NAME, as in the first row's "Debian GNU/Linux 12".
    facts.version = {kPlatformLinux, 6, 18, 44, distributionNameFromOsRelease(osRelease)};
    TfrmInfo dialog(&facts);
    dialog.show();
    const auto *panel = dialog.findChild<TPanel *>(u"Panel3"_s);
    const auto *os = panel->findChild<TLabel *>(u"lblOS"_s);
    QCOMPARE(os->text(), line);
    // The text's width in the label's font, from the label's left edge.
    const int end = os->mapTo(panel->client(), QPoint(QFontMetrics(os->font()).horizontalAdvance(line), 0)).x();
    QVERIFY2(end <= panel->client()->width(), qPrintable(u"ends at %1 of %2"_s.arg(end).arg(panel->client()->width())));
}

void TestInfo::addressLabelsAreTransparentOverTheBanner()
{
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    dialog.show();
    // The test waits for exposure so that grab() captures a painted window.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *banner = dialog.findChild<TImage *>(u"Image1"_s);
    QVERIFY(!banner->picture().isNull());
    QWidget *surface = banner->parentWidget();
    // The banner alone is compared with its parent, which holds the labels; where a label is
    // transparent, both show the same pixel.
    const QImage bare = banner->grab().toImage();
    const QImage shown = surface->grab().toImage();
    const QColor face = dialog.palette().color(QPalette::Button);
    for (const QString &name : {u"Label14"_s, u"Label15"_s, u"Label16"_s}) {
        const auto *label = dialog.findChild<TLabel *>(name);
        QCOMPARE(label->parentWidget(), surface);
        // At the label's top right corner, above the letters, the picture shows through.
        const QPoint spot = label->mapTo(surface, QPoint(label->width() - 1, 0));
        QCOMPARE(shown.pixelColor(spot), bare.pixelColor(banner->mapFrom(surface, spot)));
        // The pixel must also differ from the button face, so a plain background would not pass as
        // the picture.
        QVERIFY(shown.pixelColor(spot) != face);
    }
}

void TestInfo::focusOrderAndFirstFocus()
{
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    dialog.show();
    // Focus must start on OK; Tab then cycles OK, BitBtnSys, the tab bar and back to OK.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.focusWidget()->objectName(), u"BitBtnOK"_s);
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget()->objectName(), u"BitBtnSys"_s);
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QVERIFY(qobject_cast<QTabBar *>(dialog.focusWidget()));
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget()->objectName(), u"BitBtnOK"_s);
}

void TestInfo::enterClosesWithOkEscapeDoesNothing_data()
{
    // Two presses of Tab bring the focus from OK to the tab bar.
    QTest::addColumn<int>("tabs");   // presses of Tab before Enter
    QTest::newRow("focus on OK") << 0;
    QTest::newRow("focus on the tabs") << 2;
}

void TestInfo::enterClosesWithOkEscapeDoesNothing()
{
    QFETCH(int, tabs);
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    bool escapeLeftItOpen = false;
    // The single shot runs inside ShowModal's event loop and drives the keys there.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            return dialog.hide();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        // Escape must leave the dialog open; this is recorded before Enter closes it.
        escapeLeftItOpen = dialog.isVisible();
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    // Enter must return OK, whether the focus was on OK or on the tab bar.
    QCOMPARE(dialog.ShowModal(), TModalResult::OK);
    QVERIFY(escapeLeftItOpen);
    QVERIFY(!dialog.isVisible());
}

void TestInfo::closeBoxCancels()
{
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    // Closing through the window's close box must make ShowModal return Cancel.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
    QCOMPARE(dialog.ShowModal(), TModalResult::Cancel);
}

void TestInfo::shellErrorBox_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    // Codes from 33 up count as success and show no box; 32 and below, including negatives, show
    // one.
    QTest::newRow("success") << 42 << false << QString();
    QTest::newRow("smallest success") << 33 << false << QString();
    QTest::newRow("largest failure") << 32 << true << QString();
    QTest::newRow("not found") << 2 << true << u"Datei wurde nicht gefunden."_s;
    QTest::newRow("code 0, no full stop")
        << 0 << true << u"Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig"_s;
    QTest::newRow("compressed file") << 19 << true
                                     << u"Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß "
                                        "dekomprimiert werden, bevor sie geladen werden kann."_s;
    // Codes with no text of their own show a box with empty text.
    QTest::newRow("no association") << 31 << true << QString();
    QTest::newRow("sharing violation") << 26 << true << QString();
    QTest::newRow("negative") << -1 << true << QString();
}

void TestInfo::shellErrorBox()
{
    QFETCH(int, code);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    // While the recorder exists, ShowShellError hands its box to the recorder instead of showing
    // it.
    BoxRecorder recorder;
    ShowShellError(code);
    QCOMPARE(recorder.boxes.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(recorder.boxes.front().text, text);
        QCOMPARE(recorder.boxes.front().caption, u"Fataler Dateifehler !"_s);
    }
}

void TestInfo::realWarningBox()
{
    // This test shows a real QMessageBox instead of recording one.
    QMessageBox *seen = nullptr;
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer closer;
    // The timer keeps firing while the box's own event loop runs, polling every 10 ms for a
    // visible box. It records the box's text, caption and icon, then clicks OK to close it.
    connect(&closer, &QTimer::timeout, &closer, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (box && box->isVisible()) {
                seen = box;
                text = box->text();
                caption = box->windowTitle();
                icon = box->icon();
                // A failed QCOMPARE here returns only from the lambda; the checks after
                // ShowShellError still run.
                QCOMPARE(box->buttons().size(), 1);
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    closer.start(10);
    ShowShellError(5);
    QVERIFY(seen);
    QCOMPARE(caption, u"Fataler Dateifehler !"_s);
    QVERIFY(text.startsWith(u"Fehler beim gemeinsamen Zugriff"_s));
    QCOMPARE(icon, QMessageBox::Warning);
}

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
