// SPDX-License-Identifier: MIT
// The command line without a window: what it hands back to start the
// window, what it exports, and its German messages and exit codes.
#include "CommandLineSupport.h"
#include "FileFaults.h"
#include "FileSupport.h"
#include "FontFixtures.h"
#include "Golden.h"
#include "WidthFixtures.h"
#include "charset/TemplateSource.h"
#include "commandline/CommandLine.h"
#include "export/BdfExport.h"
#include "export/SetExport.h"
#include "export/TextColumns.h"
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Registering ExportOptions with the meta-type system lets the data functions use it as a QTest
// column type and lets the tests take it back out with QFETCH.
Q_DECLARE_METATYPE(ExportOptions)

namespace {

// The u"" prefix makes the whole literal, with the path macro glued in, a UTF-16 literal so that
// _s applies to it. Rows name this file as %FIXTURE%, and resolved() puts this path in its place.
const QString kFixture = u"" RASTERLING_TESTS_DIR "/fixtures/firmware.asm"_s;
// What the export says on standard error about the fixture's lines that are
// no characters.
const QString kFixtureReport =
    u"„%FIXTURE%“: 7 Zeichen gelesen. 5 DEFB- und DB-Zeilen sind keine Zeichen und bleiben, wie sie sind. "
    "Nicht in der Ausgabe:\n"
    "Zeile 11: 8 Werte statt 7\nZeile 12: Ausdruck statt Zahl\nZeile 13: Zeichenkette statt Zahl\n"
    "Zeile 14: Wert 300 größer als 255\nZeile 15: Zeichenkette statt Zahl\n"_s;
// The trailing slash lets callers append a bare file name, as in kFonts + file. It also lets rows
// write %FONTS%template.bdf, or %FONTS%../empty_main.cpp for a file one folder up.
const QString kFonts = u"" RASTERLING_TESTS_DIR "/fixtures/fonts/"_s;

using Run = CommandLineRun;

// A node that is no regular file, made by the test in its own folder.
enum class Node { NullDevice, FullDevice, NamedPipe, Socket };

// The file type bits of what path names itself, or 0 when it is missing.
mode_t typeOf(const QString &path)
{
    // lstat rather than stat, so a link is reported as itself and not as its target. Masking with
    // S_IFMT keeps only the type bits, so that comparing two results ignores any change of
    // permissions.
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Reads a named pipe from another thread until its writer closes it or a
// few seconds have passed; never blocks the test for good.
class PipeReader
{
public:
    // O_NONBLOCK lets the open of a FIFO for reading return at once, before any writer exists, so
    // the constructor does not hang. m_fd is declared before m_thread, so the descriptor is set
    // before the thread starts reading it.
    explicit PipeReader(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
        , m_thread([this] { readAll(); })
    {
    }
    // Joining before close keeps the thread from polling a descriptor that is already closed.
    // After bytes() the thread is the empty one it left behind, which can still be joined.
    ~PipeReader()
    {
        m_thread.join();
        ::close(m_fd);
    }
    // The thread's lambda captures this, so copying or moving the object would leave the thread
    // reading through a dangling pointer.
    Q_DISABLE_COPY_MOVE(PipeReader)

    // Everything read once the writer is done.
    QByteArray bytes()
    {
        // The join waits until readAll has returned, either at end of data or after its time
        // limit. Only then is m_bytes complete.
        m_thread.join();
        // Joining a std::thread that is not joinable throws. The empty replacement keeps the
        // destructor's join, or a second bytes() call, valid.
        m_thread = std::thread([] {});
        return m_bytes;
    }

private:
    // A time budget of 5000 counts down in steps of 10, which is up to about 500 idle rounds or
    // five seconds. A zero read before any data has arrived only means that no writer has opened
    // the pipe yet, so the loop waits. Once bytes have been seen, a zero read means the writer
    // closed the pipe, and reading ends.
    void readAll()
    {
        bool writerSeen = false;
        for (int waited = 0; waited < 5000;) {
            pollfd wanted{m_fd, POLLIN, 0};
            // poll waits at most 10 ms for data. A timeout or an error both count as 10 ms of the
            // budget.
            if (::poll(&wanted, 1, 10) <= 0) {
                waited += 10;
                continue;
            }
            char buffer[4096];
            // A failed read, such as EAGAIN on the non-blocking descriptor, falls to the sleeping
            // branch with the early end-of-file case.
            const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
            if (count > 0) {
                writerSeen = true;
                m_bytes.append(buffer, count);
            } else if (count == 0 && writerSeen) {
                return;
            } else {
                ::usleep(10000);
                waited += 10;
            }
        }
    }

    // The file descriptor is opened read-only on the pipe and closed only by the destructor.
    int m_fd;
    QByteArray m_bytes;
    // Declared last, so it starts only after m_fd and m_bytes are built.
    std::thread m_thread;
};

// Where the program's standard output goes in the tests that run it.
enum class StandardOutput { FullDevice, FileOnFullDisk, FileOverSizeLimit };

// Past the help's first line, far below what any output here writes.
constexpr rlim_t kSmallFileLimit = 16;

// A set file of many characters: its export is larger than a pipe holds.
QByteArray largeSetFile()
{
    // Each line is 41 bytes: a tab, DEFB, a space, seven four-character values, six commas and a
    // newline. Repeated 4096 times, that makes an input of 167,936 bytes.
    const QByteArray line = "\tDEFB 0FFH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH\n";
    return line.repeated(4096);
}

// The program itself, as a user's shell starts it: with SIGPIPE as the
// system leaves it, so that a program that left it so would be ended by it.
void startProgram(QProcess &process, const QStringList &arguments, std::function<void()> inChild = {})
{
    // The modifier runs in the child after fork and before exec. An ignored signal stays ignored
    // across exec, so resetting SIGPIPE here undoes whatever the test runner set. inChild is
    // captured by value because the lambda runs later, in the child, and it runs after the reset
    // so that its own setup comes last.
    process.setChildProcessModifier([inChild] {
        std::signal(SIGPIPE, SIG_DFL);
        if (inChild)
            inChild();
    });
    // RASTERLING_BINARY is the built program's path, given to the test by the build.
    process.start(QStringLiteral(RASTERLING_BINARY), arguments);
}

// A thin wrapper, so that each test reads as run(...). runCommandLine hands back the outcome
// together with what was written to standard output and standard error.
Run run(const QStringList &arguments) { return runCommandLine(arguments); }

} // namespace

// Both enums are QTest column types in the data functions below, so both need registering.
Q_DECLARE_METATYPE(StandardOutput)
Q_DECLARE_METATYPE(Node)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs initTestCase once, before any test and before any data function. The data
    // functions that put m_template into their rows rely on it already being set.
    void initTestCase();
    void outcome_data();
    void outcome();
    void helpEndsWithALineEnd();
    void renderText_data();
    void renderText();
    void exportMatchesTheExporter_data();
    void exportMatchesTheExporter();
    void exportIntoAFile_data();
    void exportIntoAFile();
    void exportNamesTheLinesItLeftOut_data();
    void exportNamesTheLinesItLeftOut();
    void readsTables_data();
    void readsTables();
    void readsPackedGlyphs_data();
    void readsPackedGlyphs();
    void exportSaysWhoLosesTheEighthRow_data();
    void exportSaysWhoLosesTheEighthRow();
    void oddValueRefusesTheTable();
    void guessedWordsReadTheGuessedTable();
    void readsTheBranchABuildTakes();
    void readsGlyphsSpreadOverTables();
    void readsWidthsBesideTheRows_data();
    void readsWidthsBesideTheRows();
    void exportsReadBack_data();
    void exportsReadBack();
    void bdf();
    void argumentsOfMain();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void standardOutputThatCannotBeWritten_data();
    void standardOutputThatCannotBeWritten();
    void readerThatStopsEarlyIsNoFailure();
    void outputOntoAReadOnlyFile();
    void outputThatIsTheInput_data();
    void outputThatIsTheInput();
    void outputIntoANodeKeepsTheNode_data();
    void outputIntoANodeKeepsTheNode();

private:
    // Takes the list by value and returns the copy with its placeholders filled in.
    QStringList resolved(QStringList arguments) const;
    // A single folder for the whole run, removed when the test object is destroyed. Tests that
    // reuse a file name in it have to clear or truncate what an earlier row left there.
    QTemporaryDir m_folder;
    // The built-in template as a file: every line a character or a comment.
    QString m_template;
};

void TestCommandLine::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_template = m_folder.filePath(u"vorlage.asm"_s);
    QFile file(m_template);
    // The check only asks that some bytes were written, not that all of them were.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(templateSourceBytes()) > 0);
}

// Replaces the placeholders in every argument. It is also applied to expected messages, so that
// they name exactly the paths that were passed. For example, %DIR%/fehlt.asm becomes the temporary
// folder's path followed by /fehlt.asm.
QStringList TestCommandLine::resolved(QStringList arguments) const
{
    for (QString &argument : arguments) {
        argument.replace(u"%FIXTURE%"_s, kFixture);
        argument.replace(u"%TEMPLATE%"_s, m_template);
        argument.replace(u"%DIR%"_s, m_folder.path());
        argument.replace(u"%FONTS%"_s, kFonts);
    }
    return arguments;
}

