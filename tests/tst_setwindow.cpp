// SPDX-License-Identifier: MIT
// The character set window with the main window beside it: a file opened,
// edited in either window and saved with only what changed; the question
// before changes are lost; new sets, bad files, the probe text and exports.
#include "FileSupport.h"
#include "Golden.h"
#include "SetWindowSupport.h"
#include "charset/CharacterSet.h"
#include "document/CharacterDocument.h"
#include "editor/Main_Unit.h"
#include "export/SetExport.h"
#include "setwindow/CharacterGrid.h"
#include "setwindow/CharacterSetWindow.h"
#include "setwindow/ExportDialog.h"
#include "charset/TemplateSource.h"
#include "sourcefile/TemplateSet.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace {

const QString kFixture = QStringLiteral(RASTERLING_TESTS_DIR "/fixtures/firmware.asm");

// A firmware's table behind its label, the code using the label after it.
const QByteArray kLabelledFont = "; Zeichentabelle der Anzeige\n"
                                 "\tORG 8000H\n"
                                 "FONT:\tDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\t; 32 Leerzeichen\n"
                                 "\tDEFB 0FBH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH\t; 33 !\n"
                                 "; Ziffern\n"
                                 "DIGITS:\tDEFB 0F1H,0EEH,0ECH,0EAH,0E6H,0EEH,0F1H\t; 48 0\n"
                                 "\tDEFB 0FBH,0F3H,0FBH,0FBH,0FBH,0FBH,0F1H\n"
                                 "SHOW:\tLD HL,FONT\n"
                                 "\tLD DE,DIGITS\n"
                                 "\tRET\n"_ba;

// The lines of two texts that differ, by number from 1.
QList<int> differingLines(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> left = a.split('\n');
    const QList<QByteArray> right = b.split('\n');
    QList<int> lines;
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (left.value(i) != right.value(i))
            lines.append(int(i) + 1);
    }
    return lines;
}

} // namespace

class TestSetWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openedFileIsShownAndReported();
    void openReportSaysWhatItFound();
    void anEditInTheMainWindowChangesOnlyItsLine();
    void insertAndRemoveSaveAsLines();
    void titleShowsNameAndUnsavedChanges();
    void unsavedChangesAreNeverDroppedWithoutAsking_data();
    void unsavedChangesAreNeverDroppedWithoutAsking();
    void closingTheMainWindowAsksToo();
    void templateSetSavesAndReadsBack();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void fileChangedOnDiskAsksBeforeSaving();
    void failedSaveKeepsTheChanges();
    void gridChoosesTheCharacter();
    void keysOfTheSetWindow();
    void probeTextShowsTheSetAtRealSize();
    void exportPreviewFollowsTheOptions();
    void exportRefusesANameCRejects();
    void exportIsNeverProposedItsSource();
    void exportNeverReplacesItsSource_data();
    void exportNeverReplacesItsSource();
    void exportAsksInGermanBeforeReplacing();
    void saveAsAsksInGermanBeforeReplacing();
    void undoGivesBackTheFileByteForByte_data();
    void undoGivesBackTheFileByteForByte();
    void removedCharacterLeavesItsLabel();
    void editThatGivesBackTheSavedBytesIsNoChange();

private:
    QString copyOfFixture();
    QTemporaryDir m_dir;
};

void TestSetWindow::initTestCase() { QVERIFY(m_dir.isValid()); }

