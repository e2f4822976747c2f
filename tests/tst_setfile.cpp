// SPDX-License-Identifier: MIT
// The set's file without a window: opening, every edit of the document going
// into the file, saving, a file changed behind our back, closing, and the
// files opened last.
#include "GlyphArt.h"
#include "Golden.h"
#include "TestSupport.h"
#include "document/CharacterDocument.h"
#include "document/FileMemory.h"
#include "document/SetFile.h"
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Lamp (1, 1) lit, everything else dark.
const Glyph kCorner = glyphFromArt({"#...."});

// The fixture as AssemblerSource reads it, for what a save must write.
AssemblerSource fixtureSource()
{
    return readOrFail<AssemblerSource>(fixtureBytes(u"firmware.asm"_s));
}

// A document and its set file, with the file at path open.
struct OpenSet
{
    explicit OpenSet(const QString &opened)
        : path(opened)
    {
        QString error;
        if (!file.open(path, &error))
            qFatal("%s", qPrintable(error));
    }

    CharacterDocument document;
    SetFile file{&document};
    QString path;
};

} // namespace

class TestSetFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void openReportsWhatItFound();
    void refusedFileChangesNothing();
    void editsGoIntoTheFile();
    void newSetHasNoFile();
    void changedOnDisk();
    void closeKeepsTheCurrentCharacter();
    void recentFilesLatestFirst();
    void tableFontsOpenAsChosen();
    void bdfFontsOpenWithTheCodesChosen();
    void firstCodeIsKeptBesideTheFile_data();
    void firstCodeIsKeptBesideTheFile();
    void firstCodeTakenBackIsForgotten();
    void firstCodeOfANewSetSavedIsTheFilesOwn();
    void keptFirstCodeThatNoLongerFitsIsLeftAlone();
    void fileMemoryKeepsEachFilesOwnValues();
    void probeGapIsKeptBesideTheFile();

private:
    QString copyOfFixture(const QString &name);
    QTemporaryDir m_folder;
    FreshSettings m_settings;
};

void TestSetFile::initTestCase() { QVERIFY(m_folder.isValid()); }
void TestSetFile::init() { m_settings.renew(); }

