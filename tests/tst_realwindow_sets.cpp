// SPDX-License-Identifier: MIT
// The built program on a real X server with a window manager, worked with
// the real pointer and keyboard: an edit taken back, and a character set
// file opened from the command line, edited in the main window and saved
// from the set window; the set window beside the main window on the
// screens users have.
#include "editor/Main_Design.h"
#include "toolkit/Edges.h"
#include "RealWindowSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace MainDesign;

namespace {

constexpr QRgb kRed = 0xff0000;
constexpr QRgb kSilver = 0xc0c0c0;
// Where a window's client area is on the screen.
QPoint originOf(const QString &window) { return placementOf(window).value_or(Placement()).client.topLeft(); }

// A fixture copied into folder as name, writable as a user's own file.
QString copiedFixture(const QTemporaryDir &folder, const QString &fixture, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!QFile::copy(QStringLiteral(RASTERLING_TESTS_DIR "/fixtures/") + fixture, path))
        qFatal("cannot copy %s", qPrintable(fixture));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// The running program, and its main window's places on the screen.
class Program
{
public:
    explicit Program(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(RASTERLING_BINARY), arguments);
        m_process.waitForStarted();
        m_main = windowTitled(form().caption);
    }
    ~Program()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    Q_DISABLE_COPY_MOVE(Program)

    bool started() const { return !m_main.isEmpty(); }
    QString mainWindow() const { return m_main; }

    QImage shown() const
    {
        const QSize size = form().clientSize;
        const QPoint origin = originOf(m_main);
        return QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), size.width(), size.height())
            .toImage();
    }
    QPoint lamp(int row, int column) const
    {
        const QPoint gridOrigin = editorGrid().bounds.topLeft() + QPoint(kSunkenEdgeWidth, kSunkenEdgeWidth);
        return gridOrigin + gridLampPosition(row, column) + QPoint(15, 15);
    }
    QPoint previewLamp(int row, int column) const
    {
        return preview().bounds.topLeft() + previewLampPosition(row, column) + QPoint(8, 8);
    }
    // Where the window manager puts the window may change after it appeared:
    // its place is asked for each time.
    void click(QPoint inWindow) const
    {
        const QPoint origin = originOf(m_main);
        xdotool({u"mousemove"_s, u"--sync"_s, QString::number(origin.x() + inWindow.x()),
                 QString::number(origin.y() + inWindow.y()), u"click"_s, u"1"_s});
    }
    void keys(const QString &window, const QStringList &keys) const
    {
        xdotool({u"windowactivate"_s, u"--sync"_s, window});
        for (const QString &key : keys) {
            xdotool({u"key"_s, u"--clearmodifiers"_s, key});
            QTest::qWait(100);
        }
    }

private:
    QProcess m_process;
    QString m_main;
};

} // namespace

class TestRealWindowSets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clearingIsTakenBackWithCtrlZ();
    void aFileOpenedEditedAndSaved();
    void aCFontReadAsGuessedEditedAndSaved();
    void enterInAnOpenDropDownOfTheTableDialogChooses();
    void setWindowBesideTheMainWindowOnEveryScreen_data();
    void setWindowBesideTheMainWindowOnEveryScreen();
    void exportKeyWorksInTheProbeText();
    void fileKeysWorkInTheMainWindow_data();
    void fileKeysWorkInTheMainWindow();
    void saveKeyInTheMainWindowSavesTheSet();
};

void TestRealWindowSets::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb"_s, "needs a real X display");
}

void TestRealWindowSets::clearingIsTakenBackWithCtrlZ()
{
    Program p({});
    QVERIFY2(p.started(), "the main window did not appear");
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(1, 1)) & 0xffffff, kSilver, 10000);
    for (const QPoint &lamp : {QPoint(3, 2), QPoint(5, 4), QPoint(7, 1)})
        p.click(p.lamp(lamp.x(), lamp.y()));
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(7, 1)) & 0xffffff, kRed, 10000);
    // A click on the free surface: nothing marked, so the picture can come back exactly.
    p.click({12, 300});
    QTest::qWait(300);
    xdotool({u"mousemove"_s, u"0"_s, u"0"_s});
    QTest::qWait(300);
    const QImage lit = p.shown();
    QCOMPARE(lit.pixel(p.previewLamp(5, 4)) & 0xffffff, kRed);

    p.click(clearButton().bounds.center());
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(3, 2)) & 0xffffff, kSilver, 10000);
    QCOMPARE(p.shown().pixel(p.previewLamp(5, 4)) & 0xffffff, 0x400040u);
    xdotool({u"mousemove"_s, u"0"_s, u"0"_s});
    p.keys(p.mainWindow(), {u"ctrl+z"_s});
    // Lamps, preview and code line as they were.
    QTRY_VERIFY_WITH_TIMEOUT(p.shown() == lit, 10000);
}