void TestCommandLine::outcome_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A value of -1 stands for no exit code: outcome() then expects the window to start.
    QTest::addColumn<int>("exitCode");       // -1: the window starts
    QTest::addColumn<QString>("fileToOpen");
    QTest::addColumn<QString>("out");        // a part of what is printed
    QTest::addColumn<QString>("err");        // the whole message; empty: none

    // Every usage error, exit code 2, ends with this line. The message carries no newline of its
    // own, and this text starts with one. File errors, exit code 1, end with a plain newline
    // instead.
    const QString help = u"\nHilfe: rasterling --help\n"_s;
    QTest::newRow("nothing: the window with a new set") << QStringList() << -1 << QString() << QString() << QString();
    QTest::newRow("a file: the window with it") << QStringList{u"zeichen.asm"_s} << -1 << u"zeichen.asm"_s << QString()
                                                << QString();
    // -platform takes offscreen as its value, so zeichen.asm is still the only file, and -reverse
    // does not count as an unknown option.
    QTest::newRow("the toolkit's own options are left to it")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"-reverse"_s, u"zeichen.asm"_s} << -1 << u"zeichen.asm"_s
        << QString() << QString();
    QTest::newRow("two files") << QStringList{u"a.asm"_s, u"b.asm"_s} << 2 << QString() << QString()
                               << u"Es kann nur eine Datei geöffnet werden."_s + help;
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << QString() << u"Aufruf: rasterling [DATEI]\n"_s
                            << QString();
    // The out column is matched as a substring, so each -h row checks for just one option's line
    // in the help.
    QTest::newRow("-h names every option") << QStringList{u"-h"_s} << 0 << QString() << u"  --name NAME "_s << QString();
    QTest::newRow("-h names the code range") << QStringList{u"-h"_s} << 0 << QString() << u"  --codes VON-BIS "_s
                                             << QString();
    QTest::newRow("-h names the forms of proportional fonts")
        << QStringList{u"-h"_s} << 0 << QString() << u"packed (Bits dicht gepackt"_s << QString();
    QTest::newRow("-h names the characters") << QStringList{u"-h"_s} << 0 << QString() << u"  --chars ZEICHEN "_s
                                             << QString();
    QTest::newRow("-h names the text rendered") << QStringList{u"-h"_s} << 0 << QString() << u"  --render TEXT "_s
                                                << QString();
    QTest::newRow("-h names the gap") << QStringList{u"-h"_s} << 0 << QString() << u"  --gap N "_s << QString();
    QTest::newRow("-h names the proportional forms")
        << QStringList{u"-h"_s} << 0 << QString() << u"  --width-table "_s << QString();
    QTest::newRow("-h names the width of empty characters")
        << QStringList{u"-h"_s} << 0 << QString() << u"  --empty-width N "_s << QString();
    // The same message comes for any two of the three layouts, whichever pair is given.
    QTest::newRow("records and columns")
        << QStringList{u"--export"_s, u"asm"_s, u"--columns"_s, u"--records"_s, u"%FIXTURE%"_s} << 2 << QString()
        << QString() << u"„--columns“, „--records“ und „--width-table“ schließen einander aus."_s + help;
    QTest::newRow("records and a width table")
        << QStringList{u"--export"_s, u"c"_s, u"--records"_s, u"--width-table"_s, u"%FIXTURE%"_s} << 2 << QString()
        << QString() << u"„--columns“, „--records“ und „--width-table“ schließen einander aus."_s + help;
    QTest::newRow("records for the LCD's RAM")
        << QStringList{u"--export"_s, u"hd44780"_s, u"--records"_s, u"%FIXTURE%"_s} << 2 << QString() << QString()
        << u"„--records“ gilt nicht für hd44780."_s + help;
    QTest::newRow("a width table in BDF")
        << QStringList{u"--export"_s, u"bdf"_s, u"--width-table"_s, u"%FIXTURE%"_s} << 2 << QString() << QString()
        << u"„--width-table“ gilt nicht für bdf."_s + help;
    QTest::newRow("records keep their own polarity")
        << QStringList{u"--export"_s, u"asm"_s, u"--records"_s, u"--active-high"_s, u"%FIXTURE%"_s} << 2 << QString()
        << QString() << u"„--active-high“ gilt nicht für --records."_s + help;
    QTest::newRow("a width table keeps its own bit order")
        << QStringList{u"--export"_s, u"c"_s, u"--width-table"_s, u"--lsb-top"_s, u"%FIXTURE%"_s} << 2 << QString()
        << QString() << u"„--lsb-top“ gilt nur mit --columns."_s + help;
    QTest::newRow("widths beside records")
        << QStringList{u"--export"_s, u"c"_s, u"--records"_s, u"--widths"_s, u"%FIXTURE%"_s} << 2 << QString()
        << QString() << u"„--widths“ gilt nur für Zeilen und --columns."_s + help;
    QTest::newRow("widths for the LCD's RAM")
        << QStringList{u"--export"_s, u"hd44780"_s, u"--widths"_s, u"%FIXTURE%"_s} << 2 << QString() << QString()
        << u"„--widths“ gilt nicht für hd44780."_s + help;
    QTest::newRow("the width of empty characters without widths")
        << QStringList{u"--export"_s, u"c"_s, u"--empty-width"_s, u"2"_s, u"%FIXTURE%"_s} << 2 << QString() << QString()
        << u"„--empty-width“ gilt nur mit --records, --width-table oder --widths."_s + help;
    // The range in the message is 0 to 5, so 6 is refused.
    QTest::newRow("an empty character wider than any")
        << QStringList{u"--export"_s, u"asm"_s, u"--records"_s, u"--empty-width"_s, u"6"_s, u"%FIXTURE%"_s} << 2
        << QString() << QString() << u"„--empty-width“ braucht eine Breite von 0 bis 5, nicht „6“."_s + help;
    // A value that is no number gets the same message, quoting the text exactly as it was given.
    QTest::newRow("an empty character's width in words")
        << QStringList{u"--export"_s, u"c"_s, u"--widths"_s, u"--empty-width=drei"_s, u"%FIXTURE%"_s} << 2 << QString()
        << QString() << u"„--empty-width“ braucht eine Breite von 0 bis 5, nicht „drei“."_s + help;
    // B comes before A here, so the codes fall. A records layout only records a first and a last
    // code, so it needs codes that rise one by one.
    QTest::newRow("records of characters out of order")
        << QStringList{u"--export"_s, u"asm"_s, u"--records"_s, u"--chars"_s, u"BA"_s, u"%TEMPLATE%"_s} << 2 << QString()
        << QString()
        << u"Diese Anordnung nennt nur den ersten und den letzten Code: die Zeichen müssen fortlaufende Codes haben."_s
            + help;
    // The template set holds codes 32 to 127, so a range of 200 to 210 lies wholly outside it.
    QTest::newRow("codes outside the set")
        << QStringList{u"--export"_s, u"asm"_s, u"--codes"_s, u"200-210"_s, u"%TEMPLATE%"_s} << 2 << QString()
        << QString() << u"Der Zeichensatz hat die Codes 32 bis 127."_s + help;
    QTest::newRow("no code range")
        << QStringList{u"--export"_s, u"c"_s, u"--codes"_s, u"A-Z"_s, u"%TEMPLATE%"_s} << 2 << QString() << QString()
        << u"„A-Z“ ist kein Codebereich (etwa 65-90)."_s + help;
    // Only the first missing character is named, here Ä with its code of 196, even though Ö and Ü
    // are missing as well.
    QTest::newRow("characters the set lacks")
        << QStringList{u"--export"_s, u"hd44780"_s, u"--chars"_s, u"ÄÖÜ"_s, u"%TEMPLATE%"_s} << 2 << QString()
        << QString() << u"„Ä“ (Code 196) fehlt im Zeichensatz. Der Zeichensatz hat die Codes 32 bis 127."_s + help;
    QTest::newRow("codes or characters")
        << QStringList{u"--export"_s, u"bdf"_s, u"--codes"_s, u"65"_s, u"--chars"_s, u"A"_s, u"%TEMPLATE%"_s} << 2
        << QString() << QString() << u"„--codes“ und „--chars“ schließen einander aus."_s + help;
    QTest::newRow("--chars without --export") << QStringList{u"--chars"_s, u"A"_s, u"x.asm"_s} << 2 << QString()
                                              << QString() << u"„--chars“ gilt nur mit --export."_s + help;
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << QString() << u"Rasterling 1.2.3\n"_s << QString();
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << 2 << QString() << QString()
                                    << u"Unbekannte Option „--frobnicate“."_s + help;
    // The file comes first here, and the trailing --export has no value after it. Options may come
    // after the file, and a missing value is a usage error.
    QTest::newRow("value missing") << QStringList{u"x.asm"_s, u"--export"_s} << 2 << QString() << QString()
                                   << u"Der Option „--export“ fehlt ihr Wert."_s + help;
    QTest::newRow("export option without --export") << QStringList{u"--columns"_s, u"x.asm"_s} << 2 << QString()
                                                    << QString() << u"„--columns“ gilt nur mit --export."_s + help;
    // The short option -o is reported by its long name, --output.
    QTest::newRow("--output without --export") << QStringList{u"-o"_s, u"y"_s, u"x.asm"_s} << 2 << QString()
                                               << QString() << u"„--output“ gilt nur mit --export."_s + help;
    QTest::newRow("unknown format") << QStringList{u"--export"_s, u"pdf"_s, u"%FIXTURE%"_s} << 2 << QString()
                                    << QString() << u"Unbekanntes Format „pdf“ (asm, c, hd44780 oder bdf)."_s + help;
    QTest::newRow("--directive is for asm") << QStringList{u"--export"_s, u"c"_s, u"--directive"_s, u"DB"_s, u"%FIXTURE%"_s}
                                            << 2 << QString() << QString() << u"„--directive“ gilt nur für asm."_s + help;
    QTest::newRow("--static is for c") << QStringList{u"--export"_s, u"asm"_s, u"--static"_s, u"%FIXTURE%"_s} << 2
                                       << QString() << QString() << u"„--static“ gilt nur für c."_s + help;
    QTest::newRow("--progmem is for c") << QStringList{u"--export"_s, u"asm"_s, u"--progmem"_s, u"%FIXTURE%"_s} << 2
                                        << QString() << QString() << u"„--progmem“ gilt nur für c."_s + help;
    QTest::newRow("--static without --export") << QStringList{u"--static"_s, u"x.asm"_s} << 2 << QString() << QString()
                                               << u"„--static“ gilt nur mit --export."_s + help;
    // A leading digit rules out a C identifier.
    QTest::newRow("a name C cannot take") << QStringList{u"--export"_s, u"c"_s, u"--name"_s, u"9x"_s, u"%FIXTURE%"_s}
                                          << 2 << QString() << QString()
                                          << u"„9x“ ist kein Name für ein C-Array."_s + help;
    QTest::newRow("a C keyword as name") << QStringList{u"--export"_s, u"c"_s, u"--name"_s, u"int"_s, u"%TEMPLATE%"_s}
                                         << 2 << QString() << QString()
                                         << u"„int“ hat in C schon eine Bedeutung und ist kein Name für ein C-Array."_s + help;
    QTest::newRow("the type the array is made of")
        << QStringList{u"--export"_s, u"c"_s, u"--name"_s, u"uint8_t"_s, u"%TEMPLATE%"_s} << 2 << QString() << QString()
        << u"„uint8_t“ ist schon ein Name aus <stdint.h> und kein Name für ein C-Array."_s + help;
    // Compare the row "c named like a register" below: the same name is accepted for C output.
    QTest::newRow("a register as the assembler label")
        << QStringList{u"--export"_s, u"asm"_s, u"--name"_s, u"a"_s, u"%TEMPLATE%"_s} << 2 << QString() << QString()
        << u"„a“ ist ein Register des Z80 oder des 6502 und kein Name für eine Assembler-Tabelle."_s + help;
    // Register names are matched whatever their case, and with .byte as well as DEFB.
    QTest::newRow("a register pair in capitals as the .byte label")
        << QStringList{u"--export"_s, u"asm"_s, u"--directive"_s, u".byte"_s, u"--name"_s, u"AF"_s, u"%TEMPLATE%"_s} << 2
        << QString() << QString()
        << u"„AF“ ist ein Register des Z80 oder des 6502 und kein Name für eine Assembler-Tabelle."_s + help;
    // The name is not trimmed, and the message shows the newline inside its quotation marks.
    QTest::newRow("a name with a trailing newline")
        << QStringList{u"--export"_s, u"c"_s, u"--name"_s, u"font\n"_s, u"%TEMPLATE%"_s} << 2 << QString() << QString()
        << u"„font\n“ ist kein Name für ein C-Array."_s + help;
    QTest::newRow("unknown directive") << QStringList{u"--export"_s, u"asm"_s, u"--directive"_s, u"DW"_s, u"%FIXTURE%"_s}
                                       << 2 << QString() << QString()
                                       << u"Unbekannte Direktive „DW“ (DEFB, DB oder .byte)."_s + help;
    QTest::newRow("unknown hex") << QStringList{u"--export"_s, u"asm"_s, u"--hex"_s, u"octal"_s, u"%FIXTURE%"_s} << 2
                                 << QString() << QString()
                                 << u"Unbekannte Hex-Schreibweise „octal“ (H, dollar oder 0x)."_s + help;
    QTest::newRow("both bit orders")
        << QStringList{u"--export"_s, u"asm"_s, u"--columns"_s, u"--msb-top"_s, u"--lsb-top"_s, u"%FIXTURE%"_s} << 2
        << QString() << QString() << u"„--msb-top“ und „--lsb-top“ schließen einander aus."_s + help;
    QTest::newRow("bit order without columns") << QStringList{u"--export"_s, u"asm"_s, u"--lsb-top"_s, u"%FIXTURE%"_s}
                                               << 2 << QString() << QString()
                                               << u"„--lsb-top“ gilt nur mit --columns."_s + help;
    QTest::newRow("export without a file") << QStringList{u"--export"_s, u"asm"_s} << 2 << QString() << QString()
                                           << u"--export braucht genau eine Datei."_s + help;
    // A file that cannot be read is a file error: exit code 1 and no help line.
    QTest::newRow("export of a missing file") << QStringList{u"--export"_s, u"asm"_s, u"%DIR%/fehlt.asm"_s} << 1
                                              << QString() << QString()
                                              << u"„%DIR%/fehlt.asm“ kann nicht gelesen werden: Die Datei gibt es nicht.\n"_s;
    // A folder given to -o is refused the same way, with exit code 1.
    QTest::newRow("export into a folder") << QStringList{u"--export"_s, u"asm"_s, u"-o"_s, u"%DIR%"_s, u"%TEMPLATE%"_s}
                                          << 1 << QString() << QString() << u"„%DIR%“ ist ein Ordner.\n"_s;
    // An export that leaves lines out still succeeds with exit code 0. The report goes to standard
    // error, and stdout must hold a DEFB line.
    QTest::newRow("export to stdout") << QStringList{u"--export"_s, u"asm"_s, u"%FIXTURE%"_s} << 0 << QString()
                                      << u"\tDEFB 0FFH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH\n"_s << kFixtureReport;
    QTest::newRow("the LCD's RAM has one layout")
        << QStringList{u"--export"_s, u"hd44780"_s, u"--active-high"_s, u"%FIXTURE%"_s} << 2 << QString() << QString()
        << u"„--active-high“ gilt nicht für hd44780."_s + help;
    QTest::newRow("a BDF font has one form")
        << QStringList{u"--export"_s, u"bdf"_s, u"--hex"_s, u"0x"_s, u"%FIXTURE%"_s} << 2 << QString() << QString()
        << u"„--hex“ gilt nicht für bdf."_s + help;
    // This is refused only once the file has been found to be BDF, so it is a file error with exit
    // code 1, not a usage error.
    QTest::newRow("--read is for tables, not BDF")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"rows"_s, u"%FONTS%template.bdf"_s} << 1 << QString()
        << QString() << u"„%FONTS%template.bdf“ ist eine BDF-Schrift; --read gilt nur für Tabellen.\n"_s;
    QTest::newRow("--read without --export") << QStringList{u"--read"_s, u"rows"_s, u"x.c"_s} << 2 << QString()
                                             << QString() << u"„--read“ gilt nur mit --export."_s + help;
    // The message lists every word that --read knows.
    QTest::newRow("a word --read does not know")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"columns,sideways"_s, u"%FONTS%columns_flat.c"_s} << 2
        << QString() << QString()
        << u"„sideways“ ist kein Wort für den Aufbau (rows, columns, msb-top, lsb-top, spacer, msb-left, lsb-left, "
           "active-high, active-low, bytes=7|8, skip=N, first=N, table=NAME, glyphs, widths=FORM)."_s + help;
    QTest::newRow("words that clash")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"rows,lsb-top"_s, u"%FONTS%columns_flat.c"_s} << 2
        << QString() << QString() << u"„rows“ und „lsb-top“ schließen einander aus."_s + help;
    // A table name that the file lacks is found only after reading the file, so the exit code is
    // 1.
    QTest::newRow("a table the file does not have")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"table=glyphs"_s, u"%FONTS%columns_flat.c"_s} << 1
        << QString() << QString() << u"„%FONTS%columns_flat.c“ enthält keine Tabelle „glyphs“.\n"_s;
    QTest::newRow("neither a character line nor a table")
        << QStringList{u"--export"_s, u"asm"_s, u"%FONTS%../empty_main.cpp"_s} << 1 << QString() << QString()
        << u"„%FONTS%../empty_main.cpp“ enthält keine Zeichenzeile und keine Tabelle mit Bytewerten.\n"_s;
    // The fixture's table has 480 values, and skipping 10000 of them leaves none for a 5 × 7
    // character.
    QTest::newRow("no whole character in the layout asked for")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"skip=10000"_s, u"%FONTS%columns_flat.c"_s} << 1
        << QString() << QString()
        << u"„%FONTS%columns_flat.c“: 1 Tabelle gefunden, sie ergibt in diesem Aufbau keine Zeichen von 5 × 7: "
           "font5x7 (480 Werte).\n"_s;
    // Five tables are found. Three are listed with their sizes, and the remaining two are only
    // counted.
    QTest::newRow("no table large enough for a character")
        << QStringList{u"--export"_s, u"asm"_s, u"%FONTS%small_tables.c"_s} << 1 << QString() << QString()
        << u"„%FONTS%small_tables.c“: 5 Tabellen gefunden, keine ergibt Zeichen von 5 × 7: pins (3 Werte), "
           "mask (2 Werte), zero (1 Wert) und 2 weitere.\n"_s;
    // When the table is named, the message speaks only of that table.
    QTest::newRow("the table asked for holds no character in the layout")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"skip=10000,table=font5x7"_s,
                       u"%FONTS%columns_flat.c"_s}
        << 1 << QString() << QString()
        << u"„%FONTS%columns_flat.c“: Die Tabelle font5x7 (480 Werte) ergibt in diesem Aufbau keine Zeichen von "
           "5 × 7.\n"_s;
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, fileToOpen);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run result = run(resolved(arguments));
    // The window starts exactly for the rows with -1.
    QCOMPARE(result.outcome.startWindow, exitCode < 0);
    // A row that starts the window has no exit code to check.
    if (exitCode >= 0)
        QCOMPARE(result.outcome.exitCode, exitCode);
    QCOMPARE(result.outcome.fileToOpen, fileToOpen);
    // An empty out string is contained in any output, so rows with no out text do not check
    // standard output.
    QVERIFY2(result.out.contains(out), qPrintable(result.out));
    // The expected message goes through resolved() too, so its placeholders match the paths in the
    // arguments.
    QCOMPARE(result.err, resolved({err}).constFirst());
}

