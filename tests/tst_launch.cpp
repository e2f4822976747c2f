// SPDX-License-Identifier: MIT
// The dialog's link buttons hand their targets to the desktop. Run twice by
// CTest, each time in a desktop configuration of its own: once with a handler
// registered for web and mail addresses, once with none.
#include "info/Info_Design.h"
#include "FakeFacts.h"
#include "LoadedLibrary.h"
#include "info/Info_Unit.h"
#include "toolkit/TSpeedButton.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Makes the parent folders first, so a file under a not yet existing applications folder can be
// written; false if opening fails or fewer bytes than the content were written.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray environment(const char *name) { return qgetenv(name); }

// The library name given to isLoaded: absent before any link is clicked, loaded after one.
constexpr const char *kGio = "libgio-2.0.so";

} // namespace

class TestLaunch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gioWaitsForTheFirstLink();
    void linkButtons_data();
    void linkButtons();
    void systemInformationWithoutTool();

private:
    // Set from the environment in initTestCase; chooses which outcome linkButtons expects.
    bool m_registered = false;
    // linkButtons compares this file's text with the clicked target plus a newline.
    QString m_log;
};

void TestLaunch::initTestCase()
{
    m_registered = environment("RASTERLING_LAUNCH_HANDLER") == "registered";
    m_log = QString::fromLocal8Bit(environment("RASTERLING_HANDLER_LOG"));
    const QString dataHome = QString::fromLocal8Bit(environment("XDG_DATA_HOME"));
    const QString configHome = QString::fromLocal8Bit(environment("XDG_CONFIG_HOME"));
    // Without all three variables the desktop configuration cannot be placed, so the test stops
    // here.
    QVERIFY2(!m_log.isEmpty() && !dataHome.isEmpty() && !configHome.isEmpty(), "run me through CTest");
    // Clears the log's folder, so a log left by an earlier run cannot satisfy a check.
    QDir(QFileInfo(m_log).absolutePath()).removeRecursively();
    QVERIFY(QDir().mkpath(dataHome) && QDir().mkpath(configHome));
    // With no handler, neither a desktop entry nor an association is written, so links find no
    // program.
    if (!m_registered)
        return;

    const QByteArray handler = environment("RASTERLING_HANDLER_PROGRAM");
    // The entry runs the handler program with the address as its argument (%u) and declares the
    // http, https and mailto schemes.
    QVERIFY(writeFile(dataHome + u"/applications/rasterling-test-handler.desktop"_s,
                      "[Desktop Entry]\nType=Application\nName=Test handler\nExec=" + handler
                          + " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;"
                            "x-scheme-handler/mailto;\n"));
    // Makes that entry the default for the same three schemes.
    QVERIFY(writeFile(configHome + u"/mimeapps.list"_s,
                      "[Default Applications]\nx-scheme-handler/http=rasterling-test-handler.desktop\n"
                      "x-scheme-handler/https=rasterling-test-handler.desktop\n"
                      "x-scheme-handler/mailto=rasterling-test-handler.desktop\n"));
}

// Regression: GIO and the libraries it brings are not loaded at start, nor by
// showing the dialog, only when a link is opened.
void TestLaunch::gioWaitsForTheFirstLink()
{
    QVERIFY(!isLoaded(kGio));
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!isLoaded(kGio));
}

void TestLaunch::linkButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::newRow("homepage") << u"sbtnHomepage"_s << InfoDesign::kHomepage.toString();
    QTest::newRow("e-mail") << u"sbtnEMail"_s << u"mailto:"_s + InfoDesign::kEMail;
    QTest::newRow("magazine") << u"sbtnFerolt"_s << InfoDesign::kMagazine.toString();
}

void TestLaunch::linkButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, target);
    // Removed before each row, so the previous row's log cannot match this target.
    QFile::remove(m_log);
    QList<QString> boxes;
    // Collects message box texts instead of showing boxes; the list is reset per row.
    setMessageBox([&boxes](const QString &text, const QString &) { boxes.append(text); });
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Focus starts on BitBtnSys, so the final check shows that the click moves it to BitBtnOK.
    dialog.findChild<QPushButton *>(u"BitBtnSys"_s)->setFocus();

    auto *link = dialog.findChild<TSpeedButton *>(button);
    // A hidden button lies on the other page; index 1 brings it into view.
    if (!link->isVisible())
        dialog.findChild<QTabWidget *>(u"PageControl2"_s)->setCurrentIndex(1);
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QVERIFY(isLoaded(kGio));

    if (m_registered) {
        QVERIFY(boxes.isEmpty());
        const auto launched = [this] {
            QFile log(m_log);
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        };
        // Polls, because the handler runs as a separate program and writes its log some time after
        // the click.
        QTRY_COMPARE(launched(), target + u'\n');
    } else {
        // No program is associated: the box with the empty text of code 31.
        QCOMPARE(boxes, QList<QString>{QString()});
        QVERIFY(!QFile::exists(m_log));
    }
    QCOMPARE(dialog.focusWidget()->objectName(), u"BitBtnOK"_s);
    // The hook captures a local list by reference; clearing it keeps later calls away from that
    // list.
    setMessageBox(nullptr);
}

void TestLaunch::systemInformationWithoutTool()
{
    const QByteArray path = environment("PATH");
    // PATH holds only the log's folder, where no program for the system information is expected.
    qputenv("PATH", QFileInfo(m_log).absolutePath().toLocal8Bit());
    int boxes = 0;
    setMessageBox([&boxes](const QString &, const QString &) { ++boxes; });
    FakeFacts facts;
    TfrmInfo dialog(&facts);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *system = dialog.findChild<QPushButton *>(u"BitBtnSys"_s);
    system->setFocus();
    system->click();
    // A missing tool shows no box, and focus stays on the button.
    QCOMPARE(boxes, 0);
    QCOMPARE(dialog.focusWidget(), system);
    // Restores PATH for any later test in this process.
    qputenv("PATH", path);
    setMessageBox(nullptr);
}

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
