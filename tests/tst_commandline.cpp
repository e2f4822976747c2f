// SPDX-License-Identifier: MIT
// The command line without a window: what it hands back to start the
// window, what it exports, and its German messages and exit codes.
#include "commandline/CommandLine.h"
#include "export/BdfExport.h"
#include "export/SetExport.h"
#include "sourcefile/AssemblerSource.h"
#include "sourcefile/TemplateSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ExportOptions)

namespace {

const QString kVersion = u"1.2.3"_s;
const QString kFixture = u"" RASTERLING_TESTS_DIR "/fixtures/firmware.asm"_s;
const QString kFonts = u"" RASTERLING_TESTS_DIR "/fixtures/fonts/"_s;

struct Run
{
    CommandLine::Outcome outcome;
    QString out;
    QString err;
};

Run run(const QStringList &arguments)
{
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.outcome = CommandLine::run(QStringList{u"/usr/bin/rasterling"_s} + arguments, kVersion, out, err);
    return result;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void exportMatchesTheExporter_data();
    void exportMatchesTheExporter();
    void exportIntoAFile_data();
    void exportIntoAFile();
    void readsTables_data();
    void readsTables();
    void bdf();
    void argumentsOfMain();

private:
    QStringList resolved(QStringList arguments) const;
    QTemporaryDir m_folder;
};

QStringList TestCommandLine::resolved(QStringList arguments) const
{
    for (QString &argument : arguments) {
        argument.replace(u"%FIXTURE%"_s, kFixture);
        argument.replace(u"%DIR%"_s, m_folder.path());
        argument.replace(u"%FONTS%"_s, kFonts);
    }
    return arguments;
}

void TestCommandLine::outcome_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");       // -1: the window starts
    QTest::addColumn<QString>("fileToOpen");
    QTest::addColumn<QString>("out");        // a part of what is printed
    QTest::addColumn<QString>("err");        // the whole message; empty: none

