// SPDX-License-Identifier: MIT
// The exports as firmware developers use them: assembled by pasmo (DEFB,
// DB), ca65 (.byte $FF) and GNU as (.byte 0xFF), compiled by gcc and avr-gcc
// with every warning an error, and the bytes they make are the set's bytes.
#include "ProportionalSets.h"
#include "export/CharacterChoice.h"
#include "export/SetExport.h"
#include "export/TextColumns.h"
#include "TextFixtures.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Options = ExportOptions;
// Registering ExportOptions and CharacterSet as metatypes lets QTest::addColumn and QFETCH carry
// them as columns of test data.
Q_DECLARE_METATYPE(ExportOptions)
Q_DECLARE_METATYPE(CharacterSet)

namespace {

// GccTwoUnits: the header included by two source files of one program.
enum class Tool { Pasmo, Ca65, GnuAs, Gcc, GccTwoUnits, AvrGcc };

// These flags are shared by the host gcc runs and by avr-gcc. With -Werror, any warning the
// exported header draws under pedantic C99 fails the run just as an error would.
const QStringList kStrictC{u"-std=c99"_s, u"-pedantic"_s, u"-Wall"_s, u"-Wextra"_s, u"-Werror"_s};

// ld65 lays the table at address 0 of a plain binary.
const QByteArray kLd65Layout = "MEMORY { ROM: start = $0000, size = $10000, file = %O; }\n"
                               "SEGMENTS { CODE: load = ROM, type = ro; }\n";

// Includes the header twice, as two headers of a firmware may, and writes
// the constants and the table.
QByteArray hostDriver(const QString &name)
{
    // The export's name is used as-is as the C identifier of the table.
    const QByteArray array = name.toUtf8();
    // The upper-cased name is the prefix of the header's macros. For example, the name zeichen is
    // read as ZEICHEN_FIRST and ZEICHEN_COUNT.
    const QByteArray macros = array.toUpper();
    // The driver first prints one line with the first code and the count, then the raw table
    // bytes. toolsTakeTheExport splits the output at that line. Including the header twice fails
    // to compile unless the header guards its own contents.
    return "#include \"font.h\"\n#include \"font.h\"\n#include <stdio.h>\n\nint main(void)\n{\n"
           "    printf(\"%d %d\\n\", " + macros + "_FIRST, " + macros + "_COUNT);\n"
           "    fwrite(" + array + ", 1, sizeof " + array + ", stdout);\n    return 0;\n}\n";
}

// A second source file of the program that reads the table too.
QByteArray secondUnit(const QString &name)
{
    // Indexing with [0][0] needs the table to be two-dimensional. With main.c and second.c linked
    // together, each definition in the header appears once in each object file, so the link fails
    // unless the header keeps those definitions out of external linkage.
    return "#include \"font.h\"\n\nint first_byte(void);\nint first_byte(void)\n{\n    return " + name.toUtf8()
        + "[0][0];\n}\n";
}

// The same for an AVR: the table stays in flash, read with pgm_read_byte.
QByteArray avrDriver(const QString &name)
{
    // main.c includes nothing but font.h, so uint8_t and pgm_read_byte must both come from the
    // exported header itself.
    const QByteArray array = name.toUtf8();
    const QByteArray macros = array.toUpper();
    // The bound check keeps the flash read inside the table. Reading the table also means a static
    // table counts as used under kStrictC's warnings.
    return "#include \"font.h\"\n#include \"font.h\"\n\nuint8_t first_row(uint8_t code);\n"
           "uint8_t first_row(uint8_t code)\n{\n"
           "    return code < " + macros + "_FIRST + " + macros + "_COUNT ? pgm_read_byte(&" + array + "[code - "
           + macros + "_FIRST][0]) : 0;\n}\n";
}

// The whole table of a proportional form, and the widths beside rows or
// columns after it, as the program sees them.
QByteArray proportionalDriver(const Options &options)
{
    // Proportional layouts carry their widths inside the table. Only the other layouts have a
    // separate NAME_widths array, which is written straight after the table.
    const QByteArray array = options.name.toUtf8();
    QByteArray widths;
    if (!options.isProportional())
        widths = "    fwrite(" + array + "_widths, 1, sizeof " + array + "_widths, stdout);\n";
    return "#include \"font.h\"\n#include \"font.h\"\n#include <stdio.h>\n\nint main(void)\n{\n"
           "    fwrite(" + array + ", 1, sizeof " + array + ", stdout);\n" + widths + "    return 0;\n}\n";
}

// An AVR reads a proportional font's bytes one by one out of flash.
QByteArray proportionalAvrDriver(const Options &options)
{
    // A proportional table is one-dimensional and bounded by its NAME_SIZE macro, so the driver
    // reads single bytes by index.
    const QByteArray array = options.name.toUtf8();
    return "#include \"font.h\"\n\nuint8_t font_byte(uint16_t index);\nuint8_t font_byte(uint16_t index)\n{\n"
           "    return index < " + array.toUpper() + "_SIZE ? pgm_read_byte(&" + array + "[index]) : 0;\n}\n";
}

// The reference bytes come from SetExport::encode glyph by glyph, in set order, and not from the
// exported text. A tool's output must therefore equal encode's bytes. An empty set gives an empty
// array.
QByteArray expectedBytes(const CharacterSet &set, const Options &options)
{
    QByteArray bytes;
    for (const Glyph &glyph : set.glyphs) {
        for (const quint8 byte : SetExport::encode(glyph, options))
            bytes.append(char(byte));
    }
    return bytes;
}

// Includes the text's header twice and writes its length and its columns.
QByteArray textDriver(const QString &name)
{
    const QByteArray array = name.toUtf8();
    return "#include \"text.h\"\n#include \"text.h\"\n#include <stdio.h>\n\nint main(void)\n{\n"
           "    printf(\"%d\\n\", " + array.toUpper() + "_LENGTH);\n"
           "    fwrite(" + array + ", 1, sizeof " + array + ", stdout);\n    return 0;\n}\n";
}

// The characters of text read back from the columns a tool made, apart from
// the writer: each glyph's own width of columns, row 1 in bit 0, lit = 1,
// the eighth row in bit 7, then gap dark columns. Empty where the columns
// do not match the set's characters.
QString misreadCharacter(const CharacterSet &set, const QString &text, int gap, const QByteArray &columns)
{
    // at counts columns across the whole text, characters and gaps together, so each glyph is
    // checked at its own offset in the output.
    qsizetype at = 0;
    for (const int code : TextColumns::codesOf(text)) {
        // The code minus firstCode indexes the glyph. Every character of the text is taken to lie
        // inside the set.
        const Glyph &glyph = set.glyphs.at(code - set.firstCode);
        for (int column = 1; column <= glyph.width(); ++column, ++at) {
            for (int row = 1; row <= Glyph::kEighthRow; ++row) {
                // Columns past the end of the output read as dark. A short output then fails at
                // its first expected lit lamp, with a position, instead of reading out of range.
                // For example, the byte 0x05 lights rows 1 and 3.
                const bool lit = at < columns.size() && (quint8(columns[at]) >> (row - 1) & 1) != 0;
                if (lit != glyph.lit(row, column))
                    return u"code %1, row %2, column %3"_s.arg(code).arg(row).arg(column);
            }
        }
        for (int dark = 0; dark < gap; ++dark, ++at) {
            // Each gap column must exist and be entirely dark.
            if (at >= columns.size() || columns[at] != 0)
                return u"the gap after code %1"_s.arg(code);
        }
    }
    // Leftover output is reported as a count. For example, two trailing bytes give "2 columns
    // more".
    return at == columns.size() ? QString() : u"%1 columns more"_s.arg(columns.size() - at);
}

// Workshop holds one temporary folder: it writes the inputs, runs the tools in that folder and
// reads their results back. Its methods are const, and the failure text is mutable, so helpers
// taking a const reference can still run tools.
class Workshop
{
public:
    // In a constructor, QVERIFY records the failure but returns only from the constructor; the
    // test goes on.
    Workshop() { QVERIFY(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comparing the written count with the size catches short writes, not only a failed open.
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        // A file that is missing, for example after a tool failed, reads as empty rather than
        // aborting.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs a tool in the folder: its standard output, or a failure with what
    // it said, after which no further tool runs.
    QByteArray run(const QString &program, const QStringList &arguments) const
    {
        // Once one command has failed, every later run is skipped. failure() therefore names the
        // first command that failed, and tools are not run on inputs that were never made.
        if (!m_failure.isEmpty())
            return {};
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(program, arguments);
        // A run fails if it takes longer than 60 seconds, if it crashes, or if it exits with a
        // nonzero code.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            // The message holds the command line followed by the tool's error output and then its
            // normal output.
            m_failure = program + u' ' + arguments.join(u' ') + u":\n"_s
                + QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput());
            return {};
        }
        return process.readAllStandardOutput();
    }

