// SPDX-License-Identifier: MIT
// Fonts in C and assembler tables: opening one (read, every table found,
// the layout guessed, the characters decoded) against reading its bytes
// with QFile::readAll, at 4,096 characters and at the 16 MiB limit, a
// sketch of 64 KiB with 50 custom characters in arrays of their own against
// one frame, and a
// BDF font of 4,096 glyphs the same way; saving
// after one change against an atomic QSaveFile write of the same bytes; and
// the peak memory of opening files of every kind up to the limit against
// their size, each measured in a process of its own so that one case's
// peak does not hide another's. A file that is refused is set against
// reading it alone.
#include "ChildRun.h"
#include "Timing.h"
#include "export/BdfExport.h"
#include "sourcefile/bdf/BdfSource.h"
#include "fileio/FileAccess.h"
#include "sourcefile/tables/LayoutGuess.h"
#include "sourcefile/reading/SourceReading.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/TableSource.h"
#include "sourcefile/tables/WidthForms.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCharacters = 4096;
constexpr int kRuns = 50;
constexpr int kLargeRuns = 9;
constexpr int kMemoryRuns = 3;
constexpr qint64 kLimit = FileAccess::kMaxFileSize;
constexpr int kChangedCharacter = 1000;

// The template's characters as five column bytes, lit = 1, row 1 in bit 0.
QList<std::array<quint8, 5>> columnBytes()
{
    ByteLayout layout;
    QList<std::array<quint8, 5>> characters;
    for (const Glyph &glyph : SourceFile::templateSet().glyphs) {
        std::array<quint8, 5> bytes{};
        layout.encode(glyph, bytes.data());
        characters.append(bytes);
    }
    return characters;
}

QByteArray hexDigits(quint8 value) { return QByteArray::number(value, 16).toUpper().rightJustified(2, '0'); }
QByteArray hex(quint8 value) { return "0x" + hexDigits(value); }

// A C font as firmware keeps them: one character a line with its code as
// a comment, as many characters as fit in size bytes (or count of them).
QByteArray cFont(qint64 size, int count = 0)
{
    const auto characters = columnBytes();
    QByteArray bytes = "/* 5x7 */\n#include <stdint.h>\n\nconst uint8_t font[] = {\n";
    const QByteArray end = "};\n";
    for (int i = 0; count == 0 || i < count; ++i) {
        const auto &character = characters[i % characters.size()];
        QByteArray line = "    ";
        for (const quint8 value : character)
            line += hex(value) + ", ";
        line += "// " + QByteArray::number(i) + '\n';
        if (count == 0 && bytes.size() + line.size() + end.size() > size)
            break;
        bytes += line;
    }
    return bytes + end;
}

// A sketch of about 64 KiB with the display's custom characters in 50
// arrays of eight row bytes, binary as such sketches write them, between
// the code that uses them.
QByteArray glyphSketch()
{
    constexpr int kArrays = 50;
    constexpr qsizetype kSize = 64 * 1024;
    ByteLayout rows;
    rows.orientation = ByteLayout::Orientation::Rows;
    rows.firstBit = 4;
    rows.rowBytes = 8;
    const QList<Glyph> glyphs = SourceFile::templateSet().glyphs;
    QByteArray bytes = "#include <LiquidCrystal.h>\n\nLiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n\n";
    for (int i = 0; i < kArrays; ++i) {
        std::array<quint8, 8> row{};
        rows.encode(glyphs[33 + i], row.data());
        bytes += "byte glyph" + QByteArray::number(i) + "[8] = {\n";
        for (const quint8 value : row)
            bytes += "  0b" + QByteArray::number(value, 2).rightJustified(5, '0') + ",\n";
        bytes += "};\n\n";
        bytes += "void show" + QByteArray::number(i) + "(int column) {\n";
        while (bytes.size() < (i + 1) * kSize / kArrays - 40)
            bytes += "  lcd.setCursor(column, 1); lcd.print(\"Zeile\"); // Anzeige\n";
        bytes += "}\n\n";
    }
    return bytes;
}

