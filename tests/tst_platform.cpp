// SPDX-License-Identifier: MIT
// Our layer in place of the operating system's queries, and the texts the
// information dialog makes of them.
#include "platform/ElfNote.h"
#include "platform/MemoryStatus.h"
#include "platform/OsVersion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Fixtures sit beside the test executable, so the path is built from the application's folder and
// not from the working directory.
QString inProgramFolder(const QString &name) { return QCoreApplication::applicationDirPath() + u'/' + name; }

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void noteReaderRejectsDamagedHeaders_data();
    void noteReaderRejectsDamagedHeaders();
    void noteReaderWorkIsBoundedByTheFileSize_data();
    void noteReaderWorkIsBoundedByTheFileSize();

    void osDescription_data();
    void osDescription();
    void kernelRelease_data();
    void kernelRelease();
    void distributionName_data();
    void distributionName();
    void thisSystem();

    void meminfo_data();
    void meminfo();
    void emptyMeminfoCountsAsUnreadable();
};

void TestPlatform::noteReaderRejectsDamagedHeaders_data()
{
    // Each row names an ELF64 file-header field by byte offset and width: 40 is the section-table
    // offset, 58 the section-header size, 60 the section count, 0 the magic and 4 the class byte.
    QTest::addColumn<int>("field");   // offset in the ELF64 file header
    QTest::addColumn<int>("width");
    QTest::newRow("section table far beyond the file") << 40 << 8;
    QTest::newRow("section headers too small") << 58 << 2;
    QTest::newRow("more sections than the file holds") << 60 << 2;
    QTest::newRow("not ELF") << 0 << 4;
    QTest::newRow("64-bit header read as 32-bit") << 4 << 1;
}

void TestPlatform::noteReaderRejectsDamagedHeaders()
{
    QFETCH(int, field);
    QFETCH(int, width);
    QFile fixture(inProgramFolder(u"versionfixture"_s));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    // Reads that start past the end, or would run past it, are refused; because the offset is
    // checked first, size minus offset cannot wrap, even for huge offsets.
    const auto readAt = [&bytes](std::uint64_t offset, std::span<std::byte> into) {
        if (offset > std::uint64_t(bytes.size()) || into.size() > bytes.size() - offset)
            return false;
        std::memcpy(into.data(), bytes.constData() + offset, into.size());
        return true;
    };
    // The intact fixture must yield the note first, so the failure afterwards comes only from the
    // damaged field.
    QVERIFY(ElfNote::find(bytes.size(), readAt, "Rasterling", 0x56455253));

    // Every byte of the field set, which makes offsets huge and counts large.
    std::memset(bytes.data() + field, field == 4 ? 1 : 0xff, width);
    QVERIFY(!ElfNote::find(bytes.size(), readAt, "Rasterling", 0x56455253));
}

void TestPlatform::noteReaderWorkIsBoundedByTheFileSize_data()
{
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("step");   // how many bytes later each section starts than the one before
    // With step 0 every section covers the same 64 KB; with step 4, section i starts 4 * i bytes
    // later and is that much shorter, so every section ends where the section table begins.
    QTest::newRow("1000 sections on the same zeros") << 1000 << 0;
    QTest::newRow("1000 sections, each 4 bytes later") << 1000 << 4;
}