    QString failure() const { return m_failure; }

    // The bytes an assembler (pasmo, ca65 with ld65, GNU as) makes of source.
    QByteArray assemble(Tool tool, const QByteArray &source) const
    {
        // Each branch writes the source, runs the tool chain and leaves font.bin. Other tools fall
        // through to an empty result.
        switch (tool) {
        case Tool::Pasmo:
            write(u"font.asm"_s, source);
            // PASMO is a macro expanding to a string literal, pasted between the two empty
            // literals so the program's path becomes a QString literal. The same holds for the
            // other tool macros.
            run(u"" PASMO ""_s, {u"font.asm"_s, u"font.bin"_s});
            break;
        case Tool::Ca65:
            write(u"font.s"_s, source);
            // The linker needs kLd65Layout to lay the CODE segment out as a plain binary.
            write(u"rom.cfg"_s, kLd65Layout);
            run(u"" CA65 ""_s, {u"-o"_s, u"font.o"_s, u"font.s"_s});
            run(u"" LD65 ""_s, {u"-C"_s, u"rom.cfg"_s, u"-o"_s, u"font.bin"_s, u"font.o"_s});
            break;
        case Tool::GnuAs:
            write(u"font.s"_s, source);
            run(u"" GNU_AS ""_s, {u"-o"_s, u"font.o"_s, u"font.s"_s});
            // Only the .text section is copied out as raw bytes, so the GNU as table must end up
            // in .text to be compared.
            run(u"" OBJCOPY ""_s, {u"-O"_s, u"binary"_s, u"-j"_s, u".text"_s, u"font.o"_s, u"font.bin"_s});
            break;
        default:
            return {};
        }
        return read(u"font.bin"_s);
    }

private:
    // The folder and its files are removed together with the Workshop.
    QTemporaryDir m_dir;
    // The text stays empty while every run has succeeded.
    mutable QString m_failure;
};

// The bytes avr-gcc puts into flash for the export text, read by driver.
QByteArray inAvrFlash(const Workshop &workshop, const QByteArray &text, const QByteArray &driver)
{
    // inAvrFlash only compiles (-c) and never links. The bytes compared are those of main.o's
    // .progmem.data section, where PROGMEM data goes under avr-gcc, so a table outside flash
    // yields no bytes.
    workshop.write(u"font.h"_s, text);
    workshop.write(u"main.c"_s, driver);
    workshop.run(u"" AVR_GCC ""_s,
                 kStrictC + QStringList{u"-mmcu=atmega328p"_s, u"-Os"_s, u"-c"_s, u"-o"_s, u"main.o"_s, u"main.c"_s});
    workshop.run(u"" AVR_OBJCOPY ""_s, {u"-O"_s, u"binary"_s, u"-j"_s, u".progmem.data"_s, u"main.o"_s, u"font.bin"_s});
    return workshop.read(u"font.bin"_s);
}

} // namespace