QString TestSetWindow::copyOfFixture()
{
    static int copies = 0;
    const QString path = m_dir.filePath(u"firmware%1.asm"_s.arg(++copies));
    QFile::copy(kFixture, path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void TestSetWindow::openedFileIsShownAndReported()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    QCOMPARE(w.document().count(), 7);
    QCOMPARE(w.document().firstCode(), 33);   // from the comments ";33", ";34"
    const QString report = w.sets.findChild<QLabel *>(u"lblReport"_s)->text();
    QVERIFY2(report.startsWith(u"7 Zeichen gelesen."_s), qPrintable(report));
    QVERIFY2(report.contains(u"Zeile 11: 8 Werte statt 7"_s), qPrintable(report));
    // The first character is the one the main window shows: "!" in column 3.
    QCOMPARE(w.form.codeLineText(), u"DEFB 0FFH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH;0"_s);
    QVERIFY(!w.document().isModified());
}

// A byte-order mark and old Macintosh line ends: every character is read,
// and the report says what was found.
void TestSetWindow::openReportSaysWhatItFound()
{
    const QString path = m_dir.filePath(u"mac.asm"_s);
    QByteArray file = "\xEF\xBB\xBF" + templateSourceBytes();
    file.replace('\n', '\r');
    QVERIFY(writeDisk(path, file));
    Windows w;
    QVERIFY(w.sets.openFile(path));
    QCOMPARE(w.document().count(), 96);
    QCOMPARE(w.document().glyph(0), templateSet().glyphs.at(0));
    const QString report = w.sets.findChild<QLabel *>(u"lblReport"_s)->text();
    QVERIFY2(report.startsWith(u"96 Zeichen gelesen."_s), qPrintable(report));
    QVERIFY2(report.contains(u"Byte-Order-Mark"_s), qPrintable(report));
    QVERIFY2(report.contains(u"99 Zeilen enden mit einem einzelnen CR"_s), qPrintable(report));
    QVERIFY(w.sets.save());
    QCOMPARE(readDisk(path), file);
}

void TestSetWindow::anEditInTheMainWindowChangesOnlyItsLine()
{
    Windows w;
    const QString path = copyOfFixture();
    const QByteArray before = readDisk(path);
    QVERIFY(w.sets.openFile(path));
    w.document().select(2);   // QUOTE DB $F5,...
    w.clickLamp(1, 3);
    QVERIFY(w.sets.save());
    const QByteArray after = readDisk(path);
    QCOMPARE(differingLines(before, after), QList<int>{7});
    QCOMPARE(after.split('\n').at(6), QByteArray("QUOTE   DB $F1,$F5,$E0,$F5,$E0,$F5,$F5"));
    QVERIFY(!w.document().isModified());

    // Taken back and saved again: the file is as it was, byte for byte.
    w.document().undoStack()->undo();
    QVERIFY(w.sets.save());
    QCOMPARE(readDisk(path), before);
}

void TestSetWindow::insertAndRemoveSaveAsLines()
{
    Windows w;
    const QString path = copyOfFixture();
    QVERIFY(w.sets.openFile(path));
    w.document().removeCharacter(1);
    w.document().insertCharacter(0, Glyph().inverted());
    QVERIFY(w.sets.save());
    Windows again;
    QVERIFY(again.sets.openFile(path));
    QCOMPARE(again.document().count(), 7);
    QCOMPARE(again.document().glyph(0), Glyph().inverted());
    QCOMPARE(again.document().glyph(2), w.document().glyph(2));
    QVERIFY(!readDisk(path).contains("0f5h, 0f5h, 0f5h"));   // the removed line is gone
}

void TestSetWindow::titleShowsNameAndUnsavedChanges()
{
    Windows w;
    QVERIFY(w.sets.windowTitle().startsWith(u"Unbenannt[*]"_s));
    const QString path = copyOfFixture();
    QVERIFY(w.sets.openFile(path));
    QVERIFY(w.sets.windowTitle().startsWith(QFileInfo(path).fileName() + u"[*]"_s));
    QVERIFY(!w.sets.isWindowModified());
    w.clickLamp(2, 2);
    QVERIFY(w.sets.isWindowModified());
    w.document().undoStack()->undo();
    QVERIFY(!w.sets.isWindowModified());
}

void TestSetWindow::unsavedChangesAreNeverDroppedWithoutAsking_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Abbrechen") << u"Abbrechen"_s << false << false;
    QTest::newRow("Verwerfen") << u"Verwerfen"_s << true << false;
    QTest::newRow("Speichern") << u"Speichern"_s << true << true;
}

void TestSetWindow::unsavedChangesAreNeverDroppedWithoutAsking()
{
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Windows w;
    const QString path = copyOfFixture();
    const QByteArray before = readDisk(path);
    QVERIFY(w.sets.openFile(path));
    w.clickLamp(4, 4);
    const Glyph edited = w.document().current();

    BoxAnswer box(&w.sets, answer);
    w.sets.close();
    QVERIFY(box.shown);
    QVERIFY2(box.text.contains(QFileInfo(path).fileName()), qPrintable(box.text));
    QCOMPARE(w.sets.isVisible(), !closed);
    QCOMPARE(readDisk(path) != before, saved);
    // Whatever the answer, the main window keeps the character it shows.
    QCOMPARE(w.document().current(), edited);
    QCOMPARE(w.sets.hasSet(), !closed);
}