// Regression: many note sections over the same bytes made the reader walk them
// again for each section (1,000 x 1 MB took 20 s).
void TestPlatform::noteReaderWorkIsBoundedByTheFileSize()
{
    QFETCH(int, sections);
    QFETCH(int, step);
    // Sizes in bytes; ELF64 file headers and section headers are both 64 bytes long.
    constexpr int kHeaderSize = 64, kSectionHeaderSize = 64, kZeros = 64 * 1024;
    // Writes the value low byte first across width bytes; for example, 0x1234 at width 2 becomes
    // the bytes 34 12.
    const auto put = [](QByteArray &bytes, qsizetype at, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };
    // An ELF64 header, 64 KB of zeros (empty notes to a reader), then the
    // section table: every entry a note section over the zeros.
    const qsizetype tableOffset = kHeaderSize + kZeros;
    // The file is 64 + 65536 + 1000 * 64 = 129600 bytes for 1000 sections, all zero until filled
    // in.
    QByteArray file(tableOffset + qsizetype(sections) * kSectionHeaderSize, '\0');
    // The magic, then class 2 (64-bit) and data encoding 1 (little-endian), which matches put's
    // byte order.
    file.replace(0, 6, QByteArray("\x7f" "ELF\x02\x01"));
    put(file, 40, tableOffset, 8);
    put(file, 58, kSectionHeaderSize, 2);
    // The count goes into a two-byte field, which 1000 fits.
    put(file, 60, sections, 2);
    for (int i = 0; i < sections; ++i) {
        const qsizetype entry = tableOffset + qsizetype(i) * kSectionHeaderSize;
        // Offset 4 of an ELF64 section header is sh_type, and 7 is SHT_NOTE.
        put(file, entry + 4, 7, 4);   // a note section
        // Offset 24 is sh_offset and offset 32 is sh_size, both eight bytes wide.
        put(file, entry + 24, kHeaderSize + i * step, 8);
        put(file, entry + 32, kZeros - i * step, 8);
    }

    // Counts every byte the reader requests, to bound its total work.
    std::uint64_t bytesRead = 0;
    const auto readAt = [&](std::uint64_t offset, std::span<std::byte> into) {
        if (offset > std::uint64_t(file.size()) || into.size() > file.size() - offset)
            return false;
        std::memcpy(into.data(), file.constData() + offset, into.size());
        bytesRead += into.size();
        return true;
    };
    // The zero bytes hold no note of the wanted name and type, so nothing is found; what matters
    // here is how much had to be read to get there.
    QVERIFY(!ElfNote::find(file.size(), readAt, "Rasterling", 0x56455253));
    // The headers once, the notes' bytes at most once more.
    QVERIFY2(bytesRead <= 2 * std::uint64_t(file.size()),
             qPrintable(u"%1 bytes read of a file of %2"_s.arg(bytesRead).arg(file.size())));
}

void TestPlatform::osDescription_data()
{
    QTest::addColumn<uint>("platform");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<uint>("build");
    QTest::addColumn<QString>("servicePack");
    QTest::addColumn<QString>("text");
    // Each row gives the platform id, major, minor and build numbers, the service-pack string, and
    // the whole expected text, with the row names telling which system each id stands for.
    QTest::newRow("Win32s") << 0u << 3u << 10u << 0u << QString() << u"Win32s unter Windows 3.x 3."_s;
    QTest::newRow("Windows 95, no service pack") << 1u << 4u << 0u << 950u << QString() << u"Windows 95   4.00"_s;
    QTest::newRow("Windows 95 OSR2") << 1u << 4u << 0u << 1111u << u"B"_s << u"Windows 95 B  4.00"_s;
    QTest::newRow("Windows 98") << 1u << 4u << 10u << 1998u << u"A"_s << u"Windows 98  4.10"_s;
    QTest::newRow("Windows ME") << 1u << 4u << 90u << 3000u << QString() << u"Windows ME  4.90"_s;
    // A combination with no known name comes out as a space, the major number and a dot, as in the
    // major-6 and unknown-platform rows.
    QTest::newRow("unknown Windows 9x") << 1u << 4u << 20u << 0u << QString() << u" 4."_s;
    // For the NT rows the build follows "Build:" and the service pack sits in brackets, which stay
    // even when it is empty; the 9x rows instead put the letter after the name and show the minor
    // with two digits.
    QTest::newRow("NT 4.0") << 2u << 4u << 0u << 1381u << QString() << u"Windows NT 4.0  Build: 1381 ()"_s;
    QTest::newRow("NT 4.0 SP6") << 2u << 4u << 0u << 1381u << u"Service Pack 6"_s
                                << u"Windows NT 4.0  Build: 1381 (Service Pack 6)"_s;
    QTest::newRow("Windows 2000") << 2u << 5u << 0u << 2195u << QString() << u"Windows 2000 5.0  Build: 2195 ()"_s;
    QTest::newRow("Windows XP is named 2000") << 2u << 5u << 1u << 2600u << QString()
                                              << u"Windows 2000 5.1  Build: 2600 ()"_s;
    QTest::newRow("NT family, major 6") << 2u << 6u << 1u << 7601u << u"Service Pack 1"_s << u" 6."_s;
    // The largest 32-bit build number, 4294967295, must print in full.
    QTest::newRow("largest build") << 2u << 4u << 0u << 4294967295u << QString()
                                   << u"Windows NT 4.0  Build: 4294967295 ()"_s;
    QTest::newRow("unknown platform") << 7u << 9u << 9u << 9u << u"x"_s << u" 9."_s;
    // Linux rows put the distribution name where the service pack goes, in brackets after the
    // build.
    QTest::newRow("Linux") << uint(kPlatformLinux) << 6u << 18u << 44u << u"Debian GNU/Linux 12"_s
                           << u"Linux 6.18  Build: 44 (Debian GNU/Linux 12)"_s;
    // Regression: without os-release no empty brackets close the line.
    QTest::newRow("Linux without a distribution's name") << uint(kPlatformLinux) << 6u << 18u << 44u << QString()
                                                         << u"Linux 6.18  Build: 44"_s;
}

