// SPDX-License-Identifier: MIT
// The texts the information dialog makes of the system's facts: the version
// of a program file in the program's folder, and memory figures.
#include "info/Info_Unit.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString inProgramFolder(const QString &name) { return QCoreApplication::applicationDirPath() + u'/' + name; }

// Writes a damaged copy of the fixture with the block into the program folder.
void writeCopy(const QString &name, const std::function<void(QByteArray &)> &damage)
{
    QFile fixture(inProgramFolder(u"versionfixture"_s));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    damage(bytes);
    QFile copy(inProgramFolder(name));
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(bytes);
}

// Where the version note's descriptor begins in the fixture.
qsizetype noteDescriptorOffset(const QByteArray &bytes)
{
    const QByteArray owner("Rasterling\0\0", 12);
    const qsizetype at = bytes.indexOf(owner);
    return at < 0 ? -1 : at + owner.size();
}

// Root reads every file whatever its permissions say. While it lives, this
// gives up the two capabilities that allow that, from the thread's effective
// set only, so the permissions apply; it takes them back when it goes.
class PermissionsApply
{
public:
    PermissionsApply() { m_changed = setOverride(false); }
    ~PermissionsApply()
    {
        if (m_changed)
            setOverride(true);
    }
    Q_DISABLE_COPY_MOVE(PermissionsApply)

private:
    static bool setOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        std::array<__user_cap_data_struct, 2> data{};
        if (syscall(SYS_capget, &header, data.data()) != 0)
            return false;
        constexpr std::uint32_t overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        if (!on && !(data[0].effective & overrides))
            return false;
        data[0].effective = on ? data[0].effective | (data[0].permitted & overrides) : data[0].effective & ~overrides;
        return syscall(SYS_capset, &header, data.data()) == 0;
    }

    bool m_changed = false;
};

} // namespace

class TestInfoTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fileVersionText_data();
    void fileVersionText();
    void memoryFigure_data();
    void memoryFigure();

private:
    std::optional<PermissionsApply> m_permissionsApply;
    QTemporaryDir m_elsewhere;
    QString m_startFolder;
    QStringList m_copies;
};

void TestInfoTexts::initTestCase()
{
    // Everything is looked up in the program's folder, not the working folder.
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_elsewhere.path()));
    QFile note(inProgramFolder(u"notes.txt"_s));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("not a program file\n");
    m_copies << u"notes.txt"_s;

    writeCopy(u"truncated-in-note"_s, [](QByteArray &bytes) { bytes.truncate(noteDescriptorOffset(bytes) + 20); });
    writeCopy(u"bad-signature"_s, [](QByteArray &bytes) { bytes[noteDescriptorOffset(bytes)] = '\0'; });
    writeCopy(u"header-only"_s, [](QByteArray &bytes) { bytes.truncate(64); });
    m_copies << u"truncated-in-note"_s << u"bad-signature"_s << u"header-only"_s;

    writeCopy(u"unreadable"_s, [](QByteArray &) {});
    m_copies << u"unreadable"_s;
    QVERIFY(QFile::setPermissions(inProgramFolder(u"unreadable"_s), QFileDevice::Permissions()));
    m_permissionsApply.emplace();
    QVERIFY2(!QFile(inProgramFolder(u"unreadable"_s)).open(QIODevice::ReadOnly), "the file without permissions reads");
}

void TestInfoTexts::cleanupTestCase()
{
    m_permissionsApply.reset();
    for (const QString &copy : m_copies)
        QFile::remove(inProgramFolder(copy));
    QDir::setCurrent(m_startFolder);
}

void TestInfoTexts::fileVersionText_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("text");
    QTest::newRow("the program file itself") << QString() << u"1.0.7.7"_s;
    QTest::newRow("a block of 10.2.0.300") << u"versionfixture"_s << u"10.2.0.300"_s;
    QTest::newRow("a program file without block") << u"plainfixture"_s << QString();
    QTest::newRow("not a program file") << u"notes.txt"_s << QString();
    QTest::newRow("no such file") << u"missing-file"_s << u"n.a."_s;
    QTest::newRow("a folder") << u"xdg-runtime"_s << u"n.a."_s;
    // Regression: a program file that may not be read gave an empty version.
    QTest::newRow("no permission to read") << u"unreadable"_s << u"n.a."_s;
    QTest::newRow("cut off inside the block") << u"truncated-in-note"_s << QString();
    QTest::newRow("block without its signature") << u"bad-signature"_s << QString();
    QTest::newRow("only the file header") << u"header-only"_s << QString();
}

void TestInfoTexts::fileVersionText()
{
    QFETCH(QString, fileName);
    QFETCH(QString, text);
    QCOMPARE(GetFileVersionText(fileName), text);
}

void TestInfoTexts::memoryFigure_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("text");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("64 MB") << german << 66506752ull << u"64.948 KB"_s;
    QTest::newRow("half a kilobyte rounds up") << german << 512ull << u"1 KB"_s;
    QTest::newRow("zero") << german << 0ull << u"0 KB"_s;
    QTest::newRow("just under one and a half") << german << 1535ull << u"1 KB"_s;
    QTest::newRow("one and a half rounds up") << german << 1536ull << u"2 KB"_s;
    QTest::newRow("three digits, no separator") << german << 1022976ull << u"999 KB"_s;
    QTest::newRow("largest 32-bit count") << german << 4294967295ull << u"4.194.304 KB"_s;
    QTest::newRow("24 GiB, past 32 bits") << german << 25769803776ull << u"25.165.824 KB"_s;
    // What a saturated meminfo figure shows: 2^64 - 1 bytes, rounded to whole kilobytes.
    QTest::newRow("largest 64-bit count") << german << 18446744073709551615ull << u"18.014.398.509.481.984 KB"_s;
    QTest::newRow("English separator") << english << 67108864ull << u"65,536 KB"_s;
}

void TestInfoTexts::memoryFigure()
{
    QFETCH(QLocale, locale);
    QFETCH(qulonglong, bytes);
    QFETCH(QString, text);
    QCOMPARE(::memoryFigure(bytes, locale), text);
}

QTEST_MAIN(TestInfoTexts)
#include "tst_infotexts.moc"