void TestSetWindow::closingTheMainWindowAsksToo()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.clickLamp(1, 1);
    BoxAnswer cancel(&w.sets, u"Abbrechen"_s);
    QVERIFY(!w.form.close());
    QVERIFY(cancel.shown);
    QVERIFY(w.form.isVisible() && w.sets.isVisible());

    BoxAnswer discard(&w.sets, u"Verwerfen"_s);
    QVERIFY(w.form.close());
    QVERIFY(discard.shown);
    QVERIFY(!w.sets.isVisible());
}

void TestSetWindow::templateSetSavesAndReadsBack()
{
    Windows w;
    const CharacterSet set = templateSet();
    QCOMPARE(set.glyphs.size(), 96);
    const QString path = m_dir.filePath(u"vorlage.asm"_s);
    // "Neu aus Vorlage" as the menu does it, then "Speichern unter".
    w.choose(u"Neu aus &Vorlage"_s);
    QCOMPARE(w.document().count(), 96);
    QCOMPARE(w.document().glyph(65 - 32), set.glyphs.at(65 - 32));
    QVERIFY(w.sets.saveAs(path));
    QVERIFY(readDisk(path).contains(";65\n"));

    Windows again;
    QVERIFY(again.sets.openFile(path));
    QCOMPARE(again.document().firstCode(), 32);
    for (int i = 0; i < 96; ++i)
        QCOMPARE(again.document().glyph(i), set.glyphs.at(i));
}

void TestSetWindow::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");   // null: name is made a folder
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder") << u"ordner"_s << QByteArray() << u"Ordner"_s;
    QTest::newRow("binary") << u"binaer.bin"_s << QByteArray("DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\n\0", 42)
                            << u"Nullbytes"_s;
    QTest::newRow("no character line") << u"leer.asm"_s << QByteArray("\tLD A,B\n") << u"keine Zeichenzeile"_s;
    QTest::newRow("missing") << u"fehlt.asm"_s << QByteArray("-") << u"fehlt.asm"_s;
}

void TestSetWindow::badFilesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(name);
    if (bytes.isNull()) {
        QVERIFY(QDir().mkpath(path));
    } else if (bytes != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Windows w;
    const QString good = copyOfFixture();
    QVERIFY(w.sets.openFile(good));
    w.document().select(3);
    BoxAnswer box(&w.sets, u"OK"_s);
    QVERIFY(!w.sets.openFile(path));
    QVERIFY(box.shown);
    QVERIFY2(box.text.contains(message), qPrintable(box.text));
    QCOMPARE(w.sets.filePath(), good);
    QCOMPARE(w.document().count(), 7);
    QCOMPARE(w.document().currentIndex(), 3);
}

void TestSetWindow::fileChangedOnDiskAsksBeforeSaving()
{
    Windows w;
    const QString path = copyOfFixture();
    QVERIFY(w.sets.openFile(path));
    w.clickLamp(7, 1);
    {
        QFile other(path);
        QVERIFY(other.open(QIODevice::Append));
        other.write("; von anderer Hand\n");
    }
    BoxAnswer cancel(&w.sets, u"Abbrechen"_s);
    QVERIFY(!w.sets.save());
    QVERIFY(cancel.shown);
    QVERIFY(readDisk(path).endsWith("; von anderer Hand\n"));
    BoxAnswer overwrite(&w.sets, u"Überschreiben"_s);
    QVERIFY(w.sets.save());
    QVERIFY(overwrite.shown);
    QVERIFY(!readDisk(path).contains("anderer Hand"));
}

void TestSetWindow::failedSaveKeepsTheChanges()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.clickLamp(3, 3);
    BoxAnswer box(&w.sets, u"OK"_s);
    QVERIFY(!w.sets.saveAs(m_dir.filePath(u"kein/ordner/da.asm"_s)));
    QVERIFY(box.shown);
    QVERIFY(!box.text.isEmpty());
    QVERIFY(w.document().isModified());
    QVERIFY(w.sets.isWindowModified());
}

void TestSetWindow::gridChoosesTheCharacter()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(4).center());
    QCOMPARE(w.document().currentIndex(), 4);
    QCOMPARE(w.form.codeLineText(), TForm1::codeLineOf(w.document().glyph(4)));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(w.document().currentIndex(), 5);
    QTest::keyClick(grid, Qt::Key_End);
    QCOMPARE(w.document().currentIndex(), 6);
    QTest::keyClick(grid, Qt::Key_Right);   // stays on the last
    QCOMPARE(w.document().currentIndex(), 6);
}