// Tool lives in the anonymous namespace, so it is registered here to serve as a column of test
// data.
Q_DECLARE_METATYPE(Tool)

class TestExportTools : public QObject
{
    Q_OBJECT

private slots:
    void toolsTakeTheExport_data();
    void toolsTakeTheExport();
    void proportionalFormsThroughTheTools_data();
    void proportionalFormsThroughTheTools();
    void registersAreNoLabels_data();
    void registersAreNoLabels();
    void toolsTakeTheTextColumns_data();
    void toolsTakeTheTextColumns();
};

void TestExportTools::toolsTakeTheExport_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<Tool>("tool");

    // Default options: DEFB with the default hex style, here with pictures in comments.
    Options defb;
    defb.comments = true;
    QTest::newRow("DEFB 0FFH, pictures: pasmo") << defb << Tool::Pasmo;
    Options db;
    db.directive = Options::Directive::Db;
    db.hex = Options::HexStyle::Dollar;
    db.layout = Options::Layout::Columns;
    db.name = u"zeichen"_s;
    QTest::newRow("DB $FF, columns, own label: pasmo") << db << Tool::Pasmo;
    Options zeroX;
    zeroX.hex = Options::HexStyle::ZeroX;
    zeroX.polarity = Options::Polarity::ActiveHigh;
    QTest::newRow("DEFB 0xFF, active high: pasmo") << zeroX << Tool::Pasmo;

    Options ca65;
    ca65.directive = Options::Directive::Byte;
    ca65.hex = Options::HexStyle::Dollar;
    ca65.comments = true;
    QTest::newRow(".byte $FF, pictures: ca65") << ca65 << Tool::Ca65;
    Options ca65Columns = ca65;
    ca65Columns.layout = Options::Layout::Columns;
    ca65Columns.bitOrder = Options::BitOrder::TopIsLsb;
    QTest::newRow(".byte $FF, columns, row 1 in bit 0: ca65") << ca65Columns << Tool::Ca65;

    Options gnuAs = ca65;
    gnuAs.hex = Options::HexStyle::ZeroX;
    QTest::newRow(".byte 0xFF, pictures: GNU as") << gnuAs << Tool::GnuAs;
    Options gnuAsColumns = gnuAs;
    gnuAsColumns.layout = Options::Layout::Columns;
    gnuAsColumns.polarity = Options::Polarity::ActiveHigh;
    QTest::newRow(".byte 0xFF, columns, active high: GNU as") << gnuAsColumns << Tool::GnuAs;

    Options c;
    c.language = Options::Language::C;
    QTest::newRow("C header: gcc") << c << Tool::Gcc;
    Options cPictures = c;
    cPictures.comments = true;
    cPictures.isStatic = true;
    cPictures.layout = Options::Layout::Columns;
    cPictures.name = u"zeichen"_s;
    QTest::newRow("C header, static, pictures, columns: gcc") << cPictures << Tool::Gcc;
    Options avr = c;
    avr.isStatic = true;
    avr.progmem = true;
    avr.comments = true;
    QTest::newRow("C header, static, PROGMEM: avr-gcc") << avr << Tool::AvrGcc;
    Options avrShared = c;
    avrShared.progmem = true;
    QTest::newRow("C header, PROGMEM: avr-gcc") << avrShared << Tool::AvrGcc;

    // The LCD's characters were once no const and no static: two files that
    // included them defined them twice, and the program did not link.
    Options lcd = c;
    lcd.layout = Options::Layout::Hd44780;
    lcd.name = u"lcd"_s;
    lcd.comments = true;
    // choosing copies the HD44780 options and sets only the choice and the chosen codes or
    // characters.
    const auto choosing = [lcd](Options::Choice choice, const QString &chosen) {
        Options options = lcd;
        options.choice = choice;
        options.chosen = chosen;
        return options;
    };
    QTest::newRow("HD44780 header in two files of one program: gcc") << lcd << Tool::GccTwoUnits;
    QTest::newRow("HD44780 header, eight characters by code, in two files: gcc")
        << choosing(Options::Choice::Codes, u"65-72"_s) << Tool::GccTwoUnits;
    QTest::newRow("HD44780 header, three characters typed, in two files: gcc")
        << choosing(Options::Choice::Characters, u"xyz"_s) << Tool::GccTwoUnits;
}