    const QString help = u"\nHilfe: rasterling --help\n"_s;
    QTest::newRow("nothing: the window with a new set") << QStringList() << -1 << QString() << QString() << QString();
    QTest::newRow("a file: the window with it") << QStringList{u"zeichen.asm"_s} << -1 << u"zeichen.asm"_s << QString()
                                                << QString();
    QTest::newRow("the toolkit's own options are left to it")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"-reverse"_s, u"zeichen.asm"_s} << -1 << u"zeichen.asm"_s
        << QString() << QString();
    QTest::newRow("two files") << QStringList{u"a.asm"_s, u"b.asm"_s} << 2 << QString() << QString()
                               << u"Es kann nur eine Datei geöffnet werden."_s + help;
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << QString() << u"Aufruf: rasterling [DATEI]\n"_s
                            << QString();
    QTest::newRow("-h names every option") << QStringList{u"-h"_s} << 0 << QString() << u"  --name NAME "_s << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << QString() << u"Rasterling 1.2.3\n"_s << QString();
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << 2 << QString() << QString()
                                    << u"Unbekannte Option „--frobnicate“."_s + help;
    QTest::newRow("value missing") << QStringList{u"x.asm"_s, u"--export"_s} << 2 << QString() << QString()
                                   << u"Der Option „--export“ fehlt ihr Wert."_s + help;
    QTest::newRow("export option without --export") << QStringList{u"--columns"_s, u"x.asm"_s} << 2 << QString()
                                                    << QString() << u"„--columns“ gilt nur mit --export."_s + help;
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
    QTest::newRow("a name C cannot take") << QStringList{u"--export"_s, u"c"_s, u"--name"_s, u"9x"_s, u"%FIXTURE%"_s}
                                          << 2 << QString() << QString()
                                          << u"„9x“ ist kein Name für ein C-Array."_s + help;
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
    QTest::newRow("export of a missing file") << QStringList{u"--export"_s, u"asm"_s, u"%DIR%/fehlt.asm"_s} << 1
                                              << QString() << QString()
                                              << u"„%DIR%/fehlt.asm“ kann nicht gelesen werden: Die Datei gibt es nicht.\n"_s;
    QTest::newRow("export into a folder") << QStringList{u"--export"_s, u"asm"_s, u"-o"_s, u"%DIR%"_s, u"%FIXTURE%"_s}
                                          << 1 << QString() << QString() << u"„%DIR%“ ist ein Ordner.\n"_s;
    QTest::newRow("export to stdout") << QStringList{u"--export"_s, u"asm"_s, u"%FIXTURE%"_s} << 0 << QString()
                                      << u"\tDEFB 0FFH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH\n"_s << QString();
    QTest::newRow("the LCD's RAM has one layout")
        << QStringList{u"--export"_s, u"hd44780"_s, u"--active-high"_s, u"%FIXTURE%"_s} << 2 << QString() << QString()
        << u"„--active-high“ gilt nicht für hd44780."_s + help;
    QTest::newRow("a BDF font has one form")
        << QStringList{u"--export"_s, u"bdf"_s, u"--hex"_s, u"0x"_s, u"%FIXTURE%"_s} << 2 << QString() << QString()
        << u"„--hex“ gilt nicht für bdf."_s + help;
    QTest::newRow("--read is for tables, not BDF")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"rows"_s, u"%FONTS%template.bdf"_s} << 1 << QString()
        << QString() << u"„%FONTS%template.bdf“ ist eine BDF-Schrift; --read gilt nur für Tabellen.\n"_s;
    QTest::newRow("--read without --export") << QStringList{u"--read"_s, u"rows"_s, u"x.c"_s} << 2 << QString()
                                             << QString() << u"„--read“ gilt nur mit --export."_s + help;
    QTest::newRow("a word --read does not know")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"columns,sideways"_s, u"%FONTS%columns_flat.c"_s} << 2
        << QString() << QString()
        << u"„sideways“ ist kein Wort für den Aufbau (rows, columns, msb-top, lsb-top, msb-left, lsb-left, "
           "active-high, active-low, bytes=7|8, skip=N, first=N, table=NAME)."_s + help;
    QTest::newRow("words that clash")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"rows,lsb-top"_s, u"%FONTS%columns_flat.c"_s} << 2
        << QString() << QString() << u"„rows“ und „lsb-top“ schließen einander aus."_s + help;
    QTest::newRow("a table the file does not have")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"table=glyphs"_s, u"%FONTS%columns_flat.c"_s} << 1
        << QString() << QString() << u"„%FONTS%columns_flat.c“ enthält keine Tabelle „glyphs“.\n"_s;
    QTest::newRow("neither a character line nor a table")
        << QStringList{u"--export"_s, u"asm"_s, u"%FONTS%../empty_main.cpp"_s} << 1 << QString() << QString()
        << u"„%FONTS%../empty_main.cpp“ enthält keine Zeichenzeile und keine Tabelle mit Bytewerten.\n"_s;
    QTest::newRow("no whole character in the layout asked for")
        << QStringList{u"--export"_s, u"asm"_s, u"--read"_s, u"skip=10000"_s, u"%FONTS%columns_flat.c"_s} << 1
        << QString() << QString()
        << u"„%FONTS%columns_flat.c“ enthält keine Tabelle mit einem ganzen Zeichen in diesem Aufbau.\n"_s;
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, fileToOpen);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run result = run(resolved(arguments));
    QCOMPARE(result.outcome.startWindow, exitCode < 0);
    if (exitCode >= 0)
        QCOMPARE(result.outcome.exitCode, exitCode);
    QCOMPARE(result.outcome.fileToOpen, fileToOpen);
    QVERIFY2(result.out.contains(out), qPrintable(result.out));
    QCOMPARE(result.err, resolved({err}).constFirst());
}