// What fills size bytes with the most numbers: "0," after "0,".
QByteArray densest(qint64 size)
{
    QByteArray bytes = "char t[] = {";
    const QByteArray end = "0};\n";
    const qint64 pairs = (size - bytes.size() - end.size()) / 2;
    bytes.reserve(size);
    for (qint64 i = 0; i < pairs; ++i)
        bytes += "0,";
    return bytes + end;
}

// The same characters as .byte lines under a label, each with its code as
// a comment: the assembler tables' own way through the reader.
QByteArray byteFont(int count)
{
    const auto characters = columnBytes();
    QByteArray bytes = "; 5x7\nfont:\n";
    for (int i = 0; i < count; ++i) {
        QByteArray line = "\t.byte ";
        for (const quint8 value : characters[i % characters.size()])
            line += (line.endsWith(' ') ? "$" : ",$") + hexDigits(value);
        bytes += line + " ; " + QByteArray::number(i) + '\n';
    }
    return bytes;
}

// The template's characters over and over as the program exports BDF.
QByteArray bdfFont(int count)
{
    const QList<Glyph> ascii = SourceFile::templateSet().glyphs;
    CharacterSet set;
    for (int i = 0; i < count; ++i)
        set.glyphs.append(ascii[i % ascii.size()]);
    return BdfExport::exportSet(set);
}

QByteArray assemblerFont(qint64 size)
{
    QByteArray bytes = "font:\n";
    const QByteArray line = "\t.byte $00,$00,$5F,$00,$00,$00,$07,$00,$07,$00,$14,$7F,$14,$7F,$14,$24\n";
    while (bytes.size() + line.size() <= size)
        bytes += line;
    return bytes;
}

// The most tables: each one just long enough to be listed.
QByteArray tinyTables(qint64 size)
{
    QByteArray bytes;
    for (qint64 i = 0;; ++i) {
        const QByteArray table = "int t" + QByteArray::number(i) + "[]={1,2,3,4,5};\n";
        if (bytes.size() + table.size() > size)
            break;
        bytes += table;
    }
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("write failed");
}

// The reader's own work on bytes in memory: find the tables, guess the
// layout, decode the characters. Nothing when the file is refused.
std::optional<CharacterSet> readTable(const QByteArray &bytes, TableSource **keep = nullptr)
{
    const FoundTables tables = FoundTables::scan(bytes);
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables);
    if (guess.table < 0)
        return std::nullopt;
    auto result = TableSource::read(tables, guess.table, guess.layout);
    if (!result.source)
        return std::nullopt;
    if (keep)
        *keep = new TableSource(std::move(*result.source));
    return result.source ? std::optional<CharacterSet>(result.source->characters()) : std::nullopt;
}

QByteArray fileBytes(const QString &path)
{
    QString error;
    const std::optional<QByteArray> bytes = FileAccess::readBytes(path, &error);
    if (!bytes)
        qFatal("%s", qPrintable(error));
    return *bytes;
}

// What the program does to open a file that is not its own form: read it
// with the checks of FileAccess, then the above.
std::optional<CharacterSet> openTable(const QString &path, TableSource **keep = nullptr)
{
    return readTable(fileBytes(path), keep);
}

// The same as the program opens any file, its own form tried first.
qsizetype openAsProgram(const QString &path)
{
    const SourceReading::Result result = SourceReading::read(fileBytes(path), path);
    return result.source ? result.source->characterCount() : -1;
}

// A BDF font with every one of its glyphs chosen, from the first code on.
qsizetype openBdf(const QString &path, int glyphs)
{
    const auto font = BdfSource::read(fileBytes(path), BdfSource::kFirstPrintable,
                                      BdfSource::kFirstPrintable + glyphs - 1);
    return font.source ? font.source->characters().glyphs.size() : -1;
}

