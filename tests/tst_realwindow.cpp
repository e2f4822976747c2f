// SPDX-License-Identifier: MIT
// The built program on a real X server, clicked with the real pointer:
// what the screen then shows.
#include "editor/Main_Design.h"
#include "toolkit/Edges.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What the program printed, or nothing when it failed.
std::optional<QString> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

int countPixels(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return count;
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

private:
    QString xdotool(const QStringList &arguments) const
    {
        return run(u"xdotool"_s, arguments).value_or(u"failed"_s);
    }
    // The visible information dialog's window id, waiting for it up to 10 s; empty when none shows.
    QString dialogWindow(bool wait) const
    {
        QStringList arguments{u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^Information$"_s};
        if (wait)
            arguments.insert(1, u"--sync"_s);
        return run(wait ? u"timeout"_s : u"xdotool"_s, wait ? QStringList{u"10"_s, u"xdotool"_s} + arguments : arguments)
            .value_or(QString());
    }

    QImage window() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, m_origin.x(), m_origin.y(), 436, 478).toImage();
    }

    QProcess m_program;
    QString m_window;
    QPoint m_origin;   // the window's client area on the screen
};

void TestRealWindow::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb"_s, "needs a real X display");
    m_program.start(QStringLiteral(RASTERLING_BINARY), {});
    QVERIFY(m_program.waitForStarted());

    const QString id = run(u"xdotool"_s, {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s,
                                          u"^Rasterling für Ferolt Juni 2001$"_s})
                           .value_or(QString());
    QVERIFY2(!id.isEmpty(), "the main window did not appear");
    m_window = id;
    QHash<QString, int> geometry;   // X=.., Y=.., WIDTH=.., HEIGHT=..
    for (const QString &line : run(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, id}).value_or(QString()).split(u'\n'))
        geometry.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
    QCOMPARE(QSize(geometry.value(u"WIDTH"_s), geometry.value(u"HEIGHT"_s)), QSize(436, 478));
    m_origin = {geometry.value(u"X"_s), geometry.value(u"Y"_s)};
    // Centred on the screen (no window manager: no frame around it).
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(m_origin, QPoint((screen.width() - 436) / 2, (screen.height() - 478) / 2));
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
}

void TestRealWindow::infoFromTheMenu()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, clickExtras);
    const QImage before = window();
    QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, m_window}) != u"failed"_s);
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

    // Esc leaves it open; Enter presses OK and closes it.
    xdotool({u"windowfocus"_s, u"--sync"_s, dialog});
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

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