void TestCommandLine::helpEndsWithALineEnd()
{
    // The help once ended without one, and the shell's prompt followed it.
    const Run result = run({u"--help"_s});
    // Checks only the ending. right(20) keeps the failure message short.
    QVERIFY2(result.out.endsWith(u".\n"_s), qPrintable(result.out.right(20)));
}

void TestCommandLine::renderText_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // The text, gap and options columns feed TextColumns::exportText, which builds the expected
    // bytes.
    QTest::addColumn<QString>("text");       // what is rendered, with gap and options below
    QTest::addColumn<int>("gap");
    QTest::addColumn<ExportOptions>("options");
    QTest::addColumn<QString>("output");     // the file -o names, or empty: stdout
    QTest::addColumn<QString>("err");        // the whole message; empty: none

    const QString help = u"\nHilfe: rasterling --help\n"_s;
    // --render writes a C header by default, under TextColumns' usual name.
    ExportOptions c;
    c.language = ExportOptions::Language::C;
    c.name = TextColumns::kUsualName;
    const auto render = [](const QString &text, const QStringList &more = {}) {
        return QStringList{u"--render"_s, text} + more + QStringList{u"%TEMPLATE%"_s};
    };
    // Without --gap, the text is expected with a gap of 1.
    QTest::newRow("a C header by default") << render(u"Hallo Welt"_s) << 0 << u"Hallo Welt"_s << 1 << c << QString()
                                           << QString();
    ExportOptions defb;
    defb.name = TextColumns::kUsualName;
    QTest::newRow("asm, three dark columns")
        << render(u"Hi!"_s, {u"--export"_s, u"asm"_s, u"--gap"_s, u"3"_s}) << 0 << u"Hi!"_s << 3 << defb << QString()
        << QString();
    // .byte brings dollar hex with it, the same as in exportMatchesTheExporter_data.
    ExportOptions byte = defb;
    byte.directive = ExportOptions::Directive::Byte;
    byte.hex = ExportOptions::HexStyle::Dollar;
    byte.name = u"gruss"_s;
    // The raw text, escape and all, goes both to the command line and to exportText, so both have
    // to read \xNN alike.
    QTest::newRow(".byte, own label, no gap, a code by \\xNN")
        << render(u"\\x7F1"_s, {u"--export=asm"_s, u"--directive"_s, u".byte"_s, u"--name"_s, u"gruss"_s, u"--gap=0"_s})
        << 0 << u"\\x7F1"_s << 0 << byte << QString() << QString();
    // A target ending in .c gets no include guard, so header is false. --static carries over to
    // the array.
    ExportOptions source = c;
    source.header = false;
    source.isStatic = true;
    QTest::newRow("a static array into a C source file")
        << render(u"Tor"_s, {u"--static"_s, u"-o"_s, u"%DIR%/text.c"_s}) << 0 << u"Tor"_s << 1 << source
        << u"%DIR%/text.c"_s << QString();

    // Refused rows never reach the comparison with exportText, so their text, gap and options are
    // placeholders.
    const ExportOptions none;
    const auto refused = [&](const char *name, const QStringList &arguments, int exitCode, const QString &message) {
        QTest::newRow(name) << arguments << exitCode << QString() << 1 << none << QString() << message;
    };
    // ü has code 252, which is outside the template's range of 32 to 127.
    refused("a character the set lacks", render(u"Grüße"_s), 2, u"„ü“ (Code 252) fehlt im Zeichensatz."_s + help);
    // The euro sign has no Latin-1 code, so it has no code at all. The message points to \xNN
    // instead.
    refused("a character above Latin-1", render(u"5 €"_s), 2,
            u"„€“ hat keinen Code: ein Zeichen steht für seinen Latin-1-Code, \\xNN für jeden Code."_s + help);
    refused("no text", render(QString()), 2, u"Kein Text angegeben."_s + help);
    // The allowed range is 0 to 3. A gap of 4 and a gap that is no number get the same message.
    refused("a gap too wide", render(u"A"_s, {u"--gap"_s, u"4"_s}), 2, u"„--gap“ braucht eine Zahl von 0 bis 3."_s + help);
    refused("a gap that is no number", render(u"A"_s, {u"--gap"_s, u"eins"_s}), 2,
            u"„--gap“ braucht eine Zahl von 0 bis 3."_s + help);
    refused("--gap without --render", {u"--gap"_s, u"2"_s, u"x.asm"_s}, 2, u"„--gap“ gilt nur mit --render."_s + help);
    // --export alone does not allow --gap: only --render does.
    refused("--gap with --export alone", {u"--export"_s, u"asm"_s, u"--gap"_s, u"2"_s, u"%TEMPLATE%"_s}, 2,
            u"„--gap“ gilt nur mit --render."_s + help);
    refused("a format other than c and asm", render(u"A"_s, {u"--export"_s, u"bdf"_s}), 2,
            u"--render schreibt c oder asm, nicht „bdf“."_s + help);
    refused("an option for whole sets", render(u"A"_s, {u"--columns"_s}), 2,
            u"„--columns“ gilt nicht mit --render."_s + help);
    refused("a register as the label", render(u"A"_s, {u"--export"_s, u"asm"_s, u"--name"_s, u"hl"_s}), 2,
            u"„hl“ ist ein Register des Z80 oder des 6502 und kein Name für eine Assembler-Tabelle."_s + help);
    // --render needs exactly one file, the same as --export.
    refused("no file", {u"--render"_s, u"A"_s}, 2, u"--render braucht genau eine Datei."_s + help);
    refused("a missing file", {u"--render"_s, u"A"_s, u"%DIR%/fehlt.asm"_s}, 1,
            u"„%DIR%/fehlt.asm“ kann nicht gelesen werden: Die Datei gibt es nicht.\n"_s);
}