void TestExportTools::toolsTakeTheExport()
{
    QFETCH(Options, options);
    QFETCH(Tool, tool);

    // The whole template set is exported, but the bytes to expect come from the set the choice
    // leaves. For example, typing "xyz" expects three glyphs.
    const CharacterSet whole = SourceFile::templateSet();
    const QByteArray text = SetExport::exportSet(whole, options);
    // std::get throws if choose returns anything but Chosen, so every row here must name a valid
    // choice.
    const CharacterSet set = std::get<CharacterChoice::Chosen>(CharacterChoice::choose(whole, options)).set;
    const QByteArray expected = expectedBytes(set, options);
    Workshop workshop;
    QByteArray made;
    switch (tool) {
    case Tool::Pasmo:
    case Tool::Ca65:
    case Tool::GnuAs:
        made = workshop.assemble(tool, text);
        break;
    case Tool::Gcc:
    case Tool::GccTwoUnits: {
        workshop.write(u"font.h"_s, text);
        workshop.write(u"main.c"_s, hostDriver(options.name));
        QStringList sources{u"main.c"_s};
        if (tool == Tool::GccTwoUnits) {
            workshop.write(u"second.c"_s, secondUnit(options.name));
            sources << u"second.c"_s;
        }
        // Both units are compiled and linked in one gcc call, so a table defined twice fails at
        // link time.
        workshop.run(u"" GCC ""_s, kStrictC + QStringList{u"-o"_s, u"driver"_s} + sources);
        // The driver is run by its full path in the folder, with no arguments.
        const QByteArray output = workshop.run(workshop.path(u"driver"_s), {});
        // For instance, a set starting at 65 with 8 glyphs must make the first line "65 8\n".
        const QByteArray constants = QByteArray::number(set.firstCode) + ' ' + QByteArray::number(set.glyphs.size()) + '\n';
        // The output is only parsed after success. A failure is reported by the check after the
        // switch.
        if (workshop.failure().isEmpty()) {
            QVERIFY2(output.startsWith(constants), output.left(40).constData());
            made = output.sliced(constants.size());
        }
        break;
    }
    case Tool::AvrGcc:
        made = inAvrFlash(workshop, text, avrDriver(options.name));
        break;
    }
    QVERIFY2(workshop.failure().isEmpty(), qPrintable(workshop.failure()));
    // The sizes are compared first, so a length mismatch is reported on its own before the bytes.
    QCOMPARE(made.size(), expected.size());
    QCOMPARE(made, expected);
}