void TestPlatform::osDescription()
{
    QFETCH(uint, platform);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(uint, build);
    QFETCH(QString, servicePack);
    QFETCH(QString, text);
    // The leading :: picks the free function osDescription rather than this slot of the same name.
    QCOMPARE(::osDescription({platform, major, minor, build, servicePack}), text);
}

void TestPlatform::kernelRelease_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<uint>("patch");
    // Only the leading dotted numbers count: a missing part becomes 0, the "-18" after the patch
    // is ignored, and a text with no leading number gives 0.0.0.
    QTest::newRow("Debian") << u"6.1.0-18-amd64"_s << 6u << 1u << 0u;
    QTest::newRow("upstream") << u"6.8.12"_s << 6u << 8u << 12u;
    QTest::newRow("two parts") << u"5.4-rc1"_s << 5u << 4u << 0u;
    QTest::newRow("nonsense") << u"unknown"_s << 0u << 0u << 0u;
}

void TestPlatform::kernelRelease()
{
    QFETCH(QString, release);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(uint, patch);
    const OsVersionInfo info = versionFromKernelRelease(release);
    // The platform is Linux even when the release could not be parsed.
    QCOMPARE(info.platformId, kPlatformLinux);
    QCOMPARE(info.majorVersion, major);
    QCOMPARE(info.minorVersion, minor);
    QCOMPARE(info.buildNumber, patch);
}