// rasterling --render "TEXT" FILE writes the text column by column, as the
// set window's column export does.
void TestCommandLine::renderText()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    QFETCH(int, gap);
    QFETCH(ExportOptions, options);
    QFETCH(QString, output);
    QFETCH(QString, err);

    const Run result = run(resolved(arguments));
    // --render never starts the window, whether it succeeds or not.
    QVERIFY(!result.outcome.startWindow);
    QCOMPARE(result.err, resolved({err}).constFirst());
    QCOMPARE(result.outcome.exitCode, exitCode);
    // A failed run must have written nothing to standard output.
    if (exitCode != 0) {
        QCOMPARE(result.out, QString());
        return;
    }
    // The template set here is the same one that initTestCase wrote to m_template, so both sides
    // render the same glyphs.
    const auto expected = TextColumns::exportText(SourceFile::templateSet(), text, gap, options);
    // exportText returns a variant, which holds the bytes when it succeeds.
    QVERIFY(std::holds_alternative<QByteArray>(expected));
    if (output.isEmpty()) {
        // Standard output is compared as UTF-8 bytes against the exporter's bytes.
        QCOMPARE(result.out.toUtf8(), std::get<QByteArray>(expected));
        return;
    }
    // With -o, standard output stays empty and the file holds the bytes.
    QCOMPARE(result.out, QString());
    QCOMPARE(fileBytes(resolved({output}).constFirst()), std::get<QByteArray>(expected));
}

void TestCommandLine::exportMatchesTheExporter_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row pairs the arguments with the ExportOptions that the command line must turn them
    // into.
    QTest::addColumn<ExportOptions>("options");

    QTest::newRow("asm, defaults") << QStringList{u"--export"_s, u"asm"_s} << ExportOptions();
    ExportOptions byte;
    byte.directive = ExportOptions::Directive::Byte;
    byte.hex = ExportOptions::HexStyle::Dollar;
    // .byte alone switches the hex style to a dollar sign.
    QTest::newRow(".byte writes hex with a dollar unless told")
        << QStringList{u"--export"_s, u"asm"_s, u"--directive"_s, u".byte"_s} << byte;
    ExportOptions db;
    db.directive = ExportOptions::Directive::Db;
    db.hex = ExportOptions::HexStyle::ZeroX;
    db.comments = true;
    // This row checks the --export=asm form and a lower-case directive, db, read as DB.
    QTest::newRow("DB, 0x, comments")
        << QStringList{u"--export=asm"_s, u"--directive"_s, u"db"_s, u"--hex"_s, u"0x"_s, u"--comments"_s} << db;
    // This block is built here but only used by the row after the hd44780 one.
    ExportOptions c;
    c.language = ExportOptions::Language::C;
    c.layout = ExportOptions::Layout::Columns;
    c.bitOrder = ExportOptions::BitOrder::TopIsLsb;
    c.polarity = ExportOptions::Polarity::ActiveHigh;
    c.name = u"glyphs"_s;
    ExportOptions lcd;
    lcd.language = ExportOptions::Language::C;
    lcd.layout = ExportOptions::Layout::Hd44780;
    lcd.name = u"cgram"_s;
    lcd.comments = true;
    QTest::newRow("hd44780, own name, comments")
        << QStringList{u"--export"_s, u"hd44780"_s, u"--name"_s, u"cgram"_s, u"--comments"_s} << lcd;
    QTest::newRow("c, columns, top is LSB, active high, own name")
        << QStringList{u"--export"_s, u"c"_s, u"--columns"_s, u"--lsb-top"_s, u"--active-high"_s, u"--name"_s, u"glyphs"_s}
        << c;
    ExportOptions label;
    label.name = u"zeichen"_s;
    QTest::newRow("asm with its own label") << QStringList{u"--export"_s, u"asm"_s, u"--name"_s, u"zeichen"_s} << label;
    // A register's name is refused only where an assembler would read it.
    ExportOptions cNamedA;
    cNamedA.language = ExportOptions::Language::C;
    cNamedA.name = u"a"_s;
    QTest::newRow("c named like a register") << QStringList{u"--export"_s, u"c"_s, u"--name"_s, u"a"_s} << cNamedA;
    ExportOptions avr;
    avr.language = ExportOptions::Language::C;
    avr.isStatic = true;
    avr.progmem = true;
    QTest::newRow("c, static, PROGMEM") << QStringList{u"--export"_s, u"c"_s, u"--static"_s, u"--progmem"_s} << avr;
    ExportOptions range;
    range.choice = ExportOptions::Choice::Codes;
    range.chosen = u"34-35"_s;
    QTest::newRow("asm, a code range") << QStringList{u"--export"_s, u"asm"_s, u"--codes"_s, u"34-35"_s} << range;
    ExportOptions typed = lcd;
    // The characters row keeps lcd's settings, but with the default name.
    typed.name = ExportOptions().name;
    typed.choice = ExportOptions::Choice::Characters;
    typed.chosen = u"#!"_s;
    QTest::newRow("hd44780, characters typed")
        << QStringList{u"--export"_s, u"hd44780"_s, u"--comments"_s, u"--chars=#!"_s} << typed;
    ExportOptions records;
    records.layout = ExportOptions::Layout::Records;
    records.comments = true;
    QTest::newRow("asm records, pictures") << QStringList{u"--export"_s, u"asm"_s, u"--records"_s, u"--comments"_s}
                                           << records;
    ExportOptions table;
    table.language = ExportOptions::Language::C;
    table.layout = ExportOptions::Layout::WidthTable;
    // An empty width of 0 is the low end of the range 0 to 5.
    table.emptyWidth = 0;
    QTest::newRow("c width table, empty characters no column wide")
        << QStringList{u"--export"_s, u"c"_s, u"--width-table"_s, u"--empty-width"_s, u"0"_s} << table;
    ExportOptions widths;
    widths.language = ExportOptions::Language::C;
    widths.layout = ExportOptions::Layout::Columns;
    widths.widths = true;
    widths.emptyWidth = 5;
    QTest::newRow("c columns with widths, empty characters 5 wide")
        << QStringList{u"--export"_s, u"c"_s, u"--columns"_s, u"--widths"_s, u"--empty-width=5"_s} << widths;
}

void TestCommandLine::exportMatchesTheExporter()
{
    QFETCH(QStringList, arguments);
    QFETCH(ExportOptions, options);

    // Every row reads the same fixture, which is appended after the options.
    const Run result = run(arguments + QStringList{kFixture});
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitOk);
    QVERIFY(!result.outcome.startWindow);
    // The report on standard error does not depend on the format: the fixture leaves out the same
    // lines every time.
    QCOMPARE(result.err, resolved({kFixtureReport}).constFirst());
    const AssemblerSource read = readOrFail<AssemblerSource>(fileBytes(kFixture));
    // The command line's output must be exactly what SetExport makes of the parsed characters,
    // with nothing added.
    QCOMPARE(result.out, QString::fromUtf8(SetExport::exportSet(read.characters(), options)));
}

void TestCommandLine::exportIntoAFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<ExportOptions>("options");

    QTest::newRow("asm") << u"asm"_s << u"ausgabe.inc"_s << ExportOptions();
    ExportOptions header;
    header.language = ExportOptions::Language::C;
    // Only the file name's ending decides between a header with an include guard and a source file
    // without one.
    QTest::newRow("c into a header: with include guard") << u"c"_s << u"font.h"_s << header;
    ExportOptions source = header;
    source.header = false;
    QTest::newRow("c into a source file: without") << u"c"_s << u"font.c"_s << source;
}