void TestRealWindowSets::aFileOpenedEditedAndSaved()
{
    QTemporaryDir folder;
    const QString path = copiedFixture(folder, u"firmware.asm"_s, u"firmware.asm"_s);
    const QByteArray before = fileBytes(path);
    QVERIFY(!before.isEmpty());

    Program p({path});
    QVERIFY2(p.started(), "the main window did not appear");
    const QString sets = windowTitled(u"firmware.asm – Zeichensatz – Rasterling"_s);
    QVERIFY2(!sets.isEmpty(), "the character set window did not appear");
    // The third character (QUOTE DB $F5,...) chosen in the grid with the keyboard.
    p.keys(sets, {u"Right"_s, u"Right"_s});
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(3, 1)) & 0xffffff, kRed, 10000);   // $E0: a full row 3
    p.click(p.lamp(1, 3));
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(1, 3)) & 0xffffff, kRed, 10000);
    p.keys(sets, {u"ctrl+s"_s});
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(path) != before, 10000);

    const QList<QByteArray> was = before.split('\n');
    const QList<QByteArray> is = fileBytes(path).split('\n');
    QCOMPARE(is.size(), was.size());
    for (qsizetype line = 0; line < is.size(); ++line) {
        if (line == 6)
            QCOMPARE(is[line], QByteArray("QUOTE   DB $F1,$F5,$E0,$F5,$E0,$F5,$F5"));
        else
            QCOMPARE(is[line], was[line]);
    }
}

// A font in a C header: Enter takes the guessed layout, one lamp switched
// and saved changes one number of the file and nothing else.
void TestRealWindowSets::aCFontReadAsGuessedEditedAndSaved()
{
    QTemporaryDir folder;
    const QString path = copiedFixture(folder, u"fonts/columns_2d.h"_s, u"font.h"_s);
    const QByteArray before = fileBytes(path);

    Program p({path});
    const QString reading = windowTitled(u"Zeichensatz lesen – font.h"_s);
    QVERIFY2(!reading.isEmpty(), "the dialog for reading the table did not appear");
    p.keys(reading, {u"Return"_s});
    const QString sets = windowTitled(u"font.h – Zeichensatz – Rasterling"_s);
    QVERIFY2(!sets.isEmpty(), "the character set window did not appear");
    QVERIFY2(p.started(), "the main window did not appear");
    // "!" is the second character: its column 3 of 0x5F, all but row 6 lit.
    p.keys(sets, {u"Right"_s});
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(1, 3)) & 0xffffff, kRed, 10000);
    p.click(p.lamp(6, 3));
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(6, 3)) & 0xffffff, kRed, 10000);
    p.keys(sets, {u"ctrl+s"_s});
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(path) != before, 10000);
    const auto [was, is] = differingStretch(before, fileBytes(path));
    QCOMPARE(was, "5"_ba);   // 0x5F became 0x7F
    QCOMPARE(is, "7"_ba);
}

// Down and Enter in the open drop-down "Polarität" choose "aktiv low" and
// leave the dialog open; Enter then reads the font so, its space all lit.
void TestRealWindowSets::enterInAnOpenDropDownOfTheTableDialogChooses()
{
    QTemporaryDir folder;
    const QString path = copiedFixture(folder, u"fonts/columns_2d.h"_s, u"font.h"_s);

    Program p({path});
    const QString reading = windowTitled(u"Zeichensatz lesen – font.h"_s);
    QVERIFY2(!reading.isEmpty(), "the dialog for reading the table did not appear");
    p.keys(reading, {u"alt+p"_s, u"alt+Down"_s, u"Down"_s, u"Return"_s});
    QTest::qWait(1000);
    QVERIFY2(!windowTitled(u"Zeichensatz lesen – font.h"_s, 0).isEmpty(), "Enter in the drop-down closed the dialog");
    QVERIFY(windowTitled(u"font.h – Zeichensatz – Rasterling"_s, 0).isEmpty());
    p.keys(reading, {u"Return"_s});
    QVERIFY2(!windowTitled(u"font.h – Zeichensatz – Rasterling"_s).isEmpty(), "the character set window did not appear");
    QVERIFY2(p.started(), "the main window did not appear");
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(1, 1)) & 0xffffff, kRed, 10000);
    QCOMPARE(p.shown().pixel(p.lamp(7, 5)) & 0xffffff, kRed);
}

void TestRealWindowSets::setWindowBesideTheMainWindowOnEveryScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366 × 768") << QSize(1366, 768);
    QTest::newRow("1600 × 900") << QSize(1600, 900);
    QTest::newRow("1920 × 1080") << QSize(1920, 1080);
}