void TestPlatform::distributionName_data()
{
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<QString>("name");
    // Regression: the short name, not PRETTY_NAME, whose code name ran past the dialog's panel.
    QTest::newRow("Debian 12") << u"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                                  "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\nID=debian\n"_s
                               << u"Debian GNU/Linux 12"_s;
    // Single quotes are stripped just like double quotes.
    QTest::newRow("single quotes") << u"NAME='Arch Linux'\nPRETTY_NAME='Arch Linux'"_s << u"Arch Linux"_s;
    // NAME and VERSION_ID are joined by a space, and unquoted values are taken as they stand.
    QTest::newRow("unquoted") << u"ID=x\nNAME=Plain\nVERSION_ID=1.5\n"_s << u"Plain 1.5"_s;
    // Without VERSION_ID the name stands alone, and PRETTY_NAME is still not used.
    QTest::newRow("a rolling release without VERSION_ID") << u"NAME=Rolling\nPRETTY_NAME=\"Rolling (today)\"\n"_s
                                                           << u"Rolling"_s;
    // PRETTY_NAME is used whole only when NAME is missing.
    QTest::newRow("PRETTY_NAME only") << u"PRETTY_NAME=\"Only Pretty 3\"\nVERSION_ID=3\n"_s << u"Only Pretty 3"_s;
    // Keys must match NAME exactly, so NAMES and a bare NAME line without "=" are passed over.
    QTest::newRow("a key that only begins with NAME") << u"NAMES=x\nNAME\nNAME=Real\n"_s << u"Real"_s;
    // When no name is found the result is a null QString, which is the input the osDescription row
    // without a distribution uses.
    QTest::newRow("missing") << u"ID=x\n"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestPlatform::distributionName()
{
    QFETCH(QString, osRelease);
    QFETCH(QString, name);
    QCOMPARE(distributionNameFromOsRelease(osRelease), name);
}

void TestPlatform::thisSystem()
{
    // This reads the running machine, so only properties that hold on any Linux system are
    // checked.
    const OsVersionInfo info = GetVersionEx();
    QCOMPARE(info.platformId, kPlatformLinux);
    QVERIFY(info.majorVersion >= 2);
    // The live description must follow the same "Linux major." format as the fixed rows.
    QVERIFY(::osDescription(info).startsWith(u"Linux "_s + QString::number(info.majorVersion) + u'.'));

    const MemoryStatus memory = GlobalMemoryStatus();
    QVERIFY(memory.totalPhys > 0);
    // Available amounts must not exceed their totals; with no swap, both swap figures being 0
    // still passes.
    QVERIFY(memory.availPhys <= memory.totalPhys);
    QVERIFY(memory.availPageFile <= memory.totalPageFile);
}

void TestPlatform::meminfo_data()
{
    QTest::addColumn<QString>("meminfo");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<qulonglong>("totalPhys");
    QTest::addColumn<qulonglong>("availPhys");
    QTest::addColumn<qulonglong>("totalPageFile");
    QTest::addColumn<qulonglong>("availPageFile");
    // The 64-bit maximum, expected wherever a figure saturates.
    constexpr qulonglong most = std::numeric_limits<std::uint64_t>::max();
    // Figures in kB are multiplied by 1024; availPhys comes from MemAvailable, not MemFree, and
    // SwapTotal and SwapFree give the page-file pair.
    QTest::newRow("24 GiB with swap") << u"MemTotal:       25165824 kB\nMemFree:  100 kB\nMemAvailable:   20000000 kB\n"
                                         "SwapTotal:       1048576 kB\nSwapFree:         524288 kB\n"_s
                                      << true << 25165824ull * 1024 << 20000000ull * 1024 << 1048576ull * 1024
                                      << 524288ull * 1024;
    QTest::newRow("no swap") << u"MemTotal: 1024 kB\nMemAvailable: 512 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n"_s
                             << true << 1048576ull << 524288ull << 0ull << 0ull;
    // Regression: an empty meminfo is unreadable, not a machine of 0 KB.
    QTest::newRow("empty") << QString() << false << 0ull << 0ull << 0ull << 0ull;
    // Without a MemTotal line the status is unreadable as a whole, even when other lines are
    // present.
    QTest::newRow("no MemTotal") << u"MemFree: 100 kB\nSwapTotal: 8 kB\n"_s << false << 0ull << 0ull << 0ull << 0ull;
    // A MemTotal line without a number is treated like a missing one.
    QTest::newRow("MemTotal without a figure") << u"MemTotal: kB\n"_s << false << 0ull << 0ull << 0ull << 0ull;
    // 18014398509481983 is 2^54 - 1, and times 1024 it is 2^64 - 1024, the largest kB figure that
    // fits; the lines that are absent read as 0.
    QTest::newRow("largest figure that fits") << u"MemTotal: 18014398509481983 kB\n"_s << true
                                              << 18014398509481983ull * 1024 << 0ull << 0ull << 0ull;
    // Regression: a figure too large for 64 bits of bytes saturates; wrapped, 2^54 + 1 kB read as 1 KB.
    QTest::newRow("one kB too many saturates") << u"MemTotal: 18014398509481985 kB\nSwapFree: 18014398509481984 kB\n"_s
                                               << true << most << 0ull << 0ull << most;
    // Even a figure that is past 64 bits before the multiplication saturates instead of failing
    // the parse, just like 2^54 and 2^54 + 1 kB in the row before, whose byte counts would reach
    // 2^64.
    QTest::newRow("past 64 bits already in kB") << u"MemTotal: 99999999999999999999999 kB\n"_s << true << most << 0ull
                                                << 0ull << 0ull;
}

void TestPlatform::meminfo()
{
    QFETCH(QString, meminfo);
    QFETCH(bool, readable);
    const std::optional<MemoryStatus> status = memoryStatusFromMeminfo(meminfo);
    // The readable flag decides whether any value comes back; the four figures are fetched and
    // compared only when one does.
    QCOMPARE(status.has_value(), readable);
    if (!status)
        return;
    QFETCH(qulonglong, totalPhys);
    QFETCH(qulonglong, availPhys);
    QFETCH(qulonglong, totalPageFile);
    QFETCH(qulonglong, availPageFile);
    QCOMPARE(status->totalPhys, totalPhys);
    QCOMPARE(status->availPhys, availPhys);
    QCOMPARE(status->totalPageFile, totalPageFile);
    QCOMPARE(status->availPageFile, availPageFile);
}

void TestPlatform::emptyMeminfoCountsAsUnreadable()
{
    // Regression: an empty meminfo showed "0 KB" four times; it gives what a missing one gives.
    QTemporaryDir folder;
    // The folder and its files are removed when folder goes out of scope.
    QVERIFY(folder.isValid());
    const QString empty = folder.filePath(u"meminfo"_s);
    QFile file(empty);
    // Opening for writing and closing at once leaves a zero-byte meminfo file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Whatever is reported for a path that does not exist must show some physical memory, and the
    // empty file must give the same totals.
    const MemoryStatus missing = memoryStatusFrom(folder.filePath(u"missing"_s));
    QVERIFY(missing.totalPhys > 0);
    QCOMPARE(memoryStatusFrom(empty).totalPhys, missing.totalPhys);
    QCOMPARE(memoryStatusFrom(empty).totalPageFile, missing.totalPageFile);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