void TestSetWindow::keysOfTheSetWindow()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    w.document().select(1);
    const Glyph start = w.document().current();
    const auto press = [&w](QKeyCombination keys) { QTest::keySequence(&w.sets, QKeySequence(keys)); };
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QCOMPARE(w.document().current(), start.inverted());
    press(Qt::CTRL | Qt::Key_Left);
    QCOMPARE(w.document().current(), start.inverted().shiftedLeft());
    press(Qt::CTRL | Qt::Key_Z);
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(w.document().current(), start);
    press(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(w.document().current(), start.inverted());
    press(Qt::CTRL | Qt::Key_Delete);   // Leeren
    QVERIFY(w.document().current().isDark());
    press(Qt::Key_Insert);
    QCOMPARE(w.document().count(), 8);
    QCOMPARE(w.document().currentIndex(), 2);
    press(Qt::Key_Delete);
    QCOMPARE(w.document().count(), 7);
    // Copy and paste carry a character through the clipboard as a code line.
    w.document().select(0);
    press(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), TForm1::codeLineOf(w.document().glyph(0)));
    w.document().select(3);
    press(Qt::CTRL | Qt::Key_V);
    QCOMPARE(w.document().current(), w.document().glyph(0));
}

void TestSetWindow::probeTextShowsTheSetAtRealSize()
{
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    w.sets.setProbeText(u"I"_s);
    auto *probe = w.sets.findChild<QWidget *>(u"probeText"_s);
    const QImage shown = probe->grab().toImage();
    const Glyph glyph = w.document().glyph('I' - 32);
    // Every lamp of "I" at a pitch of 16 pixels, one lamp's width in from the edge.
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            const QPoint centre(16 + (column - 1) * 16 + 8, 16 + (row - 1) * 16 + 8);
            QCOMPARE(shown.pixelColor(centre) == QColor(Qt::red), glyph.lit(row, column));
        }
    }
    // An edit shows at once.
    w.document().select('I' - 32);
    w.document().edit(glyph.inverted(), u"Invertieren"_s);
    QCOMPARE(probe->grab().toImage().pixelColor(QPoint(24, 24)) == QColor(Qt::red), !glyph.lit(1, 1));
}

void TestSetWindow::exportPreviewFollowsTheOptions()
{
    const CharacterSet set = templateSet();
    ExportOptions chosen;
    chosen.language = ExportOptions::Language::C;
    chosen.layout = ExportOptions::Layout::Columns;
    chosen.polarity = ExportOptions::Polarity::ActiveHigh;
    ExportDialog::storeOptions(ExportOptions());
    {
        ExportDialog dialog(set, m_dir.filePath(u"x.asm"_s));
        const auto *preview = dialog.findChild<QPlainTextEdit *>(u"exportPreview"_s);
        QCOMPARE(preview->toPlainText(), QString::fromUtf8(SetExport::exportSet(set, ExportOptions())));
        dialog.setOptions(chosen);
        QCOMPARE(preview->toPlainText(), QString::fromUtf8(SetExport::exportSet(set, chosen)));
    }
    // Remembered for the next time.
    ExportDialog again(set, QString());
    QCOMPARE(again.options().language, ExportOptions::Language::C);
    QCOMPARE(again.options().layout, ExportOptions::Layout::Columns);
    QCOMPARE(again.options().polarity, ExportOptions::Polarity::ActiveHigh);
}

// The dialog holds the command line's rule for the C array's name: a keyword
// is refused with the reason, and nothing is saved with another name.
void TestSetWindow::exportRefusesANameCRejects()
{
    ExportOptions c;
    c.language = ExportOptions::Language::C;
    ExportDialog dialog(templateSet(), QString());
    dialog.setOptions(c);
    auto *name = dialog.findChild<QLineEdit *>(u"exportName"_s);
    auto *problem = dialog.findChild<QLabel *>(u"exportNameProblem"_s);
    QPushButton *save = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == u"Speichern &unter …"_s)
            save = button;
    }
    QVERIFY(save);
    name->clear();
    QTest::keyClicks(name, u"int"_s);
    QCOMPARE(name->text(), u"int"_s);
    QCOMPARE(problem->text(), u"„int“ hat in C schon eine Bedeutung und ist kein Name für ein C-Array."_s);
    QVERIFY(!problem->isHidden());
    QVERIFY(!save->isEnabled());
    QTest::keyClicks(name, u"erval"_s);
    QVERIFY(problem->isHidden());
    QVERIFY(save->isEnabled());
    QCOMPARE(dialog.options().name, u"interval"_s);
    // What C can never take is not even typed.
    QTest::keyClick(name, Qt::Key_Minus);
    QCOMPARE(name->text(), u"interval"_s);
}