void TestCommandLine::exportIntoAFile()
{
    QFETCH(QString, format);
    QFETCH(QString, name);
    QFETCH(ExportOptions, options);

    const QString target = m_folder.filePath(name);
    const Run result = run({u"--export"_s, format, u"--output"_s, target, kFixture});
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitOk);
    // With --output, standard output stays empty, but the report still goes to standard error.
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, resolved({kFixtureReport}).constFirst());
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const AssemblerSource read = readOrFail<AssemblerSource>(fileBytes(kFixture));
    // The file's bytes are compared exactly, not decoded.
    QCOMPARE(written.readAll(), SetExport::exportSet(read.characters(), options));
}

void TestCommandLine::exportNamesTheLinesItLeftOut_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("read");  // --read's words, if any
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("err");   // %1: the file

    const QByteArray line = "\tDEFB 0FFH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH\n";
    // Each form says it in its own words, as the window does after opening.
    const QString intro = u"„%1“: %2 Zeichen gelesen. %3 Nicht in der Ausgabe:\n"_s;
    QTest::newRow("a value of 256 in the middle character")
        << line + "\tDEFB 0FFH,0FBH,256,0FBH,0FBH,0FFH,0FBH\n" + line << QString() << 2
        << intro.arg(u"%1"_s, u"2"_s, u"1 DEFB- oder DB-Zeile ist kein Zeichen und bleibt, wie sie ist."_s)
               + u"Zeile 2: Wert 256 größer als 255\n"_s;
    QTest::newRow("eight lines: five named, three counted")
        << line + QByteArray("\tDEFB 1,2,3\n").repeated(8) << QString() << 1
        << intro.arg(u"%1"_s, u"1"_s, u"8 DEFB- und DB-Zeilen sind keine Zeichen und bleiben, wie sie sind."_s)
               + u"Zeile 2: 3 Werte statt 7\nZeile 3: 3 Werte statt 7\nZeile 4: 3 Werte statt 7\n"
                 "Zeile 5: 3 Werte statt 7\nZeile 6: 3 Werte statt 7\nund 3 weitere.\n"_s;
    // An empty err means nothing may be printed at all.
    QTest::newRow("every line a character: nothing to say") << line + line << QString() << 2 << QString();
    const QByteArray records = "const uint8_t font[] = {\n    'F', 1, 65, 67, 7,\n    3, 0x7E, 0x09, 0x7E,\n"
                               "    2, 0x7F, 0x49,\n    1, 0x3E,\n};\n";
    const QString header = intro.arg(u"%1"_s, u"3"_s, u"1 Stelle ist kein Zeichen und bleibt, wie sie ist."_s)
        + u"Zeile 2: 5 Kopfbytes vor dem ersten Zeichen bleiben, wie sie sind\n"_s;
    QTest::newRow("width-prefixed records: the guess named") << records << QString() << 3
        << u"Vermuteter Aufbau: --read widths=records,table=font (sicher)\n"_s + header;
    // When the form is asked for with --read, no guess line is printed, and the rest of the
    // message stays the same.
    QTest::newRow("width-prefixed records, asked for") << records << u"widths=records,table=font"_s << 3 << header;
    // The first two lines hold 6 + 2 = 8 values before the first character, and they are reported
    // as header bytes.
    QTest::newRow("a width table, asked for")
        << QByteArray("font:\n\t.byte 0x01, 0x2C, 5, 8, 48, 2\n\t.byte 2, 1\n\t.byte 0x7E, 0x42\n\t.byte 0x3C\n")
        << u"widths=widthtable"_s << 2
        << intro.arg(u"%1"_s, u"2"_s, u"1 Stelle ist kein Zeichen und bleibt, wie sie ist."_s)
               + u"Zeile 2: 8 Kopfbytes vor dem ersten Zeichen bleiben, wie sie sind\n"_s;
    QTest::newRow("a table: the value after the last whole character")
        << QByteArray("const unsigned char font[] = {\n    0x00, 0x00, 0x00, 0x00, 0x00,\n"
                      "    0x00, 0x00, 0x5F, 0x00, 0x00,\n    0x07\n};\n")
        << u"columns,lsb-top,active-high,skip=0,first=32,table=font"_s << 2
        << intro.arg(u"%1"_s, u"2"_s, u"1 Stelle ist kein ganzes Zeichen und bleibt, wie sie ist."_s)
               + u"Zeile 4: 1 Wert nach dem letzten ganzen Zeichen bleibt, wie er ist\n"_s;

    // A BDF font is read over the printable ASCII codes: 95 characters, "B" one of them.
    const QByteArray glyphB = "STARTCHAR B\nENCODING 66\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n";
    // Builds a two-glyph font: glyph A varies from row to row, and B stays fixed.
    const auto font = [&glyphB](const QByteArray &box, const QByteArray &glyphA) -> QByteArray {
        return "STARTFONT 2.1\nFONTBOUNDINGBOX " + box + "\nCHARS 2\n" + glyphA + glyphB + "ENDFONT\n";
    };
    // The intro counts 95 characters because BDF is read over the printable ASCII codes.
    const QString oneGlyph = intro.arg(u"%1"_s, u"95"_s, u"1 Zeichen der Schrift bleibt, wie es ist."_s);
    // The box is 6 × 9 dots, which is larger than the 5 × 8 cell.
    QTest::newRow("BDF: a glyph larger than 5 x 8")
        << font("5 8 0 -1", "STARTCHAR A\nENCODING 65\nBBX 6 9 0 -1\nBITMAP\n" + QByteArray("FC\n").repeated(9)
                                + "ENDCHAR\n")
        << QString() << 95 << oneGlyph + u"Zeile 4: Zeichen 65 „A“ (6 × 9 Punkte) passt nicht in 5 × 8\n"_s;
    QTest::newRow("BDF: a glyph left of the cell")
        << font("5 8 0 -1", "STARTCHAR A\nENCODING 65\nBBX 1 1 -1 0\nBITMAP\n80\nENDCHAR\n") << QString() << 95
        << oneGlyph
               + u"Zeile 4: Zeichen 65 „A“ (1 × 1 Punkte bei x = -1, y = 0) liegt außerhalb der Zelle (5 × 8 Punkte "
                 "bei x = 0, y = -1)\n"_s;
    QTest::newRow("BDF: a glyph without ENDCHAR")
        << font("5 8 0 -1", "STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\n") << QString() << 95
        << oneGlyph + u"Zeile 4: Zeichen 65 „A“ endet ohne ENDCHAR\n"_s;
    QTest::newRow("BDF: a row that is no hex number")
        << font("5 8 0 -1", "STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\nG0\nENDCHAR\n") << QString() << 95
        << oneGlyph + u"Zeile 4: Zeichen 65 „A“: „G0“ in Zeile 8 ist keine Bitmap-Zeile aus Hex-Ziffern\n"_s;
    QTest::newRow("BDF: a far-off bounding box")
        << font("5 8 40 30", "STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n") << QString() << 95
        << intro.arg(u"%1"_s, u"95"_s, u"2 Zeichen der Schrift bleiben, wie sie sind."_s)
               + u"Zeile 4: Zeichen 65 „A“ (1 × 1 Punkte bei x = 0, y = 0) liegt außerhalb der Zelle (5 × 8 Punkte "
                 "bei x = 40, y = 30)\nZeile 10: Zeichen 66 „B“ (1 × 1 Punkte bei x = 0, y = 0) liegt außerhalb der "
                 "Zelle (5 × 8 Punkte bei x = 40, y = 30)\n"_s;
    // The struct's fields 5, 7 and '!' come before the braced table and are reported as values
    // before it.
    QTest::newRow("a struct's table: the values before it")
        << QByteArray("const font_t font = { 5, 7, '!',\n  { 0x00, 0x00, 0x00, 0x00, 0x00,\n"
                      "    0x00, 0x00, 0x5F, 0x00, 0x00 } };\n")
        << u"columns,lsb-top,active-high,skip=0,first=32,table=font"_s << 2
        << intro.arg(u"%1"_s, u"2"_s, u"1 Stelle ist kein ganzes Zeichen und bleibt, wie sie ist."_s)
               + u"Zeile 1: 3 Werte vor der Tabelle bleiben, wie sie sind: 5, 7, '!'\n"_s;
    // Bare numbers meant for inclusion into an array are read without a table name and leave
    // nothing to report.
    QTest::newRow("numbers to be included inside an array: nothing to say")
        << QByteArray("// font.inc\n0x00, 0x00, 0x00, 0x00, 0x00,\n0x00, 0x00, 0x5F, 0x00, 0x00, // !\n")
        << u"columns,lsb-top,active-high,skip=0,first=32"_s << 2 << QString();
    // Comments naming 32 and 34 do not shift the codes. Only a note is printed, with no count of
    // characters read.
    QTest::newRow("a table whose comments name codes out of order: said, not shifted")
        << QByteArray("const unsigned char font[] = {\n    0x00, 0x00, 0x00, 0x00, 0x00, // 32\n"
                      "    0x00, 0x00, 0x5F, 0x00, 0x00, // 34\n};\n")
        << u"columns,lsb-top,active-high,skip=0,first=32,table=font"_s << 2
        << u"„%1“: Zeile 3: Der Kommentar nennt Code 34; in der Reihenfolge der Tabelle hätte das Zeichen Code 33. "
           "Die Codes der Datei sind keine lückenlose Folge: die Zeichen stehen in der Reihenfolge der Tabelle ab "
           "Code 32.\n"_s;
}

// Lines that are no characters are named on standard error, as the window
// names them after opening; the export goes on without them.
void TestCommandLine::exportNamesTheLinesItLeftOut()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, read);
    QFETCH(int, characters);
    QFETCH(QString, err);

    // Every row uses an .asm name, also for C and BDF text, and the messages show them read by
    // their own forms, so the form comes from the content. Truncate clears what an earlier row
    // wrote.
    const QString path = m_folder.filePath(u"ausgelassen.asm"_s);
    QFile input(path);
    QVERIFY(input.open(QIODevice::WriteOnly | QIODevice::Truncate) && input.write(file) == file.size());
    input.close();
    const QStringList words = read.isEmpty() ? QStringList() : QStringList{u"--read"_s, read};
    const Run result = run(words + QStringList{u"--export"_s, u"asm"_s, path});
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitOk);
    // An empty err expects no output at all. Otherwise %1 becomes this row's path.
    QCOMPARE(result.err, err.isEmpty() ? QString() : err.arg(path));
    // In the default asm output each character is one DEFB row, so counting DEFB counts
    // characters.
    QCOMPARE(result.out.count(u"DEFB"_s), characters);
}