void TestExportTools::proportionalFormsThroughTheTools_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<Options>("options");
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QList<int>>("widths");

    using namespace ProportionalSets;
    using L = Options::Layout;
    // These are the glyph widths expected back in set order. A width of 0 is included.
    const QList<int> narrow{2, 1, 0, 5, 3};
    const QList<int> fixed{5, 3, 3, 2};
    const auto make = [](L layout, Options::Directive directive, Options::HexStyle hex, bool comments) {
        Options options;
        options.layout = layout;
        options.directive = directive;
        options.hex = hex;
        options.comments = comments;
        // Widths are switched on only for the fixed layouts, which then add their separate width
        // bytes.
        options.widths = !options.isProportional();
        return options;
    };
    using D = Options::Directive;
    using H = Options::HexStyle;
    QTest::newRow("records, DEFB, pictures: pasmo") << narrowSet() << make(L::Records, D::Defb, H::HSuffix, true)
                                                    << Tool::Pasmo << narrow;
    QTest::newRow("width table, DB: pasmo") << narrowSet() << make(L::WidthTable, D::Db, H::HSuffix, false)
                                            << Tool::Pasmo << narrow;
    QTest::newRow("rows with widths, DEFB: pasmo") << fixedSet() << make(L::Rows, D::Defb, H::HSuffix, true)
                                                   << Tool::Pasmo << fixed;
    QTest::newRow("records, .byte $FF, a fixed set: ca65") << fixedSet() << make(L::Records, D::Byte, H::Dollar, true)
                                                           << Tool::Ca65 << fixed;
    QTest::newRow("width table, .byte $FF, pictures: ca65")
        << narrowSet() << make(L::WidthTable, D::Byte, H::Dollar, true) << Tool::Ca65 << narrow;
    QTest::newRow("width table, .byte 0x, pictures: GNU as")
        << narrowSet() << make(L::WidthTable, D::Byte, H::ZeroX, true) << Tool::GnuAs << narrow;
    QTest::newRow("columns with widths, .byte 0x: GNU as")
        << narrowSet() << make(L::Columns, D::Byte, H::ZeroX, false) << Tool::GnuAs << narrow;

    const auto c = [&make](L layout, bool comments) {
        Options options = make(layout, D::Defb, H::HSuffix, comments);
        options.language = Options::Language::C;
        return options;
    };
    QTest::newRow("records, C header, pictures: gcc") << narrowSet() << c(L::Records, true) << Tool::Gcc << narrow;
    // eighthRow is set together with eighthRowSet, a set whose glyphs use the eighth row.
    Options eighth = c(L::WidthTable, true);
    eighth.eighthRow = true;
    QTest::newRow("width table of height 8, C header: gcc") << eighthRowSet() << eighth << Tool::Gcc << narrow;
    Options staticTable = c(L::WidthTable, false);
    staticTable.isStatic = true;
    QTest::newRow("width table, static, a fixed set: gcc") << fixedSet() << staticTable << Tool::Gcc << fixed;
    QTest::newRow("columns with widths, C header: gcc") << fixedSet() << c(L::Columns, true) << Tool::Gcc << fixed;
    Options avr = c(L::WidthTable, true);
    avr.progmem = true;
    QTest::newRow("width table, PROGMEM: avr-gcc") << narrowSet() << avr << Tool::AvrGcc << narrow;
}