// In a process of its own: the peak memory that reading path alone, or
// opening it, adds to the process as it stands, in KiB.
int measureMemory(const QString &what, const QString &path)
{
    const long before = ChildRun::peakKiB();
    if (what == u"read") {
        QString error;
        const auto bytes = FileAccess::readBytes(path, &error);
        if (!bytes)
            qFatal("%s", qPrintable(error));
    } else {
        const auto set = openTable(path);
        std::printf("characters %lld\n", set ? static_cast<long long>(set->glyphs.size()) : -1LL);
    }
    std::printf("added %ld\n", ChildRun::peakKiB() - before);
    return 0;
}

double addedMiB(const QString &what, const QString &path)
{
    std::vector<double> samples;
    for (int run = 0; run < kMemoryRuns; ++run) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {u"--memory"_s, what, path});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            qFatal("memory probe failed");
        const QByteArray output = process.readAllStandardOutput();
        const qsizetype at = output.indexOf("added ");
        samples.push_back(output.sliced(at + 6).trimmed().toDouble() / 1024.0);
    }
    return median(samples);
}

// The forms of proportional fonts look at every table before the guess:
// finding the tables and asking them against finding the tables alone, on
// a file that is no proportional font.
void printWidthFormsRow(const char *what, const QByteArray &bytes)
{
    const double found = medianMicroseconds(kLargeRuns, [&](int) {
        if (FoundTables::scan(bytes).isEmpty())
            qFatal("no tables");
    });
    const double asked = medianMicroseconds(kLargeRuns, [&](int) {
        if (!WidthForms::find(bytes, FoundTables::scan(bytes)).isEmpty())
            qFatal("a fixed-width font read as one with widths");
    });
    printRow(what, asked / 1000, found / 1000, "ms", "<= 1.1");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 4 && arguments[1] == u"--memory")
        return measureMemory(arguments[2], arguments[3]);

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const auto readAll = [](const QString &path, qsizetype size) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != size)
            qFatal("plain read failed");
    };

    // The median of opening a font of kCharacters characters in one way.
    const auto opening = [](const auto &open) {
        return medianMicroseconds(kRuns, [&](int) {
            if (open() != kCharacters)
                qFatal("the font was not read");
        });
    };
    const auto written = [&](const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        return std::pair{path, medianMicroseconds(kRuns, [&](int) { readAll(path, bytes.size()); })};
    };

    const QByteArray smallBytes = cFont(0, kCharacters);
    const auto [small, smallRead] = written(u"font4096.c"_s, smallBytes);
    printRow("open 4096-character C font vs QFile readAll", opening([&] { return openTable(small)->glyphs.size(); }),
             smallRead, "us", "<= 20");
    printRow("  the same from bytes in memory vs readAll",
             opening([&] { return readTable(smallBytes)->glyphs.size(); }), smallRead, "us", "");
    printRow("  the same with its own form tried first", opening([&] { return openAsProgram(small); }), smallRead,
             "us", "");

    const auto [bytes, bytesRead] = written(u"font4096.s"_s, byteFont(kCharacters));
    printRow("open 4096-character .byte font vs QFile readAll",
             opening([&] { return openTable(bytes)->glyphs.size(); }), bytesRead, "us", "<= 20");
    printRow("  the same with its own form tried first", opening([&] { return openAsProgram(bytes); }), bytesRead,
             "us", "");

    const auto [bdf, bdfRead] = written(u"font4096.bdf"_s, bdfFont(kCharacters));
    printRow("open 4096-glyph BDF font vs QFile readAll", opening([&] { return openBdf(bdf, kCharacters); }), bdfRead,
             "us", "<= 20");

    const QByteArray sketchBytes = glyphSketch();
    const auto [sketch, sketchRead] = written(u"sketch.ino"_s, sketchBytes);
    const double sketchOpen = medianMicroseconds(kRuns, [&](int) {
        if (openAsProgram(sketch) != 50)
            qFatal("the glyphs were not read");
    });
    printRow("open 64 KiB sketch of 50 glyph arrays vs readAll", sketchOpen, sketchRead, "us", "");
    printRow("  the same vs one frame (16 ms)", sketchOpen / 1000, 16, "ms", "<= 1");

    const QString large = dir.filePath(u"font16.c"_s);
    const QByteArray largeBytes = cFont(kLimit);
    writeFile(large, largeBytes);
    const double largeRead = medianMicroseconds(kLargeRuns, [&](int) { readAll(large, largeBytes.size()); });
    const double largeOpen = medianMicroseconds(kLargeRuns, [&](int) {
        if (!openTable(large))
            qFatal("the font was not read");
    });
    printRow("open 16 MiB C font vs QFile readAll", largeOpen / 1000, largeRead / 1000, "ms", "<= 20");
    const double largeReader = medianMicroseconds(kLargeRuns, [&](int) {
        if (!readTable(largeBytes))
            qFatal("the font was not read");
    });
    printRow("  the same from bytes in memory vs readAll", largeReader / 1000, largeRead / 1000, "ms", "");
    // The one way in also looks for glyphs standing each on its own.
    const double largeProgram = medianMicroseconds(kLargeRuns, [&](int) {
        if (openAsProgram(large) < 0)
            qFatal("the font was not read");
    });
    printRow("  the same with its own form tried first", largeProgram / 1000, largeRead / 1000, "ms", "");
    printWidthFormsRow("  its tables found, forms with widths asked too vs not", largeBytes);
    printWidthFormsRow("16 MiB of tiny tables found, forms with widths asked too vs not", tinyTables(kLimit));
    // The proportional forms are tried before the guess; a fixed-width font
    // pays their search.
    const FoundTables largeTables = FoundTables::scan(largeBytes);
    const double largePacked = medianMicroseconds(kLargeRuns, [&](int) {
        if (!WidthForms::find(largeBytes, largeTables, u"packed"_s).isEmpty())
            qFatal("a fixed-width font read as packed glyphs");
    });
    printRow("  its search for packed glyphs alone vs readAll", largePacked / 1000, largeRead / 1000, "ms", "");

    TableSource *source = nullptr;
    openTable(small, &source);
    const Glyph original = source->character(kChangedCharacter);
    const Glyph changed = original.inverted();
    const QString saved = dir.filePath(u"gespeichert.c"_s);
    // In turn, so that both meet the disk in the same moods.
    const std::vector<double> writes = medianMicrosecondsInTurn(
        kRuns, {[&](int) {
                    QSaveFile file(dir.filePath(u"atomar.c"_s));
                    if (!file.open(QIODevice::WriteOnly) || file.write(smallBytes) != smallBytes.size()
                        || !file.commit())
                        qFatal("atomic write failed");
                },
                [&](int run) {
                    source->setCharacter(kChangedCharacter, run % 2 == 0 ? changed : original);
                    QString error;
                    if (!FileAccess::writeFile(saved, source->write(), &error))
                        qFatal("save failed: %s", qPrintable(error));
                }});
    const double atomicWrite = writes[0];
    const double save = writes[1];
    delete source;
    printRow("save C font after one change vs QSaveFile", save, atomicWrite, "us", "<= 1.5");

    const struct
    {
        const char *what;
        QByteArray bytes;
    } files[] = {
        {"peak memory opening 16 MiB C font vs its size", largeBytes},
        {"peak memory opening 16 MiB of 0, vs its size", densest(kLimit)},
        {"peak memory opening 16 MiB of .byte vs its size", assemblerFont(kLimit)},
        {"peak memory opening 16 MiB of tiny tables vs size", tinyTables(kLimit)},
    };
    for (const auto &file : files) {
        const QString path = dir.filePath(u"memory.c"_s);
        writeFile(path, file.bytes);
        printRow(file.what, addedMiB(u"open"_s, path), double(file.bytes.size()) / (1024 * 1024), "MiB", "<= 3");
    }
    const QString blank = dir.filePath(u"blank.c"_s);
    writeFile(blank, QByteArray(kLimit, '\n'));
    printRow("peak memory refusing 16 MiB of blank lines vs reading", addedMiB(u"open"_s, blank),
             addedMiB(u"read"_s, blank), "MiB", "<= 1");
    return 0;
}