void TestCommandLine::readsTables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("read");  // --read and its words, or nothing
    QTest::addColumn<QString>("err");

    QTest::newRow("C columns, the words the issue gives")
        << u"columns_flat.c"_s << QStringList{u"--read"_s, u"columns,lsb-top,active-high"_s} << QString();
    QTest::newRow("guessed, named on stderr")
        << u"columns_2d.h"_s << QStringList()
        << u"Vermuteter Aufbau: --read columns,lsb-top,active-high,skip=0,first=32,table=Font5x7 (sicher)\n"_s;
    // The guess finds skip=5, and the five header bytes are then reported as left out.
    QTest::newRow("header bytes guessed, and named as left out")
        << u"columns_header.c"_s << QStringList()
        << u"Vermuteter Aufbau: --read columns,lsb-top,active-high,skip=5,first=32,table=System5x8 (sicher)\n"
           "„%FONTS%columns_header.c“: 96 Zeichen gelesen. 1 Stelle ist kein ganzes Zeichen und bleibt, wie sie ist. "
           "Nicht in der Ausgabe:\nZeile 5: 5 Kopfbytes vor dem ersten Zeichen bleiben, wie sie sind\n"_s;
    QTest::newRow("assembler rows, every word")
        << u"rows_lsb_low.asm"_s
        << QStringList{u"--read"_s, u"rows,lsb-left,bytes=7,active-low,skip=0,first=32,table=FONT"_s} << QString();
}

void TestCommandLine::readsTables()
{
    // C and assembler tables of any layout become the program's DEFB rows.
    QFETCH(QString, file);
    QFETCH(QStringList, read);
    QFETCH(QString, err);
    // --read and its words, when a row has them, go before --export.
    const Run result = run(read + QStringList{u"--export"_s, u"asm"_s, kFonts + file});
    QCOMPARE(result.err, resolved({err}).constFirst());
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitOk);
    // The descenders of columns_header.c are an eighth row: DEFB rows of eight bytes hold it.
    const FontFixture fixture = fixtureNamed(qPrintable(file));
    ExportOptions rows;
    rows.eighthRow = fixture.descenders;
    QCOMPARE(result.out, QString::fromUtf8(SetExport::exportSet(fixtureCharacters(fixture), rows)));
}

void TestCommandLine::readsPackedGlyphs_data()
{
    QTest::addColumn<QStringList>("read");  // --read and its words, or nothing
    QTest::addColumn<QString>("guess");     // the line that names the guess, or nothing

    QTest::newRow("guessed, the form named on stderr")
        << QStringList() << u"Vermuteter Aufbau: --read widths=packed,table=TinyBitmaps (sicher)\n"_s;
    QTest::newRow("asked for by the words the guess gives")
        << QStringList{u"--read"_s, u"widths=packed,table=TinyBitmaps"_s} << QString();
}

// A font of bit-packed glyphs is read unasked or asked for; what reading
// found goes to standard error.
void TestCommandLine::readsPackedGlyphs()
{
    QFETCH(QStringList, read);
    QFETCH(QString, guess);
    const Run result = run(read + QStringList{u"--export"_s, u"asm"_s, kFonts + u"packed_tiny.h"_s});
    // The guess line, if any, comes first. Two reading notes follow it either way.
    QCOMPARE(result.err, resolved({guess
                                   + u"„%FONTS%packed_tiny.h“: Die Punkte der Zeichen stehen bitweise gepackt in "
                                     "TinyBitmaps, ihre Lage, Größe und Breite in TinyGlyphs; die Grundlinie liegt "
                                     "unter Zeile 7.\n"
                                     "„%FONTS%packed_tiny.h“: 1 Zeichen passt nicht in die Zelle von 5 × 8 und "
                                     "bleibt, wie es gelesen wurde: Zeichen 36 „$“.\n"_s})
                             .constFirst());
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitOk);
    // Six DEFB rows are expected.
    QCOMPARE(result.out.count(u"DEFB"_s), 6);
}

void TestCommandLine::exportSaysWhoLosesTheEighthRow_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("bytes");   // g's, as the output holds them
    QTest::addColumn<bool>("lost");
    // DEFB rows can hold eight bytes per character, so the eighth row fits.
    QTest::newRow("DEFB rows: an eighth byte") << QStringList{u"asm"_s}
                                               << u"DEFB 0FFH,0FFH,0F0H,0EEH,0F0H,0FEH,0F1H,0F1H"_s << false;
    QTest::newRow("C columns, row 1 in bit 0: bit 7")
        << QStringList{u"c"_s, u"--columns"_s, u"--lsb-top"_s, u"--active-high"_s} << u"{0x08, 0xD4, 0xD4, 0xD4, 0x3C},"_s
        << false;
    // With the top row in bit 6, seven rows fill bits 6 to 0, which leaves no bit for an eighth.
    QTest::newRow("columns, row 1 in bit 6: no room")
        << QStringList{u"asm"_s, u"--columns"_s, u"--active-high"_s} << u"DEFB 008H,015H,015H,015H,01EH"_s << true;
}

// 57 characters of a C font once lost their eighth row without a word: it
// goes out where the layout has room, and where it has none, standard error
// says how many lose it, and the output is written all the same.
void TestCommandLine::exportSaysWhoLosesTheEighthRow()
{
    QFETCH(QStringList, options);
    QFETCH(QString, bytes);
    QFETCH(bool, lost);
    const QString output = m_folder.filePath(u"unterlaengen.txt"_s);
    // Every row writes the same file in the shared folder, so a stale file must not satisfy the
    // check.
    QFile::remove(output);
    // -o comes after the input file, which shows that option order is free.
    const Run result = run(QStringList{u"--export"_s} + options
                           + QStringList{kFonts + u"columns_header.c"_s, u"-o"_s, output});
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitOk);
    const QString loss = u"6 Zeichen nutzen eine achte Zeile, für die diese Anordnung keinen Platz hat: sie fehlt in "
                         "der Ausgabe.\n"_s;
    // The loss message appears exactly when lost is true.
    QCOMPARE(result.err.contains(loss), lost);
    const QString written = QString::fromUtf8(fileBytes(output));
    // The output is checked even when the eighth row is lost, because it is written all the same.
    QVERIFY2(written.contains(bytes), qPrintable(written));
}

void TestCommandLine::oddValueRefusesTheTable()
{
    // One value that is no byte names its line and fails, instead of every later code being off.
    QByteArray bytes = fileBytes(kFonts + u"columns_bytes.s"_s);
    // If the fixture lacked this line, replace would do nothing, so its presence is verified
    // first.
    const QByteArray line = "\t.byte $7F,$14,$7F,$14,$24,";
    QVERIFY(bytes.contains(line));
    // The third value becomes -1, which no byte can hold.
    bytes.replace(line, "\t.byte $7F,$14,-1,$14,$24,");
    QTemporaryDir folder;
    const QString path = folder.filePath(u"odd.asm"_s);
    QVERIFY(writeFileBytes(path, bytes));
    const Run result = run({u"--export"_s, u"asm"_s, path});
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitFileError);
    QVERIFY2(result.err.contains(u"„%1“: Zeile 4: -1 ist kein Byte"_s.arg(path)), qPrintable(result.err));
    // The whole table is refused, so nothing reaches standard output.
    QCOMPARE(result.out, QString());
}

void TestCommandLine::guessedWordsReadTheGuessedTable()
{
    // Two variants of one table under #ifdef: the words the guess names read the table it took.
    QByteArray font = fileBytes(kFonts + u"columns_flat.c"_s);
    // The rename gives both variants the same name, font.
    font.replace("font5x7[]", "font[]");
    // The #ifdef branch holds a ten-value table and the #else branch the real font.
    const QByteArray bytes = "#ifdef SMALL\nconst unsigned char font[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};\n#else\n"_ba + font
                             + "\n#endif\n"_ba;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"variants.c"_s);
    QVERIFY(writeFileBytes(path, bytes));
    const Run guessed = run({u"--export"_s, u"asm"_s, path});
    QCOMPARE(guessed.outcome.exitCode, CommandLine::kExitOk);
    static const QRegularExpression kWords(u"--read (\\S+)"_s);
    const QRegularExpressionMatch words = kWords.match(guessed.err);
    QVERIFY2(words.hasMatch(), qPrintable(guessed.err));
    // The guessed table name carries an @ suffix that tells apart the two tables named font.
    QVERIFY2(words.captured(1).endsWith(u",table=font@8"_s), qPrintable(guessed.err));
    // Feeding the guessed words back must read the same table, so the output must match.
    const Run named = run({u"--read"_s, words.captured(1), u"--export"_s, u"asm"_s, path});
    QCOMPARE(named.outcome.exitCode, CommandLine::kExitOk);
    QCOMPARE(named.out, guessed.out);
}

void TestCommandLine::readsTheBranchABuildTakes()
{
    // Old digits kept under #if 0 inside the table: 96 characters, read as a
    // build reads them, and the other branch by the name the guess gives it.
    QByteArray bytes = fileBytes(kFonts + u"columns_flat.c"_s);
    // Finds the start of the line holding "// 48 0". If there is no newline before it, lastIndexOf
    // gives -1, and adding 1 gives 0.
    const qsizetype zero = bytes.lastIndexOf('\n', bytes.indexOf("// 48 0")) + 1;
    // The #endif goes after the line with "// 57 9". That point lies beyond zero, so this
    // insertion leaves zero valid.
    bytes.insert(bytes.indexOf('\n', bytes.indexOf("// 57 9")) + 1, "#endif\n");
    // Replacing each of ten spaces with a line of five 0x7f values yields ten characters, kept
    // under #if 0. The real digits follow under #else.
    bytes.insert(zero, "#if 0\n" + QByteArray(10, ' ').replace(" ", "    0x7f, 0x7f, 0x7f, 0x7f, 0x7f,\n") + "#else\n");
    // Counting the newlines before zero and adding 1 gives the 1-based line of the inserted #if 0.
    // That line is the suffix the left-out branch is named by.
    const int branchLine = int(bytes.first(zero).count('\n')) + 1;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"branches.c"_s);
    QVERIFY(writeFileBytes(path, bytes));
    const Run built = run({u"--export"_s, u"asm"_s, path});
    QCOMPARE(built.outcome.exitCode, CommandLine::kExitOk);
    QVERIFY2(built.err.startsWith(u"Vermuteter Aufbau: --read columns,lsb-top,active-high,skip=0,first=32,table=font5x7 "
                                  "(sicher)\n„%1“: 96 Zeichen gelesen."_s.arg(path)),
             qPrintable(built.err));
    // The other branch is left alone, and named so that --read finds it.
    QVERIFY2(built.err.contains(u"Zeile %1: Tabelle „font5x7@%1“ mit 480 Werten bleibt, wie sie ist"_s.arg(branchLine)),
             qPrintable(built.err));
    // The output must equal that of the unchanged fixture, so the #else branch is the one read.
    QCOMPARE(built.out, run({u"--export"_s, u"asm"_s, kFonts + u"columns_flat.c"_s}).out);
    const Run other = run({u"--read"_s, u"columns,lsb-top,active-high,table=font5x7@%1"_s.arg(branchLine),
                           u"--export"_s, u"asm"_s, path});
    QCOMPARE(other.outcome.exitCode, CommandLine::kExitOk);
    QCOMPARE(other.out.count(u"DEFB"_s), 96);
    // Naming the #if 0 branch reads its ten inserted characters, each giving the same DEFB row, in
    // place of the digits.
    QCOMPARE(other.out.count(u"DEFB 0E0H,0E0H,0E0H,0E0H,0E0H,0E0H,0E0H"_s), 10);
}