QString TestSetFile::copyOfFixture(const QString &name)
{
    const QString path = m_folder.filePath(name);
    if (!writeFileBytes(path, fixtureBytes(u"firmware.asm"_s)))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestSetFile::openReportsWhatItFound()
{
    CharacterDocument document;
    SetFile file(&document);
    QSignalSpy paths(&file, &SetFile::pathChanged);
    QSignalSpy reports(&file, &SetFile::reportChanged);
    const QString path = copyOfFixture(u"bericht.asm"_s);
    QString error;
    QVERIFY2(file.open(path, &error), qPrintable(error));
    QVERIFY(file.hasSet());
    QCOMPARE(file.path(), path);
    QCOMPARE(file.displayName(), u"bericht.asm"_s);
    QCOMPARE(paths.size(), 1);
    QCOMPARE(reports.size(), 1);
    // Short whatever the file: the lines left alone are counted, and listed apart.
    QVERIFY2(file.report().startsWith(u"7 Zeichen gelesen. "_s), qPrintable(file.report()));
    QVERIFY2(!file.report().contains(u"Zeile 11"_s), qPrintable(file.report()));
    QVERIFY(file.skippedCount() > 0);
    QCOMPARE(file.skippedLine(0).message(), u"Zeile 11: 8 Werte statt 7"_s);
    QVERIFY2(file.report().contains(u"%1 DEFB- und DB-Zeilen sind keine Zeichen und bleiben, wie sie sind."_s
                                        .arg(file.skippedCount())),
             qPrintable(file.report()));
    QCOMPARE(document.count(), 7);
    QCOMPARE(document.firstCode(), 33);
    QCOMPARE(file.currentSet(), fixtureSource().characters());
    QVERIFY(!document.isModified());
}

void TestSetFile::refusedFileChangesNothing()
{
    OpenSet set(copyOfFixture(u"gut.asm"_s));
    CharacterDocument &document = set.document;
    SetFile &file = set.file;
    const QString good = set.path;
    QString error;
    document.select(3);
    QVERIFY(!file.open(m_folder.filePath(u"fehlt.asm"_s), &error));
    QVERIFY2(error.contains(u"fehlt.asm"_s), qPrintable(error));
    QCOMPARE(file.path(), good);
    QCOMPARE(document.count(), 7);
    QCOMPARE(document.currentIndex(), 3);
    QCOMPARE(SourceReading::readFile(m_folder.filePath(u"fehlt.asm"_s)).error, error);
    const SourceReading::Result read = SourceReading::readFile(good);
    QVERIFY(read.source);
    QCOMPARE(read.source->characters(), fixtureSource().characters());
}

// Changes, insertions and removals, made and taken back, reach the file;
// the rest of it stays as it was.
void TestSetFile::editsGoIntoTheFile()
{
    OpenSet set(copyOfFixture(u"bearbeitet.asm"_s));
    CharacterDocument &document = set.document;
    QString error;
    document.select(2);
    document.edit(kCorner, u"Test"_s);
    document.insertCharacter(5, kCorner.inverted());
    document.removeCharacter(0);
    document.select(1);
    document.edit(kCorner.inverted(), u"Test"_s);
    document.undoStack()->undo();
    QVERIFY2(set.file.save(&error), qPrintable(error));
    QVERIFY(!document.isModified());

    AssemblerSource expected = fixtureSource();
    expected.setCharacter(2, kCorner);
    expected.insertCharacter(5, kCorner.inverted());
    expected.removeCharacter(0);
    QCOMPARE(fileBytes(set.path), expected.write());
}

void TestSetFile::newSetHasNoFile()
{
    CharacterDocument document;
    SetFile file(&document);
    CharacterSet set;
    set.glyphs = {glyphFromArt({".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}), Glyph(), kCorner};
    set.firstCode = 65;
    file.newSet(set);
    QVERIFY(file.hasSet());
    QVERIFY(file.path().isEmpty());
    QCOMPARE(file.displayName(), u"Unbenannt"_s);
    QCOMPARE(file.currentSet(), set);
    // Never read or saved: nobody can have changed it behind our back.
    QVERIFY(!file.changedOnDisk());

    const QString path = m_folder.filePath(u"neu.asm"_s);
    QString error;
    QVERIFY2(file.saveAs(path, &error), qPrintable(error));
    QCOMPARE(file.path(), path);
    QCOMPARE(fileBytes(path), AssemblerSource::fromCharacterSet(set).write());
}

void TestSetFile::changedOnDisk()
{
    OpenSet set(copyOfFixture(u"beobachtet.asm"_s));
    const QString &path = set.path;
    SetFile &file = set.file;
    const QByteArray original = fixtureBytes(u"firmware.asm"_s);
    QVERIFY(!file.changedOnDisk());

    // A new time alone is no change.
    QFile touched(path);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    QVERIFY(!file.changedOnDisk());

    // Same size, one byte different, written in place and given back its
    // time: only the bytes tell.
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    QByteArray other = original;
    other[other.indexOf("Firmware")] = 'f';
    QVERIFY(writeFileBytes(path, other));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QVERIFY(file.changedOnDisk());

    set.document.edit(kCorner, u"Test"_s);
    QString error;
    QVERIFY2(file.save(&error), qPrintable(error));
    QVERIFY(!file.changedOnDisk());
    AssemblerSource expected = fixtureSource();
    expected.setCharacter(0, kCorner);
    QCOMPARE(fileBytes(path), expected.write());

    QVERIFY(QFile::remove(path));
    QVERIFY(file.changedOnDisk());
}

void TestSetFile::closeKeepsTheCurrentCharacter()
{
    OpenSet set(copyOfFixture(u"schliessen.asm"_s));
    CharacterDocument &document = set.document;
    SetFile &file = set.file;
    document.select(3);
    const Glyph shown = document.current();
    QSignalSpy paths(&file, &SetFile::pathChanged);
    file.close();
    QVERIFY(!file.hasSet());
    QVERIFY(file.path().isEmpty());
    QVERIFY(file.report().isEmpty());
    QCOMPARE(paths.size(), 1);
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.current(), shown);
    QCOMPARE(document.firstCode(), CharacterSet::kAsciiFirst);
    // Edits after closing go nowhere.
    document.edit(kCorner, u"Test"_s);
    QVERIFY(!file.changedOnDisk());
}

void TestSetFile::recentFilesLatestFirst()
{
    CharacterDocument document;
    SetFile file(&document);
    QStringList opened;
    QString error;
    for (int i = 1; i <= 9; ++i) {
        opened.prepend(copyOfFixture(u"zuletzt%1.asm"_s.arg(i)));
        QVERIFY(file.open(opened.front(), &error));
    }
    QCOMPARE(SetFile::recentFiles(), opened.mid(0, 8));
    // Saved under another name, that name comes first; an old one moves up.
    QVERIFY(file.saveAs(opened.at(3), &error));
    QCOMPARE(SetFile::recentFiles().mid(0, 2), (QStringList{opened.at(3), opened.at(0)}));
    QCOMPARE(SetFile::recentFiles().size(), 8);
}

// A font in a C table opens in the table and layout the user chooses; a
// lamp switched rewrites one number, undo gives back the file's bytes, and
// the choice is offered again and kept for the file.
void TestSetFile::tableFontsOpenAsChosen()
{
    using SourceReading::TableChoice;
    const QString path = m_folder.filePath(u"font.h"_s);
    const QByteArray original = fixtureBytes(u"fonts/columns_2d.h"_s);
    QVERIFY(writeFileBytes(path, original));
    CharacterDocument document;
    SetFile file(&document);
    QString error;

    QVERIFY(!file.open(path, &error,
                      {[](const FoundTables &, const LayoutGuess::Guess &, const std::optional<TableChoice> &) {
                           return std::optional<TableChoice>();
                       },
                       {}}));
    QCOMPARE(error, QString());
    QVERIFY(!file.hasSet());

    std::optional<std::optional<TableChoice>> offered;
    std::optional<TableChoice> chosen;
    const auto choose = [&](const FoundTables &, const LayoutGuess::Guess &guess,
                            const std::optional<TableChoice> &before) {
        offered = before;
        chosen = TableChoice{guess.table, guess.layout};
        chosen->layout.firstCode = 48;
        return chosen;
    };
    QVERIFY2(file.open(path, &error, {choose, {}}), qPrintable(error));
    QVERIFY(offered && !*offered);   // asked, with nothing chosen before
    QCOMPARE(document.count(), 96);
    QCOMPARE(document.firstCode(), 48);
    QVERIFY(!file.isModified());

    Glyph a = document.glyph('A' - 32);
    a.setLit(4, 3, !a.lit(4, 3));
    document.select('A' - 32);
    document.edit(a, u"Test"_s);
    document.insertCharacter(5, kCorner);
    document.removeCharacter(7);
    document.undoStack()->undo();
    document.undoStack()->undo();
    QVERIFY(file.isModified());
    QVERIFY2(file.save(&error), qPrintable(error));
    const auto [before, after] = differingStretch(original, fileBytes(path));
    // "A"'s third column 0x09 lights rows 1 and 4; now only row 1.
    QCOMPARE(before, "9"_ba);
    QCOMPARE(after, "1"_ba);
    document.undoStack()->undo();
    QVERIFY(file.isModified());
    QVERIFY2(file.save(&error), qPrintable(error));
    QCOMPARE(fileBytes(path), original);

    QVERIFY2(file.open(path, &error, {choose, {}}), qPrintable(error));
    QVERIFY(offered && *offered == chosen);
    CharacterDocument other;
    SetFile again(&other);
    QVERIFY2(again.open(path, &error), qPrintable(error));
    QCOMPARE(other.firstCode(), 48);
}

// A BDF font opens over the codes the user chooses, offered again the next time.
void TestSetFile::bdfFontsOpenWithTheCodesChosen()
{
    using SourceReading::CodeRange;
    const QString path = m_folder.filePath(u"schrift.bdf"_s);
    QVERIFY(writeFileBytes(path, fixtureBytes(u"fonts/template.bdf"_s)));
    CharacterDocument document;
    SetFile file(&document);
    QString error;
    std::optional<CodeRange> offered;
    const auto codes = [&offered](const CodeRange &proposed) {
        offered = proposed;
        return std::optional(CodeRange{'A', 'F'});
    };
    QVERIFY2(file.open(path, &error, {{}, codes}), qPrintable(error));
    QCOMPARE(offered, std::optional(CodeRange{32, 126}));
    QCOMPARE(document.count(), 6);
    QCOMPARE(document.firstCode(), int('A'));
    QCOMPARE(document.glyph(1), SourceFile::templateSet().glyphs.at('B' - 32));

    QVERIFY(!file.open(path, &error, {{}, [&offered](const CodeRange &proposed) {
                                          offered = proposed;
                                          return std::optional<CodeRange>();
                                      }}));
    QCOMPARE(error, QString());
    QCOMPARE(offered, std::optional(CodeRange{'A', 'F'}));
    QCOMPARE(document.count(), 6);
}

void TestSetFile::firstCodeIsKeptBesideTheFile_data()
{
    QTest::addColumn<QString>("spelling");   // how the file is reached when it is opened again
    QTest::newRow("its own path") << u"erster-code.asm"_s;
    QTest::newRow("another spelling of it") << u"unter/../erster-code.asm"_s;
    QTest::newRow("a symbolic link to it") << u"verweis-erster-code.asm"_s;
}

// The first code the user gives a file comes back when it is opened again,
// and the file keeps every byte it had.
void TestSetFile::firstCodeIsKeptBesideTheFile()
{
    QFETCH(QString, spelling);
    const QString path = copyOfFixture(u"erster-code.asm"_s);
    QVERIFY(QDir(m_folder.path()).mkpath(u"unter"_s));
    QFile::remove(m_folder.filePath(u"verweis-erster-code.asm"_s));
    QVERIFY(QFile::link(path, m_folder.filePath(u"verweis-erster-code.asm"_s)));
    const QByteArray before = fileBytes(path);
    {
        OpenSet set(path);
        QCOMPARE(set.document.firstCode(), 33);   // as the file's comments count
        set.document.setFirstCode(65);
        QCOMPARE(set.file.currentSet().firstCode, 65);
        QVERIFY(!set.file.isModified());   // nothing in the file changed
        QString error;
        QVERIFY2(set.file.save(&error), qPrintable(error));
        QCOMPARE(fileBytes(path), before);
    }
    OpenSet again(m_folder.filePath(spelling));
    QCOMPARE(again.document.firstCode(), 65);
    QVERIFY(!again.document.isModified());
    QVERIFY(!again.document.undoStack()->canUndo());
    QCOMPARE(fileBytes(path), before);
}

// Undo takes a first code back, and the file opened again has its own.
void TestSetFile::firstCodeTakenBackIsForgotten()
{
    const QString path = copyOfFixture(u"zurueck-code.asm"_s);
    {
        OpenSet set(path);
        set.document.setFirstCode(48);
        QCOMPARE(set.document.undoStack()->undoText(), u"Ersten Code ändern"_s);
        set.document.undoStack()->undo();
        QCOMPARE(set.document.firstCode(), 33);
        QCOMPARE(OpenSet(path).document.firstCode(), 33);
        set.document.undoStack()->redo();
        QCOMPARE(OpenSet(path).document.firstCode(), 48);
        set.document.undoStack()->undo();
    }
    QCOMPARE(OpenSet(path).document.firstCode(), 33);
}

// A new set written to a file says its first code in the file's comments:
// what the file says needs no keeping; a code given later is kept beside
// the file, whose lines stay as they are.
void TestSetFile::firstCodeOfANewSetSavedIsTheFilesOwn()
{
    const QString path = m_folder.filePath(u"neu-code.asm"_s);
    CharacterDocument document;
    SetFile file(&document);
    file.newSet({QList<Glyph>(6), 65});
    QString error;
    QVERIFY2(file.saveAs(path, &error), qPrintable(error));
    const QByteArray saved = fileBytes(path);
    QVERIFY(saved.contains(";65\n"));
    QVERIFY(!FileMemory::value(path, u"firstCode"_s).isValid());
    QCOMPARE(OpenSet(path).document.firstCode(), 65);
    document.setFirstCode(97);
    QCOMPARE(OpenSet(path).document.firstCode(), 97);
    QCOMPARE(fileBytes(path), saved);
    // Given back its own code, the file needs nothing kept.
    document.setFirstCode(65);
    QVERIFY(!FileMemory::value(path, u"firstCode"_s).isValid());
}

// A kept code that the file's characters no longer fit (another program
// added lines) is left alone: the file's own first code holds.
void TestSetFile::keptFirstCodeThatNoLongerFitsIsLeftAlone()
{
    const QString path = copyOfFixture(u"zu-hoch.asm"_s);
    FileMemory::setValue(path, u"firstCode"_s, 250);   // 7 characters: up to 256
    QCOMPARE(OpenSet(path).document.firstCode(), 33);
    FileMemory::setValue(path, u"firstCode"_s, 249);
    QCOMPARE(OpenSet(path).document.firstCode(), 249);
}

// One store for every file's own values: each file and each name apart,
// whatever characters the paths hold.
void TestSetFile::fileMemoryKeepsEachFilesOwnValues()
{
    const QString one = m_folder.filePath(u"eins.asm"_s);
    const QString other = m_folder.filePath(u"eins.asm/firstCode"_s);   // no file: its absolute path
    const QString odd = m_folder.filePath(u"zwei %25 [x]=y;z.asm"_s);
    QVERIFY(writeFileBytes(one, "x\n") && writeFileBytes(odd, "y\n"));
    FileMemory::setValue(one, u"firstCode"_s, 65);
    FileMemory::setValue(one, u"layout"_s, u"zeilen"_s);
    FileMemory::setValue(other, u"firstCode"_s, 7);
    FileMemory::setValue(odd, u"firstCode"_s, 48);
    QCOMPARE(FileMemory::value(one, u"firstCode"_s).toInt(), 65);
    QCOMPARE(FileMemory::value(one, u"layout"_s).toString(), u"zeilen"_s);
    QCOMPARE(FileMemory::value(other, u"firstCode"_s).toInt(), 7);
    QCOMPARE(FileMemory::value(odd, u"firstCode"_s).toInt(), 48);
    QVERIFY(!FileMemory::value(one, u"nichts"_s).isValid());
    FileMemory::setValue(one, u"firstCode"_s, QVariant());
    QVERIFY(!FileMemory::value(one, u"firstCode"_s).isValid());
    QCOMPARE(FileMemory::value(one, u"layout"_s).toString(), u"zeilen"_s);
    QCOMPARE(FileMemory::value(other, u"firstCode"_s).toInt(), 7);
}

// The Probetext's gap chosen for a file comes back when it is opened
// again, one chosen before a set had a file goes with it when it is saved,
// and a new set has none; the file keeps every byte it had.
void TestSetFile::probeGapIsKeptBesideTheFile()
{
    const QString path = copyOfFixture(u"abstand.asm"_s);
    const QByteArray before = fileBytes(path);
    {
        OpenSet set(path);
        QCOMPARE(set.file.probeGap(), std::nullopt);
        set.file.setProbeGap(3);
        QVERIFY(!set.file.isModified());
    }
    QCOMPARE(OpenSet(path).file.probeGap(), std::optional(3));
    QCOMPARE(fileBytes(path), before);

    const QString saved = m_folder.filePath(u"abstand-neu.asm"_s);
    CharacterDocument document;
    SetFile file(&document);
    file.newSet({QList<Glyph>(6), 65});
    file.setProbeGap(0);
    QString error;
    QVERIFY2(file.saveAs(saved, &error), qPrintable(error));
    QCOMPARE(OpenSet(saved).file.probeGap(), std::optional(0));
    file.newSet({QList<Glyph>(6), 65});
    QCOMPARE(file.probeGap(), std::nullopt);
    QVERIFY2(file.open(path, &error), qPrintable(error));
    QCOMPARE(file.probeGap(), std::optional(3));
}

QTEST_GUILESS_MAIN(TestSetFile)
#include "tst_setfile.moc"