// The proportional forms assembled and compiled: the bytes the tools make,
// read as the forms are documented, give each character's lamps and width.
void TestExportTools::proportionalFormsThroughTheTools()
{
    QFETCH(CharacterSet, set);
    QFETCH(Options, options);
    QFETCH(Tool, tool);
    QFETCH(QList<int>, widths);

    const QByteArray text = SetExport::exportSet(set, options);
    Workshop workshop;
    QByteArray made;
    switch (tool) {
    case Tool::Pasmo:
    case Tool::Ca65:
    case Tool::GnuAs:
        made = workshop.assemble(tool, text);
        break;
    case Tool::Gcc:
    // GccTwoUnits shares the single-unit build here; a proportional table is compiled from main.c
    // alone.
    case Tool::GccTwoUnits:
        workshop.write(u"font.h"_s, text);
        workshop.write(u"main.c"_s, proportionalDriver(options));
        workshop.run(u"" GCC ""_s, kStrictC + QStringList{u"-o"_s, u"driver"_s, u"main.c"_s});
        made = workshop.run(workshop.path(u"driver"_s), {});
        break;
    case Tool::AvrGcc:
        made = inAvrFlash(workshop, text, proportionalAvrDriver(options));
        break;
    }
    QVERIFY2(workshop.failure().isEmpty(), qPrintable(workshop.failure()));

    ProportionalSets::ReadFont font;
    // The expected lamps come from lampsOf with the same widths and the same layout kind as the
    // export.
    const QList<QByteArray> expected = ProportionalSets::lampsOf(set, widths, options.isProportional());
    if (options.layout == Options::Layout::Records) {
        // Records and width tables are each parsed by their own reader, which also reports the
        // first code and the widths.
        font = ProportionalSets::readRecords(made);
    } else if (options.layout == Options::Layout::WidthTable) {
        font = ProportionalSets::readWidthTable(made);
    } else {
        // The characters as the fixed-width layouts have them, then a byte
        // for each width.
        const QByteArray characters = expectedBytes(set, options);
        // Fixed layouts must give exactly the encoded characters followed by one width byte per
        // glyph.
        QCOMPARE(made.size(), characters.size() + set.glyphs.size());
        QCOMPARE(made.first(characters.size()), characters);
        font.firstCode = set.firstCode;
        // The lamps were just checked byte for byte through the characters, so the expected lamps
        // are taken over as they are.
        font.lamps = expected;
        for (const char width : made.sliced(characters.size()))
            font.widths.append(width);
    }
    // The readers report a malformed layout through fault, which must stay empty.
    QVERIFY2(font.fault.isEmpty(), qPrintable(font.fault));
    QCOMPARE(font.firstCode, set.firstCode);
    QCOMPARE(font.widths, widths);
    QCOMPARE(font.lamps, expected);
}

void TestExportTools::registersAreNoLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Tool>("tool");
    // Each name is first checked to be refused by assemblerNameProblem, then shown to break the
    // real assembler.
    for (const char *reg : {"a", "e", "af", "HL", "ixh"})
        QTest::addRow("%s: pasmo", reg) << QString::fromLatin1(reg) << Tool::Pasmo;
    for (const char *reg : {"a", "x", "Y"})
        QTest::addRow("%s: ca65", reg) << QString::fromLatin1(reg) << Tool::Ca65;
}

// The names refused as the assembler table's label are those the assemblers
// read as registers: with one, the export does not assemble.
void TestExportTools::registersAreNoLabels()
{
    QFETCH(QString, name);
    QFETCH(Tool, tool);
    // The refusal is checked before the export is built with that very name.
    QVERIFY(SetExport::assemblerNameProblem(name));
    Options options;
    options.name = name;
    Workshop workshop;
    if (tool == Tool::Pasmo) {
        workshop.write(u"font.asm"_s, SetExport::exportSet(SourceFile::templateSet(), options));
        workshop.run(u"" PASMO ""_s, {u"font.asm"_s, u"font.bin"_s});
    } else {
        // ca65 needs the .byte directive and $ hex; the defaults are for pasmo.
        options.directive = Options::Directive::Byte;
        options.hex = Options::HexStyle::Dollar;
        workshop.write(u"font.s"_s, SetExport::exportSet(SourceFile::templateSet(), options));
        workshop.run(u"" CA65 ""_s, {u"-o"_s, u"font.o"_s, u"font.s"_s});
    }
    // A register name used as a label must make the assembler fail.
    QVERIFY2(!workshop.failure().isEmpty(), "the assembler took a register as a label");
}