void TestCommandLine::readsGlyphsSpreadOverTables()
{
    // A sketch's custom characters, one array each: all of them, from code 0, and the guess named as glyphs.
    const QByteArray bytes = "byte heart[8] = {0b00000, 0b01010, 0b11111, 0b11111, 0b01110, 0b00100, 0b00000, 0b00000};\n"
                             "byte smile[8] = {0b00000, 0b01010, 0b00000, 0b00000, 0b10001, 0b01110, 0b00000, 0b00000};\n"
                             "byte *glyphs[] = {heart, smile};\n"_ba;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"sketch.ino"_s);
    QVERIFY(writeFileBytes(path, bytes));
    // Codes 0 and 1: any other first code would make --codes a usage error.
    const Run guessed = run({u"--export"_s, u"asm"_s, u"--codes"_s, u"0-1"_s, path});
    QCOMPARE(guessed.outcome.exitCode, CommandLine::kExitOk);
    // Only the start of the line is checked, because the guess's certainty follows the
    // parenthesis.
    QVERIFY2(guessed.err.startsWith(u"Vermuteter Aufbau: --read glyphs,rows,msb-left,bytes=8,active-high,skip=0,first=0 ("_s),
             qPrintable(guessed.err));
    QCOMPARE(guessed.out.count(u"DEFB"_s), 2);
    const Run named = run({u"--read"_s, u"glyphs"_s, u"--export"_s, u"asm"_s, u"--codes"_s, u"0-1"_s, path});
    QCOMPARE(named.outcome.exitCode, CommandLine::kExitOk);
    // No guess to name; the reading note, as for every form.
    QCOMPARE(named.err, u"„%1“: Jedes Zeichen steht unter seinem eigenen Namen in der Datei.\n"_s.arg(path));
    QCOMPARE(named.out, guessed.out);
}

void TestCommandLine::readsWidthsBesideTheRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("err");  // %1: the file's path
    QTest::addColumn<int>("characters");
    // The byte arrays come from WidthFixtures.
    QTest::newRow("advance byte after the rows, C")
        << kAdvanceC << u"font.c"_s << u"Vermuteter Aufbau: --read widths=advance,table=font (sicher)\n"_s << 4;
    QTest::newRow("width and height before the rows, assembler, one glyph too tall")
        << kSizedAsm << u"font.s"_s
        << u"Vermuteter Aufbau: --read widths=sized,table=letters (sicher)\n„%1“: Code 67: Das Zeichen ist 9 Zeilen "
           "hoch, mehr als 8: es bleibt, wie es gelesen wurde.\n"_s
        << 3;
    QTest::newRow("pointers to arrays that begin with their width")
        << kPointers << u"font.c"_s
        << u"Vermuteter Aufbau: --read widths=pointers (sicher)\n„%1“: Code 68: Das Feld „g_A“ gehört auch zu "
           "Code 65 und wird dort bearbeitet.\n"_s
        << 4;
}

void TestCommandLine::readsWidthsBesideTheRows()
{
    // A proportional font is taken unasked, and the guess names its form with widths=.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, file);
    QFETCH(QString, err);
    QFETCH(int, characters);
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    QVERIFY(writeFileBytes(path, bytes));
    const Run guessed = run({u"--export"_s, u"asm"_s, path});
    QCOMPARE(guessed.outcome.exitCode, CommandLine::kExitOk);
    // Only messages that contain %1 get the path. Calling arg on a string without a placeholder
    // makes QString print a warning.
    QCOMPARE(guessed.err, err.contains(u"%1"_s) ? err.arg(path) : err);
    QCOMPARE(guessed.out.count(u"DEFB"_s), characters);
}

void TestCommandLine::exportsReadBack_data()
{
    QTest::addColumn<QStringList>("options");  // of the first export
    QTest::addColumn<QString>("err");          // of reading it back

    // DEFB output is the program's own form, so reading it back needs no guess.
    QTest::newRow("DEFB rows: the program's own form, no guess")
        << QStringList{u"--directive"_s, u"DEFB"_s} << QString();
    // Active-high DB rows are read as a table with its guessed layout, not as the program's own
    // form inverted.
    QTest::newRow("active-high DB rows: a table, not our own form inverted")
        << QStringList{u"--active-high"_s, u"--directive"_s, u"DB"_s}
        << u"Vermuteter Aufbau: --read rows,msb-left,bytes=7,active-high,skip=0,first=32,table=font5x7 (sicher)\n"_s;
    QTest::newRow(".byte 0x with comments in /* */")
        << QStringList{u"--directive"_s, u".byte"_s, u"--hex"_s, u"0x"_s, u"--comments"_s}
        << u"Vermuteter Aufbau: --read rows,msb-left,bytes=7,active-low,skip=0,first=32,table=font5x7 (sicher)\n"_s;
}

void TestCommandLine::exportsReadBack()
{
    // What --export writes, --export reads back to the same DEFB rows, the guess named where it was a table.
    QFETCH(QStringList, options);
    QFETCH(QString, err);
    const QString exported = m_folder.filePath(u"export.asm"_s);
    // The first run exports the template into a file, and the second run reads that file.
    const Run first = run(QStringList{u"--export"_s, u"asm"_s} + options + QStringList{u"-o"_s, exported, m_template});
    QCOMPARE(first.outcome.exitCode, CommandLine::kExitOk);
    const Run back = run({u"--export"_s, u"asm"_s, exported});
    QCOMPARE(back.err, err);
    QCOMPARE(back.outcome.exitCode, CommandLine::kExitOk);
    // Whatever form was written, reading it back must yield the template set in the default DEFB
    // rows.
    QCOMPARE(back.out, QString::fromUtf8(SetExport::exportSet(SourceFile::templateSet(), ExportOptions())));
}

void TestCommandLine::bdf()
{
    // From the program's own form to BDF, and from BDF to DEFB rows: the
    // printable ASCII codes, those the font lacks or holds too large dark.
    const Run exported = run({u"--export"_s, u"bdf"_s, kFixture});
    QCOMPARE(exported.outcome.exitCode, CommandLine::kExitOk);
    const AssemblerSource read = readOrFail<AssemblerSource>(fileBytes(kFixture));
    // The BDF export must equal BdfExport's output for the same characters.
    QCOMPARE(exported.out, QString::fromUtf8(BdfExport::exportSet(read.characters())));

    const Run imported = run({u"--export"_s, u"asm"_s, kFonts + u"template.bdf"_s});
    // "~" is too wide: left alone, and named as the window names it.
    QCOMPARE(imported.err, u"„%1template.bdf“: 95 Zeichen gelesen. 1 Zeichen der Schrift bleibt, wie es ist. Nicht in "
                           "der Ausgabe:\nZeile 1228: Zeichen 126 „char126“ (6 × 2 Punkte) passt nicht in 5 × 8\n"_s.arg(kFonts));
    QCOMPARE(imported.outcome.exitCode, CommandLine::kExitOk);
    // The font's descenders are an eighth row, which goes out as an eighth byte.
    FontFixture descenders{};
    descenders.descenders = true;
    CharacterSet expected = fixtureCharacters(descenders);
    // The BDF import reads 95 characters, so the expected set drops its last glyph.
    expected.glyphs.removeLast();
    // The expected set clears '}' and '~', with indices counted from the set's first code. With a
    // first code of 32, '~' (126) is index 94.
    expected.glyphs['}' - expected.firstCode] = Glyph();
    expected.glyphs['~' - expected.firstCode] = Glyph();
    ExportOptions rows;
    rows.eighthRow = true;
    // eighthRow makes the descender row go out as an eighth byte, as the import writes it.
    QCOMPARE(imported.out, QString::fromUtf8(SetExport::exportSet(expected, rows)));
}

void TestCommandLine::argumentsOfMain()
{
    const char *const argv[] = {"rasterling", "Größe.asm", "--help"};
    // The program name stays first in the list, and the non-ASCII name comes back as the same
    // text.
    QCOMPARE(CommandLine::argumentsOf(3, argv), (QStringList{u"rasterling"_s, u"Größe.asm"_s, u"--help"_s}));
}

void TestCommandLine::namesThatAreNotUtf8_data()
{
    QTest::addColumn<QByteArray>("input");   // bytes of the names, in the test's folder
    QTest::addColumn<QByteArray>("output");  // empty: standard output
    QTest::addColumn<QString>("err");        // %1: the folder

    // A byte that is not valid UTF-8 is shown as U+FFFD in every message.
    const QString reason = u"Der Name enthält Bytes, die kein gültiges UTF-8 sind (hier als „\uFFFD“ gezeigt); bitte "
                           "die Datei umbenennen.\n"_s;
    QTest::newRow("an input named in Latin-1")
        << "lat\xe4.asm"_ba << QByteArray() << u"„%1/lat\uFFFD.asm“ kann nicht gelesen werden: "_s + reason;
    // The input here has a plain name. Only the output name holds the bad byte.
    QTest::newRow("an output named in Latin-1")
        << "vorlage.asm"_ba << "out\xe4.inc"_ba << u"„%1/out\uFFFD.inc“ kann nicht gespeichert werden: "_s + reason;
}

