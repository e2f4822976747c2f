// SPDX-License-Identifier: MIT
// The built program on a real X server, clicked with the real pointer:
// what the screen then shows. Run with a window manager managing the display
// and without one; the window manager frames the windows, activates them and
// grabs the pointer for its own menus as a user's desktop does.
#include "editor/Main_Design.h"
#include "info/Info_Unit.h"
#include "toolkit/Edges.h"
#include "RealWindowSupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

int countPixels(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

// Whether a window manager has announced itself on the root window.
bool windowManagerRuns()
{
    return run(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}).value_or(QString()).contains(u"window id"_s);
}

// Whether a window's frame is centred on the screen, to a pixel either way.
bool frameIsCentred(const QRect &frame)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QPoint centred((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
    const QPoint off = frame.topLeft() - centred;
    if (std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
        return true;
    qWarning("frame at %d,%d, centred would be %d,%d", frame.x(), frame.y(), centred.x(), centred.y());
    return false;
}

constexpr QRgb kRed = 0xff0000;
constexpr QRgb kPurple = 0x800080;
constexpr QRgb kMaroon = 0x800000;
constexpr QRgb kSilver = 0xc0c0c0;

} // namespace

class TestRealWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clickingALampLightsItAndMarksItsRowAndColumn();
    void infoFromTheMenu_data();
    void infoFromTheMenu();
    void pressHeldAcrossTheMenuKeys_data();
    void pressHeldAcrossTheMenuKeys();
    void launchFailureBoxShowsItsWholeCaption_data();
    void launchFailureBoxShowsItsWholeCaption();

private:
    // The real pointer and keyboard, on the main window.
    void pointerTo(QPoint inWindow) const
    {
        xdotool({u"mousemove"_s, u"--sync"_s, QString::number(m_origin.x() + inWindow.x()),
                 QString::number(m_origin.y() + inWindow.y())});
    }
    void giveMainWindowTheKeyboard() const
    {
        // A window manager hands the keyboard over with the activation.
        xdotool({m_windowManager ? u"windowactivate"_s : u"windowfocus"_s, u"--sync"_s, m_window});
        QTest::qWait(150);
    }
    bool ledTestLit() const { return (window().pixel(m_unusedLamp) & 0xffffff) == kRed; }

    // The visible information dialog's window id, waiting for it up to 10 s; empty when none shows.
    static QString dialogWindow(bool wait) { return windowTitled(u"Information"_s, wait ? 10 : 0); }

    QImage window() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, m_origin.x(), m_origin.y(), 436, 478).toImage();
    }

    QProcess m_program;
    QString m_window;
    QPoint m_origin;   // the window's client area on the screen
    bool m_windowManager = false;
    QPoint m_unusedLamp;   // a lamp no case switches: lit only by the LED test
};

void TestRealWindow::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb"_s, "needs a real X display");
    m_windowManager = windowManagerRuns();
    qInfo("%s", m_windowManager ? "with a window manager" : "without a window manager");
    using namespace MainDesign;
    m_unusedLamp = editorGrid().bounds.topLeft() + QPoint(kSunkenEdgeWidth, kSunkenEdgeWidth)
                   + gridLampPosition(1, 1) + QPoint(15, 15);
    m_program.start(QStringLiteral(RASTERLING_BINARY), {});
    QVERIFY(m_program.waitForStarted());

    const QString id = windowTitled(form().caption);
    QVERIFY2(!id.isEmpty(), "the main window did not appear");
    m_window = id;
    // Once framed, the frame (with its title bar) is centred on the screen;
    // without a window manager the client area alone.
    std::optional<Placement> placement;
    QTRY_VERIFY_WITH_TIMEOUT((placement = placementOf(id)) && (!m_windowManager || placement->frame != placement->client),
                             10000);
    QCOMPARE(placement->client.size(), QSize(436, 478));
    m_origin = placement->client.topLeft();
    QVERIFY(frameIsCentred(placement->frame));
}

void TestRealWindow::cleanupTestCase()
{
    m_program.terminate();
    m_program.waitForFinished(5000);
}