void TestCommandLine::exportMatchesTheExporter_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ExportOptions>("options");

    QTest::newRow("asm, defaults") << QStringList{u"--export"_s, u"asm"_s} << ExportOptions();
    ExportOptions byte;
    byte.directive = ExportOptions::Directive::Byte;
    byte.hex = ExportOptions::HexStyle::Dollar;
    QTest::newRow(".byte writes hex with a dollar unless told")
        << QStringList{u"--export"_s, u"asm"_s, u"--directive"_s, u".byte"_s} << byte;
    ExportOptions db;
    db.directive = ExportOptions::Directive::Db;
    db.hex = ExportOptions::HexStyle::ZeroX;
    db.comments = true;
    QTest::newRow("DB, 0x, comments")
        << QStringList{u"--export=asm"_s, u"--directive"_s, u"db"_s, u"--hex"_s, u"0x"_s, u"--comments"_s} << db;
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
    ExportOptions avr;
    avr.language = ExportOptions::Language::C;
    avr.isStatic = true;
    avr.progmem = true;
    QTest::newRow("c, static, PROGMEM") << QStringList{u"--export"_s, u"c"_s, u"--static"_s, u"--progmem"_s} << avr;
}

void TestCommandLine::exportMatchesTheExporter()
{
    QFETCH(QStringList, arguments);
    QFETCH(ExportOptions, options);

    const Run result = run(arguments + QStringList{kFixture});
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitOk);
    QVERIFY(!result.outcome.startWindow);
    QCOMPARE(result.err, QString());
    const auto read = AssemblerSource::readFile(kFixture);
    QVERIFY(read.source);
    QCOMPARE(result.out, QString::fromUtf8(SetExport::exportSet(read.source->characters(), options)));
}

void TestCommandLine::exportIntoAFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<ExportOptions>("options");

    QTest::newRow("asm") << u"asm"_s << u"ausgabe.inc"_s << ExportOptions();
    ExportOptions header;
    header.language = ExportOptions::Language::C;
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
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, QString());
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const auto read = AssemblerSource::readFile(kFixture);
    QCOMPARE(written.readAll(), SetExport::exportSet(read.source->characters(), options));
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
    QTest::newRow("header bytes guessed")
        << u"columns_header.c"_s << QStringList()
        << u"Vermuteter Aufbau: --read columns,lsb-top,active-high,skip=5,first=32,table=System5x8 (sicher)\n"_s;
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
    const Run result = run(read + QStringList{u"--export"_s, u"asm"_s, kFonts + file});
    QCOMPARE(result.err, err);
    QCOMPARE(result.outcome.exitCode, CommandLine::kExitOk);
    // The descenders of columns_header.c are an eighth row, which DEFB rows do not hold.
    QCOMPARE(result.out, QString::fromUtf8(SetExport::exportSet(SourceFile::templateSet(), ExportOptions())));
}

void TestCommandLine::bdf()
{
    // From the program's own form to BDF, and from BDF to DEFB rows: the
    // printable ASCII codes, those the font lacks or holds too large dark.
    const Run exported = run({u"--export"_s, u"bdf"_s, kFixture});
    QCOMPARE(exported.outcome.exitCode, CommandLine::kExitOk);
    const auto read = AssemblerSource::readFile(kFixture);
    QCOMPARE(exported.out, QString::fromUtf8(BdfExport::exportSet(read.source->characters())));

    const Run imported = run({u"--export"_s, u"asm"_s, kFonts + u"template.bdf"_s});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.outcome.exitCode, CommandLine::kExitOk);
    CharacterSet expected = SourceFile::templateSet();
    expected.glyphs.removeLast();
    expected.glyphs['}' - expected.firstCode] = Glyph();
    expected.glyphs['~' - expected.firstCode] = Glyph();
    QCOMPARE(imported.out, QString::fromUtf8(SetExport::exportSet(expected, ExportOptions())));
}

void TestCommandLine::argumentsOfMain()
{
    const char *const argv[] = {"rasterling", "Größe.asm", "--help"};
    QCOMPARE(CommandLine::argumentsOf(3, argv), (QStringList{u"rasterling"_s, u"Größe.asm"_s, u"--help"_s}));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