// A set saved as "font.inc": Exportieren proposes another file beside it.
void TestSetWindow::exportIsNeverProposedItsSource()
{
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    const QString source = m_dir.filePath(u"font.inc"_s);
    QVERIFY(w.sets.saveAs(source));
    ExportDialog::storeOptions(ExportOptions());
    QString proposed;
    whenReady(&w.sets, [] { return qobject_cast<ExportDialog *>(QApplication::activeModalWidget()); },
              [&proposed] {
                  auto *dialog = qobject_cast<ExportDialog *>(QApplication::activeModalWidget());
                  proposed = dialog->proposedPath();
                  dialog->reject();
              });
    w.choose(u"&Exportieren…"_s);
    QCOMPARE(proposed, m_dir.filePath(u"font-export.inc"_s));
}

void TestSetWindow::exportNeverReplacesItsSource_data() { SpelledFile::addRows(); }

// Exportieren onto the set's own file, however it is reached: refused in
// German, the firmware source untouched.
void TestSetWindow::exportNeverReplacesItsSource()
{
    QFETCH(QString, spelling);
    const SpelledFile file(fixtureBytes(u"firmware.asm"_s));
    QVERIFY(file.isMade());
    const QString source = file.path();
    const QByteArray before = readDisk(source);

    ExportDialog dialog(templateSet(), source);
    BoxAnswer box(&dialog, u"OK"_s);
    QVERIFY(!dialog.exportTo(file.spelled(spelling)));
    QVERIFY(box.shown);
    QVERIFY2(box.text.contains(u"ist die Datei des Zeichensatzes selbst"_s), qPrintable(box.text));
    QCOMPARE(readDisk(source), before);
}

// An existing file is replaced only when the user says so, asked in German.
void TestSetWindow::exportAsksInGermanBeforeReplacing()
{
    const QString target = m_dir.filePath(u"vorhanden.inc"_s);
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("alt\n") == 4);
    file.close();
    ExportDialog dialog(templateSet(), QString());
    {
        BoxAnswer cancel(&dialog, u"Abbrechen"_s);
        QVERIFY(!dialog.exportTo(target));
        QCOMPARE(cancel.text, u"„vorhanden.inc“ gibt es schon.\nMöchten Sie die Datei ersetzen?"_s);
        QCOMPARE(readDisk(target), "alt\n"_ba);
    }
    BoxAnswer replace(&dialog, u"Ersetzen"_s);
    QVERIFY(dialog.exportTo(target));
    QVERIFY(replace.shown);
    QCOMPARE(readDisk(target), SetExport::exportSet(templateSet(), dialog.options()));
}

void TestSetWindow::saveAsAsksInGermanBeforeReplacing()
{
    const QString target = m_dir.filePath(u"anderer-satz.asm"_s);
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("alt\n") == 4);
    file.close();
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    {
        ModalAnswers cancel(target, {u"Abbrechen"_s});
        w.choose(u"Speichern &unter…"_s);
        QCOMPARE(cancel.texts, QStringList{u"„anderer-satz.asm“ gibt es schon.\nMöchten Sie die Datei ersetzen?"_s});
        QCOMPARE(readDisk(target), "alt\n"_ba);
    }
    ModalAnswers replace(target, {u"Ersetzen"_s});
    w.choose(u"Speichern &unter…"_s);
    QCOMPARE(replace.texts.size(), 1);
    QCOMPARE(w.sets.filePath(), target);
    QVERIFY(readDisk(target).contains(";65\n"));
}

