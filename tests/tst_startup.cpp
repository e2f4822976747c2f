// SPDX-License-Identifier: MIT
// The program started where there is no display to show on: one German line
// on standard error and status 1, instead of Qt's abort.
#include "toolkit/TApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A display number no X server serves: neither its socket nor its lock file is there.
QString displayOfNoServer()
{
    for (int number = 90;; ++number) {
        const QString n = QString::number(number);
        if (!QFileInfo::exists(u"/tmp/.X11-unix/X"_s + n) && !QFileInfo::exists(u"/tmp/.X"_s + n + u"-lock"_s))
            return u":%1"_s.arg(number);
    }
}

// Sets an environment variable for the lifetime of the object, or removes it
// for a null value, and puts the old value back afterwards.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    Q_DISABLE_COPY_MOVE(ScopedVariable)

private:
    const char *m_name;
    QByteArray m_old;
    bool m_wasSet;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void withoutADisplay_data();
    void withoutADisplay();
    void namedPlatformsAreLeftToQt_data();
    void namedPlatformsAreLeftToQt();
};

void TestStartup::withoutADisplay_data()
{
    QTest::addColumn<QString>("display");   // null: DISPLAY not set
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    const QString notSet = u"rasterling: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt).\n"_s;
    const QString nowhere = displayOfNoServer();
    const QString noServer =
        u"rasterling: Keine grafische Anzeige gefunden (keine Verbindung zur Anzeige %1).\n"_s.arg(nowhere);
    // Regression: Qt aborted (status 134, "Reinstalling the application may fix this problem").
    QTest::newRow("DISPLAY not set") << QString() << QStringList() << notSet;
    QTest::newRow("DISPLAY pointing at no server") << nowhere << QStringList() << noServer;
    QTest::newRow("DISPLAY empty") << u""_s << QStringList() << notSet;
    QTest::newRow("-display pointing at no server") << QString() << QStringList{u"-display"_s, nowhere} << noServer;
}

void TestStartup::withoutADisplay()
{
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QTemporaryDir folder;   // where a core file would land
    QVERIFY(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    if (!display.isNull())
        environment.insert(u"DISPLAY"_s, display);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(RASTERLING_BINARY), arguments);
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), line);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

void TestStartup::namedPlatformsAreLeftToQt_data()
{
    QTest::addColumn<QByteArray>("platformVariable");   // QT_QPA_PLATFORM; null: not set
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::newRow("QT_QPA_PLATFORM=offscreen") << QByteArray("offscreen") << QStringList() << QByteArray();
    QTest::newRow("-platform offscreen") << QByteArray() << QStringList{u"-platform"_s, u"offscreen"_s} << QByteArray();
    QTest::newRow("--platform xcb") << QByteArray() << QStringList{u"--platform"_s, u"xcb"_s} << QByteArray();
    QTest::newRow("a Wayland session") << QByteArray() << QStringList() << QByteArray("wayland-0");
}

void TestStartup::namedPlatformsAreLeftToQt()
{
    QFETCH(QByteArray, platformVariable);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, waylandDisplay);
    const ScopedVariable platform("QT_QPA_PLATFORM", platformVariable);
    const ScopedVariable wayland("WAYLAND_DISPLAY", waylandDisplay);
    const ScopedVariable display("DISPLAY", QByteArray());

    QList<QByteArray> argumentBytes{QByteArray("rasterling")};
    for (const QString &argument : arguments)
        argumentBytes << argument.toUtf8();
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QVERIFY(!reportMissingDisplay(int(argumentBytes.size()), argv.data()));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