// At 1366 the set window ran 17 px off the screen and hid every
// lamp; at 1600 and 1920 it covered lamp columns. Now it is beside the main
// window, its lamps and code line uncovered, and wholly on the screen, frame
// and all.
void TestRealWindowSets::setWindowBesideTheMainWindowOnEveryScreen()
{
    QFETCH(QSize, screen);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"firmware.asm"_s);
    QVERIFY(QFile::copy(QStringLiteral(RASTERLING_TESTS_DIR "/fixtures/firmware.asm"), path));
    ScreenOfSize display(screen, QStringLiteral(RASTERLING_TESTS_DIR "/with-window-manager.sh"));
    QVERIFY2(display.ready(), "no X display with a window manager of that size");
    const QRect area = display.availableArea();
    QVERIFY(area.isValid());

    Program p({path});
    QVERIFY2(p.started(), "the main window did not appear");
    const QString sets = windowTitled(u"firmware.asm – Zeichensatz – Rasterling"_s);
    QVERIFY2(!sets.isEmpty(), "the character set window did not appear");
    // The window manager frames the window after it appeared: its place settles then.
    QTRY_VERIFY_WITH_TIMEOUT(placementOf(sets).value_or(Placement()).frame.top() > area.top() - 1, 10000);
    QTest::qWait(500);
    const Placement main = placementOf(p.mainWindow()).value_or(Placement());
    const Placement set = placementOf(sets).value_or(Placement());
    const QString where = u"main window %1,%2 %3×%4, set window's frame %5,%6 %7×%8"_s.arg(main.client.x())
                              .arg(main.client.y()).arg(main.client.width()).arg(main.client.height())
                              .arg(set.frame.x()).arg(set.frame.y()).arg(set.frame.width()).arg(set.frame.height());
    qInfo("%s", qPrintable(where));
    QVERIFY2(area.contains(set.frame), qPrintable(where));
    QVERIFY2(!set.frame.intersects(main.client), qPrintable(where));
    QVERIFY2(set.client.height() > 300, qPrintable(where));
}

// Strg+E exports while the probe text's field has the focus, where X11's
// line edit would take it for the end of the line.
void TestRealWindowSets::exportKeyWorksInTheProbeText()
{
    QTemporaryDir folder;
    Program p({copiedFixture(folder, u"firmware.asm"_s, u"firmware.asm"_s)});
    QVERIFY2(p.started(), "the main window did not appear");
    const QString sets = windowTitled(u"firmware.asm – Zeichensatz – Rasterling"_s);
    QVERIFY2(!sets.isEmpty(), "the character set window did not appear");
    p.keys(sets, {u"alt+p"_s, u"ctrl+e"_s});
    QVERIFY2(!windowTitled(u"Exportieren"_s, 10).isEmpty(), "Strg+E in the probe text opened no export dialog");
}

void TestRealWindowSets::fileKeysWorkInTheMainWindow_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("edited");   // a lamp switched first
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shows");   // the title of the window that comes
    QTest::newRow("Strg+S with no set asks for a name") << false << true << u"ctrl+s"_s
                                                        << u"Zeichensatz speichern unter"_s;
    QTest::newRow("Strg+O") << true << false << u"ctrl+o"_s << u"Zeichensatz öffnen"_s;
    QTest::newRow("Strg+E") << true << false << u"ctrl+e"_s << u"Exportieren"_s;
    QTest::newRow("Strg+N with changes asks first") << true << true << u"ctrl+n"_s << u"Zeichensatz"_s;
    QTest::newRow("Strg+W with changes asks first") << true << true << u"ctrl+w"_s << u"Zeichensatz"_s;
}

// Strg+S, Strg+O, Strg+N, Strg+E and Strg+W did nothing in the main window:
// they run the set window's commands, with its questions.
void TestRealWindowSets::fileKeysWorkInTheMainWindow()
{
    QFETCH(bool, withFile);
    QFETCH(bool, edited);
    QFETCH(QString, key);
    QFETCH(QString, shows);
    QTemporaryDir folder;
    Program p(withFile ? QStringList{copiedFixture(folder, u"firmware.asm"_s, u"firmware.asm"_s)} : QStringList{});
    QVERIFY2(p.started(), "the main window did not appear");
    if (withFile)
        QVERIFY2(!windowTitled(u"firmware.asm – Zeichensatz – Rasterling"_s).isEmpty(), "no character set window");
    if (edited) {
        p.click(p.lamp(1, 3));
        QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(1, 3)) & 0xffffff, kRed, 10000);
    }
    p.keys(p.mainWindow(), {key});
    QVERIFY2(!windowTitled(shows, 10).isEmpty(), qPrintable(key + u" in the main window showed no "_s + shows));
}

void TestRealWindowSets::saveKeyInTheMainWindowSavesTheSet()
{
    QTemporaryDir folder;
    const QString path = copiedFixture(folder, u"firmware.asm"_s, u"firmware.asm"_s);
    const QByteArray before = fileBytes(path);
    Program p({path});
    QVERIFY2(p.started(), "the main window did not appear");
    QVERIFY2(!windowTitled(u"firmware.asm – Zeichensatz – Rasterling"_s).isEmpty(), "no character set window");
    p.click(p.lamp(1, 3));
    QTRY_COMPARE_WITH_TIMEOUT(p.shown().pixel(p.lamp(1, 3)) & 0xffffff, kRed, 10000);
    p.keys(p.mainWindow(), {u"ctrl+s"_s});
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(path) != before, 10000);
    // "!" with lamp (1, 3) lit: its first row code 0FFH less 4.
    QCOMPARE(fileBytes(path).split('\n').at(4), QByteArray("CHARS:\tDEFB\t0FBH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH\t; 33 !"));
}

QTEST_MAIN(TestRealWindowSets)
#include "tst_realwindow_sets.moc"