void TestSetWindow::undoGivesBackTheFileByteForByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("keys");  // pressed in the grid; "50*Del" presses Del 50 times

    QTest::newRow("FONT label with code using it: Home, Entf, Strg+Z")
        << kLabelledFont << QStringList{u"Home"_s, u"Del"_s, u"Ctrl+Z"_s};
    QTest::newRow("three characters across a comment line and a label, taken back")
        << kLabelledFont << QStringList{u"Home"_s, u"Right"_s, u"3*Del"_s, u"3*Ctrl+Z"_s};
    QTest::newRow("the template: 50 x Entf, 50 x Strg+Z")
        << templateSourceBytes() << QStringList{u"Home"_s, u"50*Del"_s, u"50*Ctrl+Z"_s};
    QTest::newRow("removed, undone, redone, undone") << kLabelledFont
                                                     << QStringList{u"Right"_s, u"Del"_s, u"Ctrl+Z"_s, u"Ctrl+Y"_s, u"Ctrl+Z"_s};
    QTest::newRow("removed, inserted, both undone")
        << kLabelledFont << QStringList{u"Right"_s, u"Del"_s, u"Ins"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s};
    QTest::newRow("removed, inserted, both undone and redone, all undone")
        << kLabelledFont
        << QStringList{u"Right"_s, u"Del"_s, u"Ins"_s, u"2*Ctrl+Z"_s, u"2*Ctrl+Y"_s, u"2*Ctrl+Z"_s};
    QTest::newRow("the last line without a newline, removed and undone")
        << "; Ende ohne Zeilenende\n\tDB 1,1,1,1,1,1,1\n\tDB 2,2,2,2,2,2,2 ; zwei"_ba
        << QStringList{u"End"_s, u"Del"_s, u"Ctrl+Z"_s};
}

// Undo back to the saved state: the title says unmodified, and Strg+S
// writes the file exactly as it was.
void TestSetWindow::undoGivesBackTheFileByteForByte()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, keys);
    const QString path = m_dir.filePath(u"zurueck.asm"_s);
    QVERIFY(writeDisk(path, file));
    Windows w;
    QVERIFY(w.sets.openFile(path));
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    grid->setFocus();
    for (const QString &key : keys) {
        const qsizetype times = key.contains(u'*') ? key.section(u'*', 0, 0).toInt() : 1;
        for (qsizetype i = 0; i < times; ++i)
            QTest::keySequence(grid, QKeySequence(key.section(u'*', -1)));
    }
    QVERIFY(w.document().undoStack()->count() > 0);   // the keys did edit
    QVERIFY(!w.sets.isWindowModified());
    QTest::keySequence(grid, QKeySequence::Save);
    QCOMPARE(readDisk(path), file);
}

// Home, Entf, Strg+S on the FONT table: the label stays, and the firmware
// that uses it still assembles.
void TestSetWindow::removedCharacterLeavesItsLabel()
{
#ifndef RASTERLING_PASMO
    QSKIP("pasmo is not installed");
#else
    const QString path = m_dir.filePath(u"font.asm"_s);
    QVERIFY(writeDisk(path, kLabelledFont));
    Windows w;
    QVERIFY(w.sets.openFile(path));
    w.document().select(0);
    w.document().removeCharacter(0);
    QVERIFY(w.sets.isWindowModified());
    QVERIFY(w.sets.save());
    const QByteArray saved = readDisk(path);
    QVERIFY2(saved.contains("\nFONT:\t; 32 Leerzeichen\n\tDEFB 0FBH,"), saved.constData());
    QProcess pasmo;
    pasmo.setWorkingDirectory(m_dir.path());
    pasmo.start(u"" RASTERLING_PASMO ""_s, {path, m_dir.filePath(u"font.bin"_s)});
    QVERIFY(pasmo.waitForFinished(20000));
    QVERIFY2(pasmo.exitCode() == 0, pasmo.readAllStandardError().constData());
#endif
}

// Saved bytes given back by hand, not by undo, are no change either.
void TestSetWindow::editThatGivesBackTheSavedBytesIsNoChange()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.clickLamp(1, 1);
    QVERIFY(w.sets.isWindowModified());
    w.clickLamp(1, 1);
    QVERIFY(!w.sets.isWindowModified());
    w.document().insertCharacter(1, Glyph());
    QVERIFY(w.sets.isWindowModified());
    w.document().removeCharacter(1);
    QVERIFY(!w.sets.isWindowModified());
    // Nothing to lose: closing asks nothing.
    BoxAnswer box(&w.sets, u"Abbrechen"_s);
    QVERIFY(w.sets.close());
    QVERIFY(!box.shown);
}

QTEST_MAIN(TestSetWindow)
#include "tst_setwindow.moc"