void TestExportTools::toolsTakeTheTextColumns_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gap");
    QTest::addColumn<Options>("options");
    QTest::addColumn<Tool>("tool");

    Options c;
    c.language = Options::Language::C;
    // kUsualName is the text's name in the three rows that do not set their own.
    c.name = TextColumns::kUsualName;
    const CharacterSet narrow = narrowLetters();
    const CharacterSet fixed = SourceFile::templateSet();
    QTest::newRow("narrow letters, C header: gcc") << narrow << u"HIJKH"_s << 1 << c << Tool::Gcc;
    // A "*/" in the text must not end the comment that names it.
    Options named = c;
    named.name = u"gruss"_s;
    QTest::newRow("a comment's end in the text, own name, C header: gcc")
        << fixed << u"1*/2 \\x7F"_s << 0 << named << Tool::Gcc;
    Options defb;
    defb.name = TextColumns::kUsualName;
    QTest::newRow("narrow letters, three dark columns, DEFB 0FFH: pasmo") << narrow << u"JIKH"_s << 3 << defb << Tool::Pasmo;
    Options db = defb;
    db.directive = Options::Directive::Db;
    db.hex = Options::HexStyle::Dollar;
    QTest::newRow("fixed width, DB $FF: pasmo") << fixed << u"Hallo; Welt"_s << 1 << db << Tool::Pasmo;
    Options ca65 = defb;
    ca65.directive = Options::Directive::Byte;
    ca65.hex = Options::HexStyle::Dollar;
    QTest::newRow("narrow letters, .byte $FF: ca65") << narrow << u"HIJ"_s << 2 << ca65 << Tool::Ca65;
    Options gnuAs = ca65;
    gnuAs.hex = Options::HexStyle::ZeroX;
    QTest::newRow("a comment's end in the text, .byte 0xFF: GNU as") << fixed << u"a*/b"_s << 1 << gnuAs << Tool::GnuAs;
}

// The columns of a text as the tools make them are the set's characters,
// each in its width, and the gaps.
void TestExportTools::toolsTakeTheTextColumns()
{
    QFETCH(CharacterSet, set);
    QFETCH(QString, text);
    QFETCH(int, gap);
    QFETCH(Options, options);
    QFETCH(Tool, tool);

    const auto exported = TextColumns::exportText(set, text, gap, options);
    // exportText returns a variant; any alternative other than the bytes fails here.
    QVERIFY(std::holds_alternative<QByteArray>(exported));
    const QByteArray source = std::get<QByteArray>(exported);
    Workshop workshop;
    QByteArray made;
    switch (tool) {
    case Tool::Gcc: {
        workshop.write(u"text.h"_s, source);
        workshop.write(u"main.c"_s, textDriver(options.name));
        workshop.run(u"" GCC ""_s, kStrictC + QStringList{u"-o"_s, u"driver"_s, u"main.c"_s});
        const QByteArray output = workshop.run(workshop.path(u"driver"_s), {});
        // The first line of the driver's output is NAME_LENGTH; the columns follow it.
        const qsizetype lineEnd = output.indexOf('\n');
        if (workshop.failure().isEmpty()) {
            QVERIFY(lineEnd > 0);
            made = output.sliced(lineEnd + 1);
            // The length macro must equal the number of column bytes written.
            QCOMPARE(output.left(lineEnd).toLongLong(), made.size());
        }
        break;
    }
    case Tool::Pasmo:
    case Tool::Ca65:
    case Tool::GnuAs:
        made = workshop.assemble(tool, source);
        break;
    default:
        // No text row uses avr-gcc or GccTwoUnits.
        QFAIL("no such tool here");
    }
    QVERIFY2(workshop.failure().isEmpty(), qPrintable(workshop.failure()));
    // Empty output is rejected on its own, since misreadCharacter alone would only report the
    // first expected lit lamp as missing.
    QVERIFY(!made.isEmpty());
    // An empty string means that every column and every gap matched.
    QCOMPARE(misreadCharacter(set, text, gap, made), QString());
}

QTEST_GUILESS_MAIN(TestExportTools)
#include "tst_exporttools.moc"