void TestRealWindow::clickingALampLightsItAndMarksItsRowAndColumn()
{
    using namespace MainDesign;
    const QPoint gridOrigin = editorGrid().bounds.topLeft() + QPoint(kSunkenEdgeWidth, kSunkenEdgeWidth);
    const QPoint lamp = gridOrigin + gridLampPosition(3, 2) + QPoint(15, 15);
    const QPoint previewLamp = preview().bounds.topLeft() + previewLampPosition(3, 2) + QPoint(8, 8);
    const QPoint codeOrigin = codeLine().bounds.topLeft() + QPoint(kSunkenEdgeWidth, kSunkenEdgeWidth);
    const QRect rowCode = rowCodeLabel(3).bounds.translated(codeOrigin);

    // Wait for the first paint, then click with the real pointer.
    QTRY_COMPARE_WITH_TIMEOUT(window().pixel(lamp) & 0xffffff, kSilver, 10000);
    QVERIFY(run(u"xdotool"_s, {u"mousemove"_s, u"--sync"_s, QString::number(m_origin.x() + lamp.x()),
                               QString::number(m_origin.y() + lamp.y()), u"click"_s, u"1"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(window().pixel(lamp) & 0xffffff, kRed, 10000);

    const QImage shown = window();
    shown.save(u"rasterling-realwindow.png"_s);   // beside the test, for a look after a failure
    QCOMPARE(shown.pixel(previewLamp) & 0xffffff, kRed);
    QCOMPARE(shown.pixel(gridOrigin + gridLampPosition(3, 3) + QPoint(15, 15)) & 0xffffff, kSilver);
    QVERIFY(countPixels(shown, rowNumberLabel(3).bounds, kPurple) > 20);
    QVERIFY(countPixels(shown, weightLabel(2).bounds, kMaroon) > 20);
    QVERIFY(countPixels(shown, rowCode, kRed) > 10);
    // The other rows and columns stay unmarked.
    QCOMPARE(countPixels(shown, rowNumberLabel(2).bounds, kPurple), 0);
    QCOMPARE(countPixels(shown, weightLabel(1).bounds, kMaroon), 0);
    QCOMPARE(countPixels(shown, rowCodeLabel(2).bounds.translated(codeOrigin), kRed), 0);
}

void TestRealWindow::infoFromTheMenu_data()
{
    QTest::addColumn<QStringList>("keys");   // after the main window has the keyboard focus
    QTest::addColumn<bool>("clickExtras");
    QTest::newRow("click Extras, Enter") << QStringList{u"Return"_s} << true;
    QTest::newRow("Alt+E, I") << QStringList{u"alt+e"_s, u"i"_s} << false;
    QTest::newRow("Alt, Down, Enter") << QStringList{u"alt"_s, u"Down"_s, u"Return"_s} << false;
    QTest::newRow("Ctrl+I") << QStringList{u"ctrl+i"_s} << false;
    // Regression: Shift+E and Alt+Shift+E opened nothing (access letters regardless of case).
    QTest::newRow("Shift+E, I") << QStringList{u"shift+e"_s, u"i"_s} << false;
    QTest::newRow("Alt+Shift+E, I") << QStringList{u"alt+shift+e"_s, u"i"_s} << false;
}

void TestRealWindow::infoFromTheMenu()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, clickExtras);
    const QImage before = window();
    giveMainWindowTheKeyboard();
    if (clickExtras) {
        // The Extras button sits at the left of the menu bar, in the cool bar along the top.
        xdotool({u"mousemove"_s, u"--sync"_s, QString::number(m_origin.x() + 30), QString::number(m_origin.y() + 14),
                 u"click"_s, u"1"_s});
        QTest::qWait(300);
    }
    for (const QString &key : keys) {
        xdotool({u"key"_s, key});
        QTest::qWait(150);
    }
    const QString dialog = dialogWindow(true);
    QVERIFY2(!dialog.isEmpty(), "the information dialog did not show");
    // Regression: the first showing was centred by its client area alone, 9 pixels off the later ones.
    std::optional<Placement> placement;
    QTRY_VERIFY_WITH_TIMEOUT((placement = placementOf(dialog)) && (!m_windowManager || placement->frame != placement->client),
                             10000);
    QVERIFY(frameIsCentred(placement->frame));

    // Esc leaves it open; Enter presses OK and closes it.
    xdotool({m_windowManager ? u"windowactivate"_s : u"windowfocus"_s, u"--sync"_s, dialog});
    xdotool({u"key"_s, u"Escape"_s});
    QTest::qWait(200);
    QCOMPARE(dialogWindow(false), dialog);
    xdotool({u"key"_s, u"Return"_s});
    QTRY_VERIFY_WITH_TIMEOUT(dialogWindow(false).isEmpty(), 10000);

    // The main window shows what it showed before (with the pointer off it:
    // no hover frame; no --sync, which waits forever when it is there already).
    xdotool({u"mousemove"_s, u"0"_s, u"0"_s});
    QTRY_VERIFY_WITH_TIMEOUT(window() == before, 5000);
}

void TestRealWindow::pressHeldAcrossTheMenuKeys_data()
{
    QTest::addColumn<QString>("held");   // the control the left button is held on
    QTest::addColumn<QString>("keys");   // pressed while it is held
    QTest::addColumn<bool>("dropDown");  // whether the keys open the Extras drop-down
    // Regression: Alt tapped during a press started the menu mode, whose grab kept the release from the control.
    QTest::newRow("LED-Test held, Alt tapped") << u"SBtnLedTest"_s << u"alt"_s << false;
    QTest::newRow("lamp held, Alt tapped") << u"ImageOff5_5"_s << u"alt"_s << false;
    // Regression: the drop-down took the pointer and the LED test stayed lit after it.
    QTest::newRow("LED-Test held, E") << u"SBtnLedTest"_s << u"e"_s << true;
    QTest::newRow("LED-Test held, Alt+E") << u"SBtnLedTest"_s << u"alt+e"_s << true;
}

void TestRealWindow::pressHeldAcrossTheMenuKeys()
{
    QFETCH(QString, held);
    QFETCH(QString, keys);
    QFETCH(bool, dropDown);
    using namespace MainDesign;
    const bool onLedTest = held == u"SBtnLedTest"_s;
    const QPoint gridOrigin = editorGrid().bounds.topLeft() + QPoint(kSunkenEdgeWidth, kSunkenEdgeWidth);
    const QPoint lamp = gridOrigin + gridLampPosition(5, 5) + QPoint(15, 15);
    const QPoint target = onLedTest ? ledTestButton().bounds.center() : lamp;
    const QRgb lampBefore = window().pixel(lamp) & 0xffffff;

    QTest::qWait(QApplication::doubleClickInterval() + 300);   // no double click with the case before
    giveMainWindowTheKeyboard();
    pointerTo(target);
    xdotool({u"mousedown"_s, u"1"_s});
    if (onLedTest)
        QTRY_VERIFY_WITH_TIMEOUT(ledTestLit(), 5000);
    xdotool({u"key"_s, keys});
    QTest::qWait(300);
    if (dropDown) {
        // The drop-down has the pointer now: the press has ended with it,
        // while the button is still held.
        QTRY_VERIFY_WITH_TIMEOUT(!ledTestLit(), 5000);
    }
    xdotool({u"mouseup"_s, u"1"_s});
    QTest::qWait(200);
    if (dropDown) {
        // Escape closes the drop-down into the menu mode, the second one leaves that.
        xdotool({u"key"_s, u"Escape"_s});
        QTest::qWait(150);
        xdotool({u"key"_s, u"Escape"_s});
        QTest::qWait(150);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!ledTestLit(), 5000);
    if (onLedTest) {
        QCOMPARE(window().pixel(lamp) & 0xffffff, lampBefore);
    } else {
        // The release reached the lamp: it switched.
        QTRY_VERIFY_WITH_TIMEOUT((window().pixel(lamp) & 0xffffff) != lampBefore, 5000);
    }

    // Clicks work as before: a lamp switches, and back.
    const QRgb now = window().pixel(lamp) & 0xffffff;
    pointerTo(lamp);
    xdotool({u"click"_s, u"1"_s});
    QTRY_VERIFY_WITH_TIMEOUT((window().pixel(lamp) & 0xffffff) != now, 5000);
    QTest::qWait(QApplication::doubleClickInterval() + 300);   // a second click, not a double click
    xdotool({u"click"_s, u"1"_s});
    QTRY_COMPARE_WITH_TIMEOUT(window().pixel(lamp) & 0xffffff, now, 5000);
    xdotool({u"mousemove"_s, u"0"_s, u"0"_s});
}

void TestRealWindow::launchFailureBoxShowsItsWholeCaption_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("with a text (file not found)") << 2;
    QTest::newRow("with an empty text") << 31;
}

// Regression: the box was 170 pixels wide and its title bar showed "Fata…er !".
void TestRealWindow::launchFailureBoxShowsItsWholeCaption()
{
    QFETCH(int, code);
    if (!m_windowManager)
        QSKIP("only a window manager draws a title bar");
    const QString caption = u"Fataler Dateifehler !"_s;
    QRect frame, client;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box->windowTitle() != caption)
            return;
        const auto placement = placementOf(QString::number(box->winId()));
        if (!placement || placement->frame == placement->client)
            return;   // not framed yet
        frame = placement->frame;
        client = placement->client;
        poll.stop();
        box->close();
    });
    poll.start();
    QTimer::singleShot(10000, this, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    ShowShellError(code);
    QVERIFY2(frame.isValid(), "the box was not framed");

    // The caption in the window manager's title font (bold), beside the icon
    // and the buttons, each about as wide as the title bar is high.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int titleBarHeight = client.top() - frame.top();
    const int needed = QFontMetrics(titleFont).horizontalAdvance(caption) + 4 * titleBarHeight;
    QVERIFY2(frame.width() >= needed,
             qPrintable(u"the box's frame is %1 pixels wide, the caption needs %2"_s.arg(frame.width()).arg(needed)));
}

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