// A file name in bytes that are not UTF-8 is refused with a message; nothing
// is read from or written to another name than the one given.
void TestCommandLine::namesThatAreNotUtf8()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(QString, err);

    QTemporaryDir folder;
    const QByteArray dir = QFile::encodeName(folder.path());
    const QByteArray inputPath = dir + '/' + input;
    // A raw open creates the file under its exact bytes, which a name given to QFile as a QString
    // could not carry.
    const int fd = ::open(inputPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray set = templateSourceBytes();
    QCOMPARE(::write(fd, set.constData(), size_t(set.size())), ssize_t(set.size()));
    ::close(fd);
    const QByteArray outputPath = dir + '/' + output;
    // QTemporaryDir lists its files by decoded names and could not remove these.
    const auto removeRawNames = qScopeGuard([&] {
        for (const QByteArray &path : {inputPath, outputPath, QFile::encodeName(QFile::decodeName(outputPath))})
            ::unlink(path.constData());
    });
    QList<QByteArray> argv{"rasterling", "--export", "asm", inputPath};
    if (!output.isEmpty())
        argv += {"-o", outputPath};
    QList<const char *> pointers;
    for (const QByteArray &argument : argv)
        pointers.append(argument.constData());

    // The byte arguments go through argumentsOf as main would pass them, and mid(1) drops the
    // program name.
    const Run result = run(CommandLine::argumentsOf(int(pointers.size()), pointers.data()).mid(1));
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitFileError);
    QCOMPARE(result.err, err.arg(folder.path()));
    QCOMPARE(result.out, QString());
    // Neither the name given nor the one Qt would make of it.
    if (!output.isEmpty()) {
        // Neither the raw output name nor its decoded form may exist after the refusal.
        QVERIFY(::access(outputPath.constData(), F_OK) != 0);
        QVERIFY(::access(QFile::encodeName(QFile::decodeName(outputPath)).constData(), F_OK) != 0);
    }
}

void TestCommandLine::standardOutputThatCannotBeWritten_data()
{
    QTest::addColumn<StandardOutput>("output");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    const QString full = u"Auf dem Datenträger ist kein Platz mehr frei."_s;
    // m_template is already set here, because initTestCase runs before this data function.
    const QStringList exportArguments{u"--export"_s, u"asm"_s, m_template};
    QTest::newRow("export into a full device") << StandardOutput::FullDevice << exportArguments << full;
    // Help and version must also notice a failed write and report it.
    QTest::newRow("help into a full device") << StandardOutput::FullDevice << QStringList{u"--help"_s} << full;
    QTest::newRow("version into a full device") << StandardOutput::FullDevice << QStringList{u"--version"_s} << full;
    QTest::newRow("export into a file on a full disk") << StandardOutput::FileOnFullDisk << exportArguments << full;
    QTest::newRow("export past the file size limit")
        << StandardOutput::FileOverSizeLimit << exportArguments << u"Die Datei würde größer, als erlaubt ist."_s;
}

// Standard output that takes nothing: one German line, exit status 1.
void TestCommandLine::standardOutputThatCannotBeWritten()
{
    QFETCH(StandardOutput, output);
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);

    // Built for every row, but used only by the full-disk case.
    SmallFileSystem disk;
    QString target = m_folder.filePath(u"ausgabe.txt"_s);
    std::function<void()> inChild;
    switch (output) {
    case StandardOutput::FullDevice:
        // A device node of the test's own that behaves as /dev/full.
        target = m_folder.filePath(u"voll"_s);
        // mknod fails if the node already exists, so anything left from an earlier row is removed
        // first.
        QFile::remove(target);
        // The minor number 7 gives the node the behaviour of /dev/full. Creating device nodes
        // usually needs privileges, so the row is skipped where it fails.
        if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("no device node can be made here");
        break;
    case StandardOutput::FileOnFullDisk:
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.problem()));
        // Filling the small file system leaves no room for the output.
        QVERIFY(disk.fill());
        target = disk.filePath(u"ausgabe.txt"_s);
        break;
    case StandardOutput::FileOverSizeLimit:
        // This runs in the child. With SIGXFSZ ignored, a write past the limit fails instead of
        // ending the process. A limit of 16 bytes is below any output here.
        inChild = [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{kSmallFileLimit, kSmallFileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        };
        break;
    }
    QProcess process;
    // For the size-limit case, the target is still ausgabe.txt in the shared folder.
    process.setStandardOutputFile(target);
    startProgram(process, arguments, inChild);
    QVERIFY(process.waitForFinished(20000));
    // A normal exit shows that no signal ended the program.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             u"Die Standardausgabe kann nicht geschrieben werden: "_s + reason + u'\n');
    QCOMPARE(process.exitCode(), CommandLine::kExitFileError);
}

// rasterling --export asm SET | head: head takes what it wants, and the
// program stops quietly, without a message and without failing.
void TestCommandLine::readerThatStopsEarlyIsNoFailure()
{
    const QString input = m_folder.filePath(u"gross.asm"_s);
    QFile file(input);
    // This writes the large set file described by largeSetFile, whose export is more than the pipe
    // holds.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(largeSetFile()) > 0);
    file.close();
    QProcess program;
    QProcess head;
    // The pipe is set up before either process starts. head is started first, so the pipe already
    // has a reader when the program begins to write.
    program.setStandardOutputProcess(&head);
    head.start(u"head"_s, {u"-c"_s, u"100"_s});
    // startProgram resets SIGPIPE, so a program that did not guard against it would be ended by
    // the signal once head has exited.
    startProgram(program, {u"--export"_s, u"asm"_s, input});
    QVERIFY(head.waitForFinished(20000));
    QVERIFY(program.waitForFinished(20000));
    // head -c 100 takes exactly 100 bytes and then exits.
    QCOMPARE(head.readAllStandardOutput().size(), 100);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(program.exitCode(), CommandLine::kExitOk);
}

// SpelledFile::addRows supplies the spelling column that outputThatIsTheInput fetches.
void TestCommandLine::outputThatIsTheInput_data() { SpelledFile::addRows(); }

// -o naming the input file, however: exit status 2, the input untouched.
void TestCommandLine::outputThatIsTheInput()
{
    QFETCH(QString, spelling);
    const SpelledFile file(fixtureBytes(u"firmware.asm"_s));
    QVERIFY(file.isMade());
    const QString input = file.path();
    // The same file as the input, written the way this row's spelling gives it.
    const QString output = file.spelled(spelling);

    const Run result = run({u"--export"_s, u"asm"_s, u"-o"_s, output, input});
    // Naming the input as the output is a usage error with exit code 2, and its message ends with
    // the help line.
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitUsageError);
    QCOMPARE(result.err, u"„%1“ ist die Eingabedatei; der Export darf sie nicht ersetzen.\nHilfe: rasterling --help\n"_s
                             .arg(output));
    // The input keeps its original bytes.
    QCOMPARE(fileBytes(input), fixtureBytes(u"firmware.asm"_s));
}

// -o onto a file of mode 0444: refused, the file and its mode as they were.
void TestCommandLine::outputOntoAReadOnlyFile()
{
    const QString path = m_folder.filePath(u"schreibgeschuetzt.inc"_s);
    QFile file(path);
    // The file holds the four bytes "alt\n", which are checked again after the run.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("alt\n") == 4);
    file.close();
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(::chmod(native.constData(), 0444) == 0);
    const Run result = run({u"--export"_s, u"asm"_s, u"-o"_s, path, m_template});
    // Writing onto a read-only file is refused as a file error.
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitFileError);
    QCOMPARE(result.err, u"„%1“ kann nicht gespeichert werden: Die Datei ist schreibgeschützt.\n"_s.arg(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "alt\n"_ba);
    struct stat status = {};
    QVERIFY(::stat(native.constData(), &status) == 0);
    // Masking with 07777 compares every permission and special bit, so the mode must still be
    // exactly 0444.
    QCOMPARE(status.st_mode & 07777, mode_t(0444));
}

void TestCommandLine::outputIntoANodeKeepsTheNode_data()
{
    QTest::addColumn<Node>("node");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");   // empty: no message

    // A null device takes everything, so the run succeeds without a message.
    QTest::newRow("a null device") << Node::NullDevice << CommandLine::kExitOk << QString();
    QTest::newRow("a named pipe") << Node::NamedPipe << CommandLine::kExitOk << QString();
    // A full device refuses with the same reason as a full disk.
    QTest::newRow("a full device") << Node::FullDevice << CommandLine::kExitFileError
                                   << u"Auf dem Datenträger ist kein Platz mehr frei."_s;
    QTest::newRow("a socket") << Node::Socket << CommandLine::kExitFileError
                              << u"Kein Empfänger: Das Gerät fehlt oder niemand nimmt die Daten an."_s;
}

// -o onto a device, a pipe or a socket writes into it, or says why not; the
// node is never replaced by a regular file.
void TestCommandLine::outputIntoANodeKeepsTheNode()
{
    QFETCH(Node, node);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);

    // Each row uses its own folder, because every row creates a node called ziel.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"ziel"_s);
    const QByteArray native = QFile::encodeName(path);
    int socketFd = -1;
    switch (node) {
    case Node::NullDevice:
    case Node::FullDevice:
        // The minor number is chosen by kind: 3 for NullDevice and 7 for FullDevice. Rows are
        // skipped where device nodes cannot be made.
        if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, node == Node::NullDevice ? 3 : 7)) != 0)
            QSKIP("no device node can be made here");
        break;
    case Node::NamedPipe:
        QVERIFY(::mkfifo(native.constData(), 0600) == 0);
        break;
    case Node::Socket: {
        // Binding creates the socket file at the path. Nothing listens on it.
        socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is zero-filled and the path is strictly shorter than it, so the copy keeps its
        // terminating zero.
        QVERIFY(size_t(native.size()) < sizeof address.sun_path);
        std::copy(native.begin(), native.end(), address.sun_path);
        QVERIFY(::bind(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
        break;
    }
    }
    // The node's type is recorded before the run, so it can be compared after it.
    const mode_t type = typeOf(path);
    std::optional<PipeReader> reader;
    // The reader opens the FIFO before the program runs, so the program's open for writing finds a
    // reader already there.
    if (node == Node::NamedPipe)
        reader.emplace(path);

    const Run result = run({u"--export"_s, u"asm"_s, u"-o"_s, path, m_template});
    // The socket is closed only after the run, so it stays bound while the program tries to write.
    if (socketFd >= 0)
        ::close(socketFd);
    QCOMPARE(result.outcome.exitCode, exitCode);
    QCOMPARE(result.err, reason.isEmpty() ? QString() : u"„%1“ kann nicht gespeichert werden: %2\n"_s.arg(path, reason));
    // The node must keep its type and must not be replaced by a regular file.
    QCOMPARE(typeOf(path), type);
    if (reader) {
        const AssemblerSource read = readOrFail<AssemblerSource>(fileBytes(m_template));
        // bytes() waits until the writer has closed the pipe, and the bytes must then equal the
        // default export of the template.
        QCOMPARE(reader->bytes(), SetExport::exportSet(read.characters(), ExportOptions()));
    }
}

// Builds main with a QCoreApplication and no GUI. The moc include that follows is needed because
// the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
