// SPDX-License-Identifier: MIT
// The character set window with the main window beside it: a file opened,
// edited in either window and saved with only what changed; the question
// before changes are lost; new sets, bad files, the probe text and exports.
#include "ExportOptionsOf.h"
#include "ProportionalSets.h"
#include "FileSupport.h"
#include "Golden.h"
#include "SetWindowSupport.h"
#include "TextFixtures.h"
#include "charset/CharacterSet.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "editor/Main_Unit.h"
#include "export/BdfExport.h"
#include "export/SetExport.h"
#include "export/TextColumns.h"
#include "setwindow/BitDiagram.h"
#include "setwindow/CharacterGrid.h"
#include "setwindow/CharacterSetWindow.h"
#include "setwindow/ExportDialog.h"
#include "setwindow/ExportPreview.h"
#include "setwindow/ProbeText.h"
#include "document/Commands.h"
#include "sourcefile/ownform/CodeLine.h"
#include "setwindow/FileQuestions.h"
#include "toolkit/FramedPlacement.h"
#include "charset/TemplateSource.h"
#include "sourcefile/ownform/TemplateSet.h"
#include "toolkit/TApplication.h"
#include "toolkit/TMenu.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QInputDialog>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QUndoStack>

using namespace Qt::StringLiterals;

// Drives the character set window and the main window together through the Windows helper, and
// checks what each user step leaves behind: the document, the file's bytes, the widgets and the
// questions asked. Each test builds fresh windows and opens either a private copy of a fixture or
// a template set from the menu. It then acts through menu captions, widgets found by object name,
// simulated keys and clicks, or direct document calls. Modal dialogs are answered by callbacks
// armed before the blocking call that opens them, and ScriptedQuestions answers the program's own
// questions and lists what they asked about. initTestCase runs once before everything else, and
// init runs before every test function and every data row.
Q_DECLARE_METATYPE(ExportOptions)
Q_DECLARE_METATYPE(CharacterSet)
Q_DECLARE_METATYPE(ExportOptions::Layout)

namespace {

// Built from the RASTERLING_TESTS_DIR compile definition. No test writes to this path:
// copyOfFixture copies it into the temporary folder first.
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

// Types a name into the next file dialog and accepts it, as a user does
// once the dialog shows the folder (and has chosen the file it started
// with, where that exists).
struct FileDialogAnswer
{
    // Set only inside the answering callback, so a test that checks it after the blocking call
    // knows the dialog really appeared and was answered.
    bool shown = false;

    // The answer is armed here, at construction, so the object must be created before the call
    // that opens the file dialog. That call does not return until the dialog closes.
    FileDialogAnswer(QObject *context, const QString &name)
    {
        // The dialog counts as ready only once it is the active modal QFileDialog. If it started
        // from an existing file, it must also have selected that file in its list view; otherwise
        // typing could race the dialog's own preselection.
        const auto ready = [] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return false;
            // With no selected file, value(0) is an empty string, whose QFileInfo is no file, so
            // the list's selection is not waited for.
            const bool startsFromAFile = QFileInfo(dialog->selectedFiles().value(0)).isFile();
            return !startsFromAFile || dialog->findChild<QListView *>(u"listView"_s)->selectionModel()->hasSelection();
        };
        // Captures this, so the answer object must outlive the dialog. Every caller keeps it as a
        // local until after the blocking call.
        whenReady(context, ready, [this, name] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            shown = true;
            auto *edit = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            // Typed into the name field as a user does, who has clicked into it.
            dialog->activateWindow();
            // The name field is focused and the window made active before typing, because QTest
            // key clicks go to the focused widget the way a user's typing would.
            edit->setFocus();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTRY_VERIFY(edit->hasFocus());
            // Selecting everything first makes the typed name replace the name the dialog proposes
            // instead of being appended to it.
            edit->selectAll();
            QTest::keyClicks(edit, name);
            // Return accepts the dialog, which ends its modal loop and lets the blocking call in
            // the test go on.
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
};

// A file that keeps a width for each character (unless widthsRefused says
// why not), and keeps the characters of keptAsRead as it read them: what
// the set window shows of widths, without a form that stores them.
class WidthKeeper final : public CharacterDocument::Keeper
{
public:
    // Both return an empty std::any, so this keeper records nothing for characters added or taken
    // away.
    std::any insertCharacter(int, const Glyph &, const std::any &) override { return {}; }
    std::any removeCharacter(int, const std::any &) override { return {}; }
    // The answer depends only on widthsRefused: an empty text means widths are stored. A non-empty
    // text is handed back through reason when the caller asks for it.
    bool storesWidths(QString *reason) const override
    {
        if (reason)
            *reason = widthsRefused;
        return widthsRefused.isEmpty();
    }
    // For an index not in keptAsRead, QMap::value returns a default-constructed QString.
    QString notEditable(int index) const override { return keptAsRead.value(index); }

    // Empty by default, so a fresh keeper stores widths. widthEntriesFollowTheFile sets it and
    // then makes a new set before it expects the width entries to turn off.
    QString widthsRefused;
    // Maps a character's index to the reason it is kept as read. Tests fill it after keepWidths
    // has made the set, and the grid and the edit refusal show the text.
    QMap<int, QString> keptAsRead;
};

// The template set in the windows, its file keeping widths through keeper.
void keepWidths(Windows &w, WidthKeeper &keeper)
{
    // The keeper is attached before the new set is made, and the set is then the 96-character
    // template, so index 0 is the space and 'A' sits at 'A' minus the first code.
    w.document().setKeeper(&keeper);
    w.file.newSet(SourceFile::templateSet());
}

// The one reason text used for characters kept as read. Tests look for it both in the grid's
// tooltip and in the failure message of a refused edit.
const QString kKeptAsRead = u"Das Zeichen ist 7 Spalten breit und bleibt, wie es gelesen wurde."_s;

} // namespace

// QtTest runs the private slots in declared order. Each slot ending in _data supplies rows for the
// slot of the same name without the suffix, which then runs once per row.
class TestSetWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void openedFileIsShownAndReported();
    void openReportSaysWhatItFound();
    void anEditInTheMainWindowChangesOnlyItsLine();
    void insertAndRemoveSaveAsLines();
    void insertAndRemoveOffWhereTheFormFixesTheCount();
    void editOfAGlyphLeftAloneAsksFirst();
    void noInsertAfterCode255();
    void gridShowsAnEighthRowApart();
    void aLampSwitchKeepsTheEighthRow();
    void namedCharactersShowTheirNames();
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
    void menusListTheCommands();
    void probeTextShowsTheSetAtRealSize();
    void exportPreviewFollowsTheOptions();
    void menusWriteShortCutsTheGermanWay_data();
    void menusWriteShortCutsTheGermanWay();
    void undoAndRedoNameWhatTheyDo();
    void qtSpeaksGerman();
    void savedNamesGetTheFiltersSuffix_data();
    void savedNamesGetTheFiltersSuffix();
    void fileDialogShowsItsColumnsWhole();
    void exportCopiesTheWholeText();
    void exportChoosesCharacters();
    void lcdShowsThePolarityItWrites();
    void exportPreviewAsksRoomForItsTableLines();
    void byteChoosesTheDollarHexAsTheCommandLine();
    void exportGreysOutWhatDoesNotApply();
    void bitDiagramShowsWhereEachLampLands();
    void exportOffersTheProportionalForms_data();
    void exportOffersTheProportionalForms();
    void exportWritesBdfAndTheLcdRam_data();
    void exportWritesBdfAndTheLcdRam();
    void exportRefusesANameCRejects();
    void exportRefusesARegisterAsLabel();
    void exportIsNeverProposedItsSource();
    void exportStartsFromTheTablesLayout_data();
    void exportStartsFromTheTablesLayout();
    void exportNeverReplacesItsSource_data();
    void exportNeverReplacesItsSource();
    void exportAsksBeforeReplacing();
    void saveAsAsksBeforeReplacing();
    void questionsAskInGerman_data();
    void questionsAskInGerman();
    void undoGivesBackTheFileByteForByte_data();
    void undoGivesBackTheFileByteForByte();
    void removedCharacterLeavesItsLabel();
    void editThatGivesBackTheSavedBytesIsNoChange();
    void manySkippedLinesAreOneLineAndAList();
    void gridColumnsFollowTheWidth_data();
    void gridColumnsFollowTheWidth();
    void zoomKeysChangeThePicturesAndAreRemembered();
    void firstLookSaysHowToStart();
    void firstLookNamesTheFormsWeRead();
    void openDialogOffersEveryFormWeRead();
    void bdfCodesDialogKeepsItsTitleAndSizeWhole();
    void openAsksOnceAboutUnsavedChanges();
    void exportKeyWorksInTheProbeText();
    void tabGoesFromTheGridToTheProbeText();
    void gridBringsTheMainWindowForward_data();
    void gridBringsTheMainWindowForward();
    void firstCodeChosenInTheMenu();
    void countChangeSaysWhatMoves_data();
    void countChangeSaysWhatMoves();
    void probeTextShowsAMissingCharacter_data();
    void probeTextShowsAMissingCharacter();
    void probeTextCodes_data();
    void probeTextCodes();
    void probeTextShowsASymbolAbove127();
    void probeTextUsesTheWindowsWidth_data();
    void probeTextUsesTheWindowsWidth();
    void probeTextSetsEachCharacterInItsWidth_data();
    void probeTextSetsEachCharacterInItsWidth();
    void probeGapMovesTheCharacters();
    void probeGapIsKeptForEachFile();
    void probeColumnsExport_data();
    void probeColumnsExport();
    void gridNamesEveryPrintableCode_data();
    void gridNamesEveryPrintableCode();
    void typingInTheGridChoosesTheCharacter_data();
    void typingInTheGridChoosesTheCharacter();
    void bothWindowsWriteAKeyAlike();
    void fileCommandsRunAsTheirMenuEntries();
    void gridShowsEachCharactersWidth_data();
    void gridShowsEachCharactersWidth();
    void gridShowsACharacterKeptAsRead();
    void widthEntriesFollowTheFile_data();
    void widthEntriesFollowTheFile();
    void widthDialogIsOneStep_data();
    void widthDialogIsOneStep();
    void widthKeysNarrowAndWiden_data();
    void widthKeysNarrowAndWiden();
    void trimmingIsOneStep_data();
    void trimmingIsOneStep();
    void editOfACharacterKeptAsReadIsRefused_data();
    void editOfACharacterKeptAsReadIsRefused();
    void statusLineShowsTheWidth();

private:
    // Returns a new writable copy of the firmware fixture inside m_dir, so a test may edit and
    // save it without touching the source tree or another test's copy.
    QString copyOfFixture();
    // Lives for the whole test case. It holds the settings file, every fixture copy, and most of
    // the export and save targets.
    QTemporaryDir m_dir;
    FreshSettings m_settings;
    // For the export dialogs made alone; none of them asks anything.
    ScriptedQuestions m_questions;
};

// Runs once before the first test, so the settings path and the translations are in place for
// every test function.
void TestSetWindow::initTestCase()
{
    // Everything later writes into this folder; without it the tests could not keep their files
    // apart.
    QVERIFY(m_dir.isValid());
    // The zoom and the recent files remembered here, never in the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(u"settings"_s));
    // The settings path set above only takes effect through the default QSettings constructor,
    // which zoomKeysChangeThePicturesAndAreRemembered uses, and that constructor needs an
    // organization name.
    QCoreApplication::setOrganizationName(u"rasterling-test"_s);
    // As the program starts: Qt's own texts in German.
    QVERIFY2(installQtTranslations(*QCoreApplication::instance()), "Qt's German translations are not installed");
}

// QtTest calls init before every test function and before each of its data rows, so renew runs
// that often.
void TestSetWindow::init() { m_settings.renew(); }

QString TestSetWindow::copyOfFixture()
{
    // The counter is static, so every call in the whole run gets a new file name. QFile::copy does
    // not overwrite an existing file, so reusing a name would leave an older copy in place.
    static int copies = 0;
    const QString path = m_dir.filePath(u"firmware%1.asm"_s.arg(++copies));
    QFile::copy(kFixture, path);
    // QFile::copy carries the source file's permissions over, so read and write for the owner are
    // set explicitly to let tests save into the copy.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void TestSetWindow::openedFileIsShownAndReported()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    QCOMPARE(w.document().count(), 7);
    QCOMPARE(w.document().firstCode(), 33);   // from the comments ";33", ";34"
    // The report label must show exactly what the file object reports, and it must open with the
    // number of characters read.
    const QString report = w.sets.findChild<QLabel *>(u"lblReport"_s)->text();
    QCOMPARE(report, w.file.report());
    QVERIFY2(report.startsWith(u"7 Zeichen gelesen. "_s), qPrintable(report));
    const QAbstractItemModel *skipped = w.sets.findChild<QListView *>(u"lstSkippedLines"_s)->model();
    QCOMPARE(skipped->rowCount(), w.file.skippedCount());
    // The first skipped line is named with its line number and how many values it had instead of
    // the expected count.
    QCOMPARE(skipped->index(0, 0).data().toString(), u"Zeile 11: 8 Werte statt 7"_s);
    // The first character is the one the main window shows: "!" in column 3.
    QCOMPARE(w.form.codeLineText(), u"DEFB 0FFH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH;0"_s);
    // Opening a file is no edit: the document starts unmodified.
    QVERIFY(!w.document().isModified());
}

// A byte-order mark and old Macintosh line ends: every character is read,
// and the report says what was found.
void TestSetWindow::openReportSaysWhatItFound()
{
    const QString path = m_dir.filePath(u"mac.asm"_s);
    // A UTF-8 byte-order mark is put in front of the template's source text.
    QByteArray file = "\xEF\xBB\xBF" + templateSourceBytes();
    // Every LF becomes a lone CR, so every line ends the old Macintosh way; the report below
    // counts 99 of them.
    file.replace('\n', '\r');
    QVERIFY(writeFileBytes(path, file));
    Windows w;
    QVERIFY(w.sets.openFile(path));
    QCOMPARE(w.document().count(), 96);
    QCOMPARE(w.document().glyph(0), SourceFile::templateSet().glyphs.at(0));
    const QString report = w.sets.findChild<QLabel *>(u"lblReport"_s)->text();
    QVERIFY2(report.startsWith(u"96 Zeichen gelesen."_s), qPrintable(report));
    QVERIFY2(report.contains(u"Byte-Order-Mark"_s), qPrintable(report));
    QVERIFY2(report.contains(u"99 Zeilen enden mit einem einzelnen CR"_s), qPrintable(report));
    // Nothing was edited, so saving must write the file back exactly, mark and CR line ends
    // included.
    QVERIFY(w.sets.save());
    QCOMPARE(fileBytes(path), file);
}

void TestSetWindow::anEditInTheMainWindowChangesOnlyItsLine()
{
    Windows w;
    const QString path = copyOfFixture();
    const QByteArray before = fileBytes(path);
    QVERIFY(w.sets.openFile(path));
    w.document().select(2);   // QUOTE DB $F5,...
    w.clickLamp(1, 3);
    QVERIFY(w.sets.save());
    const QByteArray after = fileBytes(path);
    QCOMPARE(differingLines(before, after), QList<int>{7});
    QCOMPARE(after.split('\n').at(6), QByteArray("QUOTE   DB $F1,$F5,$E0,$F5,$E0,$F5,$F5"));
    // A successful save clears the modified state.
    QVERIFY(!w.document().isModified());

    // Taken back and saved again: the file is as it was, byte for byte.
    w.document().undoStack()->undo();
    QVERIFY(w.sets.save());
    QCOMPARE(fileBytes(path), before);
}

void TestSetWindow::insertAndRemoveSaveAsLines()
{
    Windows w;
    const QString path = copyOfFixture();
    QVERIFY(w.sets.openFile(path));
    // One character removed and an inverted blank one inserted at the front, so the count stays at
    // 7 while the order changes.
    w.document().removeCharacter(1);
    w.document().insertCharacter(0, Glyph().inverted());
    QVERIFY(w.sets.save());
    Windows again;
    QVERIFY(again.sets.openFile(path));
    QCOMPARE(again.document().count(), 7);
    QCOMPARE(again.document().glyph(0), Glyph().inverted());
    // The second window, reading the saved file, must hold the same glyph at index 2 as the window
    // that saved it.
    QCOMPARE(again.document().glyph(2), w.document().glyph(2));
    QVERIFY(!fileBytes(path).contains("0f5h, 0f5h, 0f5h"));   // the removed line is gone
}

void TestSetWindow::titleShowsNameAndUnsavedChanges()
{
    Windows w;
    // "[*]" is Qt's placeholder for the modified marker in a window title, shown only while the
    // window is marked modified.
    QVERIFY(w.sets.windowTitle().startsWith(u"Unbenannt[*]"_s));
    const QString path = copyOfFixture();
    QVERIFY(w.sets.openFile(path));
    QVERIFY(w.sets.windowTitle().startsWith(QFileInfo(path).fileName() + u"[*]"_s));
    QVERIFY(!w.sets.isWindowModified());
    w.clickLamp(2, 2);
    QVERIFY(w.sets.isWindowModified());
    // Undoing back to the opened state clears the marker again.
    w.document().undoStack()->undo();
    QVERIFY(!w.sets.isWindowModified());
}

void TestSetWindow::unsavedChangesAreNeverDroppedWithoutAsking_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // Each row gives the button chosen, whether the set window then closes, and whether the file
    // on disk changes.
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
    const QByteArray before = fileBytes(path);
    QVERIFY(w.sets.openFile(path));
    w.clickLamp(4, 4);
    // The edited glyph is kept so the test can check that the main window still shows it,
    // whichever button is chosen.
    const Glyph edited = w.document().current();

    // The scripted answer is used by the question that close() raises.
    w.questions.answers = {answer};
    w.sets.close();
    // Exactly one save question is asked, and it names the file.
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Save), QStringList{QFileInfo(path).fileName()});
    QCOMPARE(w.sets.isVisible(), !closed);
    // The file's bytes differ from the original only in the row that answers Speichern.
    QCOMPARE(fileBytes(path) != before, saved);
    // Whatever the answer, the main window keeps the character it shows.
    QCOMPARE(w.document().current(), edited);
    // After Verwerfen or Speichern the window has closed and the file object no longer holds a
    // set; after Abbrechen it still does.
    QCOMPARE(w.file.hasSet(), !closed);
}

void TestSetWindow::closingTheMainWindowAsksToo()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.clickLamp(1, 1);
    w.questions.answers = {u"Abbrechen"_s};
    // Closing the main window with unsaved changes in the set asks the same question, and
    // Abbrechen keeps both windows open.
    QVERIFY(!w.form.close());
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Save).size(), 1);
    QVERIFY(w.form.isVisible() && w.sets.isVisible());

    w.questions.answers = {u"Verwerfen"_s};
    QVERIFY(w.form.close());
    // The count of save questions grows to two, so the Verwerfen close asked again before closing.
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Save).size(), 2);
    QVERIFY(!w.sets.isVisible());
}

void TestSetWindow::templateSetSavesAndReadsBack()
{
    Windows w;
    const CharacterSet set = SourceFile::templateSet();
    // The template holds 96 glyphs, codes 32 to 127.
    QCOMPARE(set.glyphs.size(), 96);
    const QString path = m_dir.filePath(u"vorlage.asm"_s);
    // "Neu aus Vorlage" as the menu does it, then "Speichern unter".
    w.choose(u"Neu aus &Vorlage"_s);
    QCOMPARE(w.document().count(), 96);
    // Index 65 - 32 = 33 holds 'A', because the template's first code is 32.
    QCOMPARE(w.document().glyph(65 - 32), set.glyphs.at(65 - 32));
    QVERIFY(w.sets.saveAs(path));
    // The saved file writes each character's code as a comment ";65" at the end of its line.
    QVERIFY(fileBytes(path).contains(";65\n"));

    Windows again;
    QVERIFY(again.sets.openFile(path));
    // The first code is read back from those comments, not assumed.
    QCOMPARE(again.document().firstCode(), 32);
    for (int i = 0; i < 96; ++i)
        QCOMPARE(again.document().glyph(i), set.glyphs.at(i));
}

void TestSetWindow::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    // A null QByteArray makes the row create a folder under the name, and "-" leaves the file
    // absent.
    QTest::addColumn<QByteArray>("bytes");   // null: name is made a folder
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder") << u"ordner"_s << QByteArray() << u"Ordner"_s;
    // The size argument carries the NUL byte into the array; the plain const char* constructor
    // would stop at it.
    QTest::newRow("binary") << u"binaer.bin"_s << QByteArray("DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\n\0", 42)
                            << u"Nullbytes"_s;
    QTest::newRow("no character line") << u"leer.asm"_s << QByteArray("\tLD A,B\n") << u"keine Zeichenzeile"_s;
    QTest::newRow("C tables too small for a character")
        << u"werte.c"_s << QByteArray("int pins[] = {2, 3, 4};\nchar mask[2] = {0x0F, 0xF0};\n")
        << u"“: 2 Tabellen gefunden, keine ergibt Zeichen von 5 × 7: pins (3 Werte), mask (2 Werte)."_s;
    QTest::newRow("a DB line too short for a character")
        << u"kurz.asm"_s << QByteArray("\tLD A,B\nTAB:\tDB 1,2\n")
        << u"“: 1 Tabelle gefunden, sie ergibt keine Zeichen von 5 × 7: TAB (2 Werte)."_s;
    // "-" means nothing is written, so opening must fail for a file that does not exist, and the
    // message names it.
    QTest::newRow("missing") << u"fehlt.asm"_s << QByteArray("-") << u"fehlt.asm"_s;
}

void TestSetWindow::badFilesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(name);
    // Each row builds its bad file first: a folder, a file with the given bytes, or nothing at
    // all.
    if (bytes.isNull()) {
        QVERIFY(QDir().mkpath(path));
    } else if (bytes != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Windows w;
    const QString good = copyOfFixture();
    // A good file is opened and character 3 chosen first, so the test can check that the failed
    // open changed none of this.
    QVERIFY(w.sets.openFile(good));
    w.document().select(3);
    QVERIFY(!w.sets.openFile(path));
    const QStringList told = w.questions.subjects(ScriptedQuestions::Kind::Failure);
    // The failed open reports exactly one failure, and its text contains the row's expected words.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().contains(message), qPrintable(told.constFirst()));
    QCOMPARE(w.file.path(), good);
    QCOMPARE(w.document().count(), 7);
    // File path, character count and current index are all as they were before the failed open.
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
    w.questions.answers = {u"Abbrechen"_s};
    // The change on disk is noticed and the overwrite question asked; Abbrechen makes save return
    // false and leaves the other writer's line in place.
    QVERIFY(!w.sets.save());
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Overwrite), QStringList{QFileInfo(path).fileName()});
    QVERIFY(fileBytes(path).endsWith("; von anderer Hand\n"));
    w.questions.answers = {u"Überschreiben"_s};
    // Überschreiben lets the save go on, and the file no longer holds the line the other writer
    // added.
    QVERIFY(w.sets.save());
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Overwrite).size(), 2);
    QVERIFY(!fileBytes(path).contains("anderer Hand"));
}

void TestSetWindow::failedSaveKeepsTheChanges()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.clickLamp(3, 3);
    // The folder named in the path does not exist, so saveAs must fail.
    QVERIFY(!w.sets.saveAs(m_dir.filePath(u"kein/ordner/da.asm"_s)));
    const QStringList told = w.questions.subjects(ScriptedQuestions::Kind::Failure);
    QCOMPARE(told.size(), 1);
    QVERIFY(!told.constFirst().isEmpty());
    // After the failed save both the document and the window stay modified, so the changes are not
    // lost.
    QVERIFY(w.document().isModified());
    QVERIFY(w.sets.isWindowModified());
}

void TestSetWindow::gridChoosesTheCharacter()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    // A click on cell 4 chooses character 4, and the main window's code line follows it.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(4).center());
    QCOMPARE(w.document().currentIndex(), 4);
    QCOMPARE(w.form.codeLineText(), TForm1::codeLineOf(w.document().glyph(4)));
    grid->setFocus();
    // Right moves one place and End to the last place (index 6 of 7). Right at the last place does
    // not move further.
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
    // The set window is made active and waited for, because shortcuts only reach the active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    w.document().select(1);
    const Glyph start = w.document().current();
    const auto press = [&w](QKeyCombination keys) { QTest::keySequence(&w.sets, QKeySequence(keys)); };
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QCOMPARE(w.document().current(), start.inverted());
    press(Qt::CTRL | Qt::Key_Left);
    QCOMPARE(w.document().current(), start.inverted().shiftedLeft());
    // Two undos take back both the shift and the inversion; one redo gives back only the
    // inversion.
    press(Qt::CTRL | Qt::Key_Z);
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(w.document().current(), start);
    press(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(w.document().current(), start.inverted());
    press(Qt::CTRL | Qt::Key_Delete);   // Leeren
    QVERIFY(w.document().current().isDark());
    // Each moves the codes after it, and asks first.
    w.questions.answers = {u"Einfügen"_s, u"Entfernen"_s};
    press(Qt::Key_Insert);
    QCOMPARE(w.document().count(), 8);
    // The new character goes in after the current one at index 1, so it becomes current at index
    // 2.
    QCOMPARE(w.document().currentIndex(), 2);
    press(Qt::Key_Delete);
    QCOMPARE(w.document().count(), 7);
    // Copy and paste carry a character through the clipboard as a code line.
    w.document().select(0);
    press(Qt::CTRL | Qt::Key_C);
    // The line as the set file would hold it, the character's code its comment.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(CodeLine::body(w.document().glyph(0)) + ";33"));
    w.document().select(3);
    press(Qt::CTRL | Qt::Key_V);
    // Pasting into character 3 replaces it with the glyph copied from character 0.
    QCOMPARE(w.document().current(), w.document().glyph(0));
}

// The commands of both windows come from one table: the set window's
// Bearbeiten and Zeichen menus, with their texts and keys.
void TestSetWindow::menusListTheCommands()
{
    Windows w;
    // Collects the entries of the menu with the given title: "-" for a separator, otherwise the
    // caption before the tab, a space, and the shortcut in Qt's portable English form. An entry
    // without a shortcut therefore ends in a bare space.
    const auto entriesOf = [&w](const QString &title) {
        QStringList entries;
        for (const QAction *menu : w.sets.menuBar()->actions()) {
            if (menu->text() != title)
                continue;
            for (const QAction *action : menu->menu()->actions())
                entries << (action->isSeparator() ? u"-"_s
                                                  : action->text().section(u'\t', 0, 0) + u' '
                                                        + action->shortcut().toString(QKeySequence::PortableText));
        }
        return entries;
    };
    QCOMPARE(entriesOf(u"&Bearbeiten"_s),
             (QStringList{u"&Rückgängig Ctrl+Z"_s, u"&Wiederherstellen Ctrl+Y"_s, u"-"_s,
                          u"Zeichen &kopieren Ctrl+C"_s, u"Zeichen ei&nfügen Ctrl+V"_s, u"-"_s,
                          u"Neues Zeichen einf&ügen Ins"_s, u"Zeichen &entfernen Del"_s, u"&Leeren Ctrl+Del"_s}));
    QCOMPARE(entriesOf(u"&Zeichen"_s),
             (QStringList{u"Nach &links schieben Ctrl+Left"_s, u"Nach rec&hts schieben Ctrl+Right"_s,
                          u"Nach &oben schieben Ctrl+Up"_s, u"Nach &unten schieben Ctrl+Down"_s, u"-"_s,
                          u"Links und rechts &spiegeln Ctrl+Shift+H"_s, u"Oben und unten s&piegeln Ctrl+Shift+V"_s,
                          u"In&vertieren Ctrl+Shift+I"_s, u"-"_s, u"&Breite… "_s, u"Sch&maler Ctrl+Shift+Left"_s,
                          u"Br&eiter Ctrl+Shift+Right"_s, u"Breite &anpassen "_s, u"Breite anpassen (alle &Zeichen) "_s,
                          u"-"_s, u"Erster &Code… "_s}));
    // Redo answers Ctrl+Shift+Z as well, as in the main window.
    const auto *redo = w.sets.findChild<QAction *>(u"mnuRedo"_s);
    QVERIFY(redo);
    // shortcuts() holds the extra key sequences besides the one shown in the menu text.
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
}

void TestSetWindow::probeTextShowsTheSetAtRealSize()
{
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    // "I" lies within the template's codes, so the probe shows its real glyph.
    w.sets.setProbeText(u"I"_s);
    auto *probe = w.sets.findChild<QWidget *>(u"probeText"_s);
    const QImage shown = probe->grab().toImage();
    const Glyph glyph = w.document().glyph('I' - 32);
    // Every lamp of "I" at a pitch of 16 pixels, one lamp's width in from the edge.
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            // The probe draws one margin lamp, then lamps 16 pixels apart. Row 1, column 1 is
            // centred at (16 + 0 + 8, 16 + 0 + 8) = (24, 24), and row 7, column 5 at (88, 120).
            const QPoint centre(16 + (column - 1) * 16 + 8, 16 + (row - 1) * 16 + 8);
            // Red exactly where the glyph's lamp is lit, checked for all 35 lamps.
            QCOMPARE(shown.pixelColor(centre) == QColor(Qt::red), glyph.lit(row, column));
        }
    }
    // An edit shows at once.
    w.document().select('I' - 32);
    // The edit goes through the document, not the probe, so the repaint that follows must come
    // from the document changing.
    w.document().edit(glyph.inverted(), u"Invertieren"_s);
    // (24, 24) is the centre of row 1, column 1, which is now lit exactly where it was dark
    // before.
    QCOMPARE(probe->grab().toImage().pixelColor(QPoint(24, 24)) == QColor(Qt::red), !glyph.lit(1, 1));
}

void TestSetWindow::exportPreviewFollowsTheOptions()
{
    const CharacterSet set = SourceFile::templateSet();
    ExportOptions chosen;
    chosen.language = ExportOptions::Language::C;
    chosen.layout = ExportOptions::Layout::Columns;
    chosen.polarity = ExportOptions::Polarity::ActiveHigh;
    chosen.isStatic = true;
    // Stored defaults first, so the dialog starts from the default options whatever an earlier
    // test stored.
    ExportDialog::storeOptions(ExportOptions());
    {
        ExportDialog dialog(set, m_dir.filePath(u"x.asm"_s), &m_questions);
        // The preview text must be byte for byte what SetExport writes for the same options.
        QCOMPARE(dialog.previewText(), QString::fromUtf8(SetExport::exportSet(set, ExportOptions())));
        dialog.setOptions(chosen);
        QCOMPARE(dialog.previewText(), QString::fromUtf8(SetExport::exportSet(set, chosen)));
        // A keystroke in the name shows at once.
        auto *name = dialog.findChild<QLineEdit *>(u"exportName"_s);
        name->setFocus();
        // The '2' goes at the cursor, which this test expects at the end of the name, so
        // chosen.name gets the same '2' appended.
        QTest::keyClick(name, Qt::Key_2);
        chosen.name += u'2';
        QCOMPARE(dialog.previewText(), QString::fromUtf8(SetExport::exportSet(set, chosen)));
        // What the preview draws is those lines.
        auto *preview = dialog.findChild<ExportPreview *>(u"exportPreview"_s);
        QCOMPARE(preview->text()->line(preview->firstVisibleLine()), SetExport::ExportText(set, chosen).line(0));
    }
    // Remembered for the next time.
    ExportDialog again(set, QString(), &m_questions);
    QCOMPARE(again.options().language, ExportOptions::Language::C);
    QCOMPARE(again.options().layout, ExportOptions::Layout::Columns);
    QCOMPARE(again.options().polarity, ExportOptions::Polarity::ActiveHigh);
    QCOMPARE(again.options().isStatic, true);
    QCOMPARE(again.options().name, u"font5x72"_s);
}

void TestSetWindow::menusWriteShortCutsTheGermanWay_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("keys");
    // Each row pairs a menu caption with the key text Qt's German translation gives its shortcut.
    QTest::newRow("Neu") << u"&Neu"_s << u"Strg+N"_s;
    QTest::newRow("Öffnen") << u"Ö&ffnen…"_s << u"Strg+O"_s;
    QTest::newRow("Exportieren") << u"&Exportieren…"_s << u"Strg+E"_s;
    QTest::newRow("Rückgängig") << u"&Rückgängig"_s << u"Strg+Z"_s;
    QTest::newRow("Wiederherstellen") << u"&Wiederherstellen"_s << u"Strg+Y"_s;
    QTest::newRow("Neues Zeichen einfügen") << u"Neues Zeichen einf&ügen"_s << u"Einfg"_s;
    QTest::newRow("Zeichen entfernen") << u"Zeichen &entfernen"_s << u"Entf"_s;
    QTest::newRow("Leeren") << u"&Leeren"_s << u"Strg+Entf"_s;
    QTest::newRow("Nach links schieben") << u"Nach &links schieben"_s << u"Strg+Links"_s;
    QTest::newRow("Links und rechts spiegeln") << u"Links und rechts &spiegeln"_s << u"Strg+Umschalt+H"_s;
    QTest::newRow("Schmaler") << u"Sch&maler"_s << u"Strg+Umschalt+Links"_s;
    QTest::newRow("Breiter") << u"Br&eiter"_s << u"Strg+Umschalt+Rechts"_s;
}

void TestSetWindow::menusWriteShortCutsTheGermanWay()
{
    QFETCH(QString, caption);
    QFETCH(QString, keys);
    Windows w;
    const QAction *action = w.entry(caption);
    QVERIFY(action);
    // The key text follows the caption after a tab, which is how QAction texts show a shortcut in
    // menus.
    QCOMPARE(action->text(), caption + u'\t' + keys);
    // Every entry of every menu takes its text from the one rule, Qt's German names.
    for (const QMenu *menu : w.sets.menuBar()->findChildren<QMenu *>()) {
        for (const QAction *entry : menu->actions()) {
            if (!entry->shortcut().isEmpty())
                QCOMPARE(entry->text().section(u'\t', 1), keySequenceToText(entry->shortcut()));
        }
    }
}

void TestSetWindow::undoAndRedoNameWhatTheyDo()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    // Found by prefix, because the undo and redo texts change with the command they name.
    const auto entry = [&w](const QString &caption) -> const QAction * {
        for (const QAction *action : w.sets.menuBar()->findChildren<QAction *>()) {
            if (action->text().startsWith(caption))
                return action;
        }
        return nullptr;
    };
    const QAction *undo = entry(u"&Rückgängig"_s);
    const QAction *redo = entry(u"&Wiederherstellen"_s);
    QVERIFY(undo && redo);
    // Nothing to take back or do again: the entries name nothing, without a colon.
    QCOMPARE(undo->text(), u"&Rückgängig\tStrg+Z"_s);
    QCOMPARE(redo->text(), u"&Wiederherstellen\tStrg+Y"_s);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    w.clickLamp(2, 2);
    // After a lamp click, undo names that command: "Lampe einschalten".
    QCOMPARE(undo->text(), u"&Rückgängig: Lampe einschalten\tStrg+Z"_s);
    w.document().undoStack()->undo();
    QCOMPARE(undo->text(), u"&Rückgängig\tStrg+Z"_s);
    QCOMPARE(redo->text(), u"&Wiederherstellen: Lampe einschalten\tStrg+Y"_s);
    // After the undo only redo is enabled, and it names the command it would do again.
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
}

void TestSetWindow::qtSpeaksGerman()
{
    // The line edit's own menu, as under Probetext.
    QLineEdit edit;
    // createStandardContextMenu hands over a menu the caller owns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    QVERIFY2(texts.contains(u"&Rückgängig\tStrg+Z"_s), qPrintable(texts.join(u", ")));
    QVERIFY2(texts.contains(u"Einf&ügen\tStrg+V"_s), qPrintable(texts.join(u", ")));
    // The file dialog's buttons and labels.
    QFileDialog dialog(nullptr, u"Zeichensatz öffnen"_s, m_dir.path());
    // A native dialog shows no Qt widgets to inspect, so Qt's own dialog is forced.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList buttons;
    for (const QAbstractButton *button : dialog.findChildren<QPushButton *>())
        buttons << button->text();
    QVERIFY2(buttons.contains(u"Abbrechen"_s), qPrintable(buttons.join(u", ")));
}

void TestSetWindow::savedNamesGetTheFiltersSuffix_data()
{
    QTest::addColumn<bool>("exporting");   // the export dialog, else Speichern unter
    QTest::addColumn<bool>("c");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // Names for the c column, so the rows read as the language they export.
    const bool assembler = false;
    const bool c = true;
    QTest::newRow("Speichern unter, no suffix") << false << assembler << u"meinfont"_s << u"meinfont.asm"_s;
    QTest::newRow("Speichern unter, a suffix of its own") << false << assembler << u"meinfont.z80"_s
                                                          << u"meinfont.z80"_s;
    QTest::newRow("Export to C, no suffix") << true << c << u"font"_s << u"font.h"_s;
    // A name with its own source suffix is kept as typed, with no ".h" added.
    QTest::newRow("Export to C, a source file") << true << c << u"font.c"_s << u"font.c"_s;
    QTest::newRow("Export to assembler, no suffix") << true << assembler << u"font"_s << u"font.inc"_s;
}

void TestSetWindow::savedNamesGetTheFiltersSuffix()
{
    QFETCH(bool, exporting);
    QFETCH(bool, c);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    const QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath(saved);
    const CharacterSet set = SourceFile::templateSet();
    if (exporting) {
        ExportOptions options;
        options.language = c ? ExportOptions::Language::C : ExportOptions::Language::Assembler;
        // The stored language decides which filter, and so which suffix, the dialog's file dialog
        // starts with.
        ExportDialog::storeOptions(options);
        ExportDialog dialog(set, QDir(folder.path()).filePath(u"vorlage.asm"_s), &m_questions);
        // Armed before the button click, which opens the file dialog and does not return until it
        // is answered.
        FileDialogAnswer answer(&dialog, typed);
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == u"Speichern &unter…"_s)
                button->click();
        }
        QVERIFY(answer.shown);
        // Whether the saved name is a header decides the header option, so the expected bytes come
        // from the same options with that flag.
        options.header = ExportOptions::isHeaderPath(saved);
        QCOMPARE(fileBytes(target), SetExport::exportSet(set, options));
    } else {
        Windows w;
        w.choose(u"Neu aus &Vorlage"_s);
        // Saving the new set once gives it a path, so the Speichern unter dialog starts from an
        // existing file, and FileDialogAnswer waits until that file is selected.
        QVERIFY(w.sets.saveAs(QDir(folder.path()).filePath(u"vorlage.asm"_s)));
        FileDialogAnswer answer(&w.sets, typed);
        w.choose(u"Speichern &unter…"_s);
        QVERIFY(answer.shown);
        QCOMPARE(w.file.path(), target);
        // Saving under another name writes the same bytes and moves the window to the new path.
        QCOMPARE(fileBytes(target), fileBytes(QDir(folder.path()).filePath(u"vorlage.asm"_s)));
    }
    // A file with exactly the typed name exists only when that name already carried the suffix, so
    // no copy without a suffix is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).contains(typed), typed == saved);
}

void TestSetWindow::fileDialogShowsItsColumnsWhole()
{
    // Files of some KiB, a type and a date in the folder, as a user's are.
    const QTemporaryDir folder;
    const QString set = QDir(folder.path()).filePath(u"firmware.asm"_s);
    QVERIFY(QFile::copy(kFixture, set));
    QFile large(QDir(folder.path()).filePath(u"zeichensatz.asm"_s));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // 10,500 bytes makes the size column show a size in KiB.
    large.write(QByteArray(10500, ';'));
    large.close();
    // Qt keeps the columns' widths of the last dialog; this one starts anew.
    QSettings(QSettings::UserScope, u"QtProject"_s).remove(u"FileDialog"_s);
    Windows w;
    QVERIFY(w.sets.openFile(set));

    // What of the size, type and date of each file its column cannot show,
    // with the item's own margins.
    const auto cutTexts = [] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *view = dialog ? dialog->findChild<QTreeView *>(u"treeView"_s) : nullptr;
        if (!view || view->model()->rowCount(view->rootIndex()) < 2)
            return QStringList{u"(not listed yet)"_s};
        const QHeaderView *header = view->header();
        // Room the view takes around an item's text: twice the focus frame margin plus one pixel.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        QStringList cut;
        // Starts at column 1: the name column is not checked, only the columns after it.
        for (int column = 1; column < header->count(); ++column) {
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                const QString text = view->model()->index(row, column, view->rootIndex()).data().toString();
                if (header->sectionSize(column) < view->fontMetrics().horizontalAdvance(text) + margins)
                    cut << u"„%1“ in %2 px"_s.arg(text).arg(header->sectionSize(column));
            }
        }
        return cut;
    };
    // The columns settle once the folder is read: looked at until they fit,
    // for at most two seconds.
    QStringList cut;
    bool shown = false;
    QElapsedTimer waited;
    waited.start();
    // Ready once the dialog is up and either nothing is cut or 2,000 ms have passed, so a dialog
    // that never settles still ends the wait and fails below.
    whenReady(&w.sets, [&] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget())
                                    && (cutTexts().isEmpty() || waited.hasExpired(2000)); },
              [&] {
                  shown = true;
                  cut = cutTexts();
                  // Closing the dialog ends its modal loop, so choose returns.
                  QApplication::activeModalWidget()->close();
              });
    w.choose(u"Ö&ffnen…"_s);
    QVERIFY(shown);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
}

void TestSetWindow::exportCopiesTheWholeText()
{
    const CharacterSet set = SourceFile::templateSet();
    ExportOptions options;
    options.comments = true;
    // Comments are turned on so the copied text is longer than the default one.
    ExportDialog::storeOptions(options);
    ExportDialog dialog(set, QString(), &m_questions);
    // Cleared first, so text left on the clipboard by an earlier test cannot pass the check.
    QGuiApplication::clipboard()->clear();
    dialog.findChild<QPushButton *>(u"copyExport"_s)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(SetExport::exportSet(set, options)));
}

// The characters typed are the ones written, as the command line's --chars;
// a choice that chooses none says why and neither saves nor copies.
void TestSetWindow::exportChoosesCharacters()
{
    const CharacterSet set = SourceFile::templateSet();
    ExportDialog::storeOptions(ExportOptions());
    ExportDialog dialog(set, QString(), &m_questions);
    auto *choice = dialog.findChild<QComboBox *>(u"exportChoice"_s);
    auto *chosen = dialog.findChild<QLineEdit *>(u"exportChosen"_s);
    auto *problem = dialog.findChild<QLabel *>(u"exportChoiceProblem"_s);
    auto *copy = dialog.findChild<QPushButton *>(u"copyExport"_s);
    auto *status = dialog.findChild<QLabel *>(u"exportStatus"_s);
    // The character field is off until the choice is Characters.
    QVERIFY(!chosen->isEnabled());
    choice->setCurrentIndex(int(ExportOptions::Choice::Characters));
    QVERIFY(chosen->isEnabled());
    // An empty choice names its problem at once and turns off copying.
    QCOMPARE(problem->text(), u"Keine Zeichen angegeben."_s);
    QVERIFY(!problem->isHidden());
    QVERIFY(!copy->isEnabled());
    QTest::keyClicks(chosen, u"zÄ"_s);
    // Ä is code 196, past the template's last code of 127, so the problem names both the character
    // and the set's range.
    QCOMPARE(problem->text(), u"„Ä“ (Code 196) fehlt im Zeichensatz. Der Zeichensatz hat die Codes 32 bis 127."_s);
    QTest::keyClick(chosen, Qt::Key_Backspace);
    // Backspace takes the Ä away and "A" follows, so the chosen text is "zA", which the preview
    // then matches.
    QTest::keyClicks(chosen, u"A"_s);
    QVERIFY(problem->isHidden());
    QVERIFY(copy->isEnabled());
    ExportOptions expected;
    expected.choice = ExportOptions::Choice::Characters;
    expected.chosen = u"zA"_s;
    QCOMPARE(dialog.previewText(), QString::fromUtf8(SetExport::exportSet(set, expected)));
    // Kopieren says that it copied, until the output changes.
    QGuiApplication::clipboard()->clear();
    // The status line is empty before copying, so its text below comes from this copy.
    QVERIFY(status->text().isEmpty());
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(SetExport::exportSet(set, expected)));
    QCOMPARE(status->text(), u"In die Zwischenablage kopiert."_s);
    QTest::keyClicks(chosen, u"B"_s);
    // Any change to the output clears the copied notice.
    QVERIFY(status->text().isEmpty());
    // The choice is kept for the next time.
    choice->setCurrentIndex(int(ExportOptions::Choice::Codes));
    // The field still holds "zAB", so with the Codes choice the typed 'x' gives "zABx", which is
    // no code range.
    QTest::keyClicks(chosen, u"x"_s);
    QCOMPARE(problem->text(), u"„zABx“ ist kein Codebereich (etwa 65-90)."_s);
    chosen->setText(u"65-66"_s);
    // Stored as the dialog closes would store it, then read back to confirm the choice and its
    // text.
    ExportDialog::storeOptions(dialog.options());
    QCOMPARE(ExportDialog::storedOptions().choice, ExportOptions::Choice::Codes);
    QCOMPARE(ExportDialog::storedOptions().chosen, u"65-66"_s);
}

// The LCD's RAM is lit = 1 whatever polarity was chosen: the box shows that,
// and gives the choice back for another layout.
void TestSetWindow::lcdShowsThePolarityItWrites()
{
    ExportDialog::storeOptions(ExportOptions());
    ExportDialog dialog(SourceFile::templateSet(), QString(), &m_questions);
    auto *polarity = dialog.findChild<QComboBox *>(u"exportPolarity"_s);
    QCOMPARE(polarity->currentText(), u"Aktiv low (leuchtend = 0, wie die Codezeile)"_s);
    auto *layout = dialog.findChild<QComboBox *>(u"exportLayout"_s);
    // For the LCD layout the box shows the polarity actually written and is turned off, while the
    // option still holds the user's own choice.
    layout->setCurrentIndex(int(ExportOptions::Layout::Hd44780));
    QVERIFY(!polarity->isEnabled());
    QCOMPARE(polarity->currentText(), u"Aktiv high (leuchtend = 1)"_s);
    QCOMPARE(dialog.options().polarity, ExportOptions::Polarity::ActiveLow);
    // Back in a layout with a choice, the box shows the kept choice again and is enabled.
    layout->setCurrentIndex(int(ExportOptions::Layout::Rows));
    QVERIFY(polarity->isEnabled());
    QCOMPARE(polarity->currentText(), u"Aktiv low (leuchtend = 0, wie die Codezeile)"_s);
    QCOMPARE(dialog.options().polarity, ExportOptions::Polarity::ActiveLow);
}

// The preview once asked for no more than any scroll area, and beside the
// options an LCD table's lines were cut off; only longer lines scroll.
void TestSetWindow::exportPreviewAsksRoomForItsTableLines()
{
    ExportOptions lcd;
    lcd.language = ExportOptions::Language::C;
    lcd.layout = ExportOptions::Layout::Hd44780;
    lcd.comments = true;
    const SetExport::ExportText text(SourceFile::templateSet(), lcd);
    ExportPreview preview;
    preview.setText(text);
    // Lines longer than a terminal's 80 columns may scroll, so only lines of at most 80 characters
    // must fit.
    constexpr qsizetype kTerminalWidth = 80;
    qsizetype widest = 0;
    for (qsizetype index = 0; index < text.lineCount(); ++index) {
        const qsizetype length = text.line(index).size();
        if (length <= kTerminalWidth)
            widest = std::max(widest, length);
    }
    // Makes sure the widest line checked is long enough to test anything.
    QVERIFY(widest > 50);
    // Digits serve as a character width, so the hint must hold that many '0' advances.
    QVERIFY2(preview.sizeHint().width() >= preview.fontMetrics().horizontalAdvance(QString(widest, u'0')),
             qPrintable(QString::number(preview.sizeHint().width())));
}

void TestSetWindow::byteChoosesTheDollarHexAsTheCommandLine()
{
    ExportDialog::storeOptions(ExportOptions());
    ExportDialog dialog(SourceFile::templateSet(), QString(), &m_questions);
    QList<QComboBox *> boxes = dialog.findChildren<QComboBox *>();
    QComboBox *directive = nullptr;
    QComboBox *hex = nullptr;
    // The two boxes are found by the texts they offer, not by name: the one with ".byte" is the
    // directive box, and the one with "0xFF" the hex box.
    for (QComboBox *box : boxes) {
        if (box->findText(u".byte"_s) >= 0)
            directive = box;
        if (box->findText(u"0xFF"_s) >= 0)
            hex = box;
    }
    QVERIFY(directive && hex);
    directive->setCurrentIndex(directive->findText(u".byte"_s));
    // Choosing .byte sets the usual hex style for that directive, which is the dollar form.
    QCOMPARE(dialog.options().hex, ExportOptions::usualHex(ExportOptions::Directive::Byte));
    QCOMPARE(dialog.options().hex, ExportOptions::HexStyle::Dollar);
    // Chosen by hand after: kept, and then the comments are GNU as's.
    hex->setCurrentIndex(hex->findText(u"0xFF"_s));
    // A hex style chosen by hand shows in the options at once.
    QCOMPARE(dialog.options().hex, ExportOptions::HexStyle::ZeroX);
    directive->setCurrentIndex(directive->findText(u"DEFB"_s));
    QCOMPARE(dialog.options().hex, ExportOptions::HexStyle::HSuffix);
}

void TestSetWindow::exportGreysOutWhatDoesNotApply()
{
    // The same answer the command line gives when it refuses an option.
    ExportDialog::storeOptions(ExportOptions());
    ExportDialog dialog(SourceFile::templateSet(), QString(), &m_questions);
    using L = ExportOptions::Language;
    // Every combination of three languages and five layouts is checked: 15 option sets.
    for (const L language : {L::Assembler, L::C, L::Bdf}) {
        for (const auto layout :
             {ExportOptions::Layout::Rows, ExportOptions::Layout::Columns, ExportOptions::Layout::Hd44780,
              ExportOptions::Layout::Records, ExportOptions::Layout::WidthTable}) {
            ExportOptions options;
            options.language = language;
            options.layout = layout;
            // The width of empty characters applies where widths go out.
            options.widths = layout == ExportOptions::Layout::Columns;
            dialog.setOptions(options);
            // applies() decides which options matter for this language and layout; each field's
            // enabled state must match it.
            const ExportOptions::Applies applies = options.applies();
            const std::pair<const char *, bool> fields[]{
                {"Directive", applies.directive}, {"Hex", applies.hex},           {"Layout", applies.layout},
                {"BitOrder", applies.bitOrder},   {"Polarity", applies.polarity}, {"Comments", applies.comments},
                {"IsStatic", applies.isStatic},   {"Progmem", applies.progmem},   {"Widths", applies.widths},
                {"EmptyWidth", applies.emptyWidth}};
            for (const auto &[field, applied] : fields) {
                // Each field's widget is found by "export" plus its name, for example "exportHex"
                // or "exportBitOrder".
                const auto *widget = dialog.findChild<QWidget *>(u"export"_s + QLatin1StringView(field));
                QVERIFY2(widget, field);
                QVERIFY2(widget->isEnabled() == applied, field);
            }
            // The name field is checked apart from the list, against applies.name.
            QCOMPARE(dialog.findChild<QWidget *>(u"exportName"_s)->isEnabled(), applies.name);
        }
    }
}

void TestSetWindow::bitDiagramShowsWhereEachLampLands()
{
    ExportOptions options;
    options.layout = ExportOptions::Layout::Columns;
    ExportDialog::storeOptions(options);
    ExportDialog dialog(SourceFile::templateSet(), QString(), &m_questions);
    const auto *diagram = dialog.findChild<BitDiagram *>(u"bitDiagram"_s);
    // Finds the drawn cell for a byte and a bit; if none is found, the result has byte and bit -1.
    const auto cellOf = [diagram](int byte, int bit) {
        for (const BitDiagram::Cell &cell : diagram->cells()) {
            if (cell.byte == byte && cell.bit == bit)
                return cell;
        }
        return BitDiagram::Cell{-1, -1};
    };
    // Row 1 in bit 6, drawn at the top of the lamps; bit 7 above it, no lamp.
    QCOMPARE(cellOf(0, 6).row, 1);
    QCOMPARE(cellOf(0, 6).gridRow, 1);
    QCOMPARE(cellOf(0, 7).row, 0);
    QCOMPARE(cellOf(0, 7).gridRow, 0);
    // In the columns layout the fifth byte holds column 5, and its bit 0 is row 7.
    QCOMPARE(cellOf(4, 0).row, 7);
    QCOMPARE(cellOf(4, 0).column, 5);
    const QString said = dialog.findChild<QLabel *>(u"layoutText"_s)->text();
    QVERIFY2(said.contains(u"Bit 6..0 = Zeile 1..7, Bit 7 ungenutzt"_s), qPrintable(said));

    // With the top row in the least significant bit, row 1 moves to bit 0 and bit 7 is drawn at
    // grid row 7.
    options.bitOrder = ExportOptions::BitOrder::TopIsLsb;
    dialog.setOptions(options);
    QCOMPARE(cellOf(0, 0).row, 1);
    QCOMPARE(cellOf(0, 7).gridRow, 7);
    options.layout = ExportOptions::Layout::Rows;
    dialog.setOptions(options);
    // Rows: column 1 in bit 4 of byte 1; bits 7..5 drive nothing.
    QCOMPARE(cellOf(0, 4).column, 1);
    QCOMPARE(cellOf(0, 4).gridColumn, 3);
    // Byte 6 is row 7; its bits 5 to 7 light no lamp.
    for (int bit : {5, 6, 7})
        QCOMPARE(cellOf(6, bit).row, 0);
    // The LCD's RAM: rows as above, and an eighth byte that lights nothing here.
    options.layout = ExportOptions::Layout::Hd44780;
    dialog.setOptions(options);
    // The LCD layout lays out rows as above and writes eight bytes; byte 7 is drawn at grid row 7
    // but lights no lamp.
    QCOMPARE(cellOf(0, 4).column, 1);
    QCOMPARE(cellOf(7, 4).gridRow, 7);
    QCOMPARE(cellOf(7, 4).row, 0);
}

void TestSetWindow::exportOffersTheProportionalForms_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<ExportOptions::Layout>("layout");
    QTest::addColumn<bool>("widths");
    QTest::addColumn<bool>("emptyWidthChosen");  // the spin box takes part
    QTest::addColumn<QString>("layoutText");      // a part of what the dialog says
    // A bit of -1 means the layout puts no lamp of that row in column 1 of byte 0.
    QTest::addColumn<QList<int>>("lampBits");      // the bit of rows 1 and 7 of byte 1, -1: none

    using L = ExportOptions::Layout;
    const CharacterSet fixed = ProportionalSets::fixedSet();
    const CharacterSet narrow = ProportionalSets::narrowSet();
    QTest::newRow("records of a fixed set: widths from the lit columns, empty ones as chosen")
        << fixed << L::Records << false << true << u"die Breite, dann so viele Spalten von links, Bit 0..6"_s
        << QList<int>{0, 6};
    QTest::newRow("a width table of a fixed set: rows in bits 1..7")
        << fixed << L::WidthTable << false << true << u"Bit 1..7 = Zeile 1..7, Bit 0 ungenutzt"_s << QList<int>{1, 7};
    QTest::newRow("records of a proportional set: its own widths") << narrow << L::Records << false << false
                                                                    << u"vorweg 'F', 1,"_s << QList<int>{0, 6};
    QTest::newRow("columns with widths beside, fixed set")
        << fixed << L::Columns << true << true << u"die Breite jedes Zeichens in font5x7_widths"_s << QList<int>{6, 0};
    QTest::newRow("rows without widths: no empty width to choose")
        << fixed << L::Rows << false << false << u"7 Zeilen von oben"_s << QList<int>{4, -1};
}

// The forms of proportional fonts are offered with their bits drawn, the
// width of empty characters where the export chooses widths, and the
// preview shows what goes out.
void TestSetWindow::exportOffersTheProportionalForms()
{
    QFETCH(CharacterSet, set);
    QFETCH(ExportOptions::Layout, layout);
    QFETCH(bool, widths);
    QFETCH(bool, emptyWidthChosen);
    QFETCH(QString, layoutText);
    QFETCH(QList<int>, lampBits);

    ExportDialog::storeOptions(ExportOptions());
    ExportDialog dialog(set, QString(), &m_questions);
    auto *layoutBox = dialog.findChild<QComboBox *>(u"exportLayout"_s);
    auto *widthsBox = dialog.findChild<QCheckBox *>(u"exportWidths"_s);
    auto *emptyWidth = dialog.findChild<QSpinBox *>(u"exportEmptyWidth"_s);
    QVERIFY(layoutBox && widthsBox && emptyWidth);
    QCOMPARE(layoutBox->itemText(int(ExportOptions::Layout::Records)), u"Proportional: je Zeichen Breite und Spalten (Kopf 'F', 1, …)"_s);
    QCOMPARE(layoutBox->itemText(int(ExportOptions::Layout::WidthTable)), u"Proportional: Kopf mit Breitentabelle, dann die Spalten"_s);
    // The empty-width box starts at 3 and takes 0 to 5.
    QCOMPARE(emptyWidth->value(), 3);
    QCOMPARE(emptyWidth->minimum(), 0);
    QCOMPARE(emptyWidth->maximum(), 5);
    layoutBox->setCurrentIndex(int(layout));
    widthsBox->setChecked(widths);
    // The box is on exactly where the row says the export chooses widths for empty characters.
    QCOMPARE(emptyWidth->isEnabled(), emptyWidthChosen);
    const QString said = dialog.findChild<QLabel *>(u"layoutText"_s)->text();
    QVERIFY2(said.contains(layoutText), qPrintable(said));
    const auto *diagram = dialog.findChild<BitDiagram *>(u"bitDiagram"_s);
    // Looks in byte 0 for the cell of column 1 in rows 1 and 7, and compares its bit with the
    // row's expected bit, or -1 when there is none.
    for (int row : {1, 7}) {
        int bit = -1;
        for (const BitDiagram::Cell &cell : diagram->cells()) {
            if (cell.byte == 0 && cell.row == row && cell.column == 1)
                bit = cell.bit;
        }
        QCOMPARE(bit, lampBits[row == 1 ? 0 : 1]);
    }
    // An empty width of 1 must reach the options, the preview and the stored options alike.
    emptyWidth->setValue(1);
    ExportOptions chosen = dialog.options();
    QCOMPARE(chosen.layout, layout);
    QCOMPARE(chosen.widths, widths);
    QCOMPARE(chosen.emptyWidth, 1);
    QCOMPARE(dialog.previewText(), QString::fromLatin1(SetExport::exportSet(set, chosen)));
    ExportDialog::storeOptions(chosen);
    QCOMPARE(ExportDialog::storedOptions().emptyWidth, 1);
    QCOMPARE(ExportDialog::storedOptions().widths, widths);
}

// BDF and the LCD's RAM from the dialog: what it shows is what it writes,
// the same text as the command line's.
void TestSetWindow::exportWritesBdfAndTheLcdRam_data()
{
    QTest::addColumn<ExportOptions>("options");
    // Default options except for the language, so the BDF row uses the other defaults.
    ExportOptions bdf;
    bdf.language = ExportOptions::Language::Bdf;
    ExportOptions lcd;
    lcd.language = ExportOptions::Language::C;
    lcd.layout = ExportOptions::Layout::Hd44780;
    QTest::newRow("BDF") << bdf;
    QTest::newRow("HD44780") << lcd;
}

void TestSetWindow::exportWritesBdfAndTheLcdRam()
{
    QFETCH(ExportOptions, options);
    const CharacterSet set = SourceFile::templateSet();
    ExportDialog::storeOptions(options);
    // The dialog is given a set path, so its proposed file is named after that set.
    ExportDialog dialog(set, m_dir.filePath(u"vorlage.asm"_s), &m_questions);
    QCOMPARE(dialog.options().language, options.language);
    QCOMPARE(dialog.options().layout, options.layout);
    const QByteArray expected = SetExport::exportSet(set, options);
    QCOMPARE(dialog.previewText(), QString::fromUtf8(expected));
    const QString path = dialog.proposedPath();
    // The proposed name keeps the set's base name with the language's suffix: ".bdf" for BDF, ".h"
    // for C.
    QVERIFY2(path.endsWith(options.language == ExportOptions::Language::Bdf ? u"/vorlage.bdf"_s : u"/vorlage.h"_s),
             qPrintable(path));
    QVERIFY(dialog.exportTo(path));
    QCOMPARE(fileBytes(path), expected);
    // The dialog's BDF output must be exactly what BdfExport writes for the same set.
    if (options.language == ExportOptions::Language::Bdf)
        QCOMPARE(expected, BdfExport::exportSet(set));
}

// The dialog holds the command line's rule for the C array's name: a keyword
// is refused with the reason, and nothing is saved with another name.
void TestSetWindow::exportRefusesANameCRejects()
{
    ExportOptions c;
    c.language = ExportOptions::Language::C;
    ExportDialog dialog(SourceFile::templateSet(), QString(), &m_questions);
    dialog.setOptions(c);
    auto *name = dialog.findChild<QLineEdit *>(u"exportName"_s);
    auto *problem = dialog.findChild<QLabel *>(u"exportNameProblem"_s);
    QPushButton *save = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == u"Speichern &unter…"_s)
            save = button;
    }
    QVERIFY(save);
    name->clear();
    // After clearing, "int" is typed: a C keyword, refused with the reason, and saving is turned
    // off.
    QTest::keyClicks(name, u"int"_s);
    QCOMPARE(name->text(), u"int"_s);
    QCOMPARE(problem->text(), u"„int“ hat in C schon eine Bedeutung und ist kein Name für ein C-Array."_s);
    QVERIFY(!problem->isHidden());
    QVERIFY(!save->isEnabled());
    // Typing on makes "interval", a valid name: the problem hides and saving is enabled again.
    QTest::keyClicks(name, u"erval"_s);
    QVERIFY(problem->isHidden());
    QVERIFY(save->isEnabled());
    QCOMPARE(dialog.options().name, u"interval"_s);
    // What C can never take is not even typed.
    QTest::keyClick(name, Qt::Key_Minus);
    QCOMPARE(name->text(), u"interval"_s);
}

// A register's name as the assembler table's label is refused with the
// reason; the same name for a C array is taken.
void TestSetWindow::exportRefusesARegisterAsLabel()
{
    ExportDialog dialog(SourceFile::templateSet(), QString(), &m_questions);
    // Default options give an assembler export, where a register name is refused as a label.
    dialog.setOptions(ExportOptions());
    auto *name = dialog.findChild<QLineEdit *>(u"exportName"_s);
    auto *problem = dialog.findChild<QLabel *>(u"exportNameProblem"_s);
    name->clear();
    QTest::keyClicks(name, u"hl"_s);
    QCOMPARE(problem->text(), u"„hl“ ist ein Register des Z80 oder des 6502 und kein Name für eine Assembler-Tabelle."_s);
    QVERIFY(!problem->isHidden());
    ExportOptions c;
    c.language = ExportOptions::Language::C;
    c.name = u"hl"_s;
    // Moving to C with the same name clears the problem.
    dialog.setOptions(c);
    QVERIFY(problem->isHidden());
}

// A set saved as "font.inc": Exportieren proposes another file beside it.
void TestSetWindow::exportIsNeverProposedItsSource()
{
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    const QString source = m_dir.filePath(u"font.inc"_s);
    QVERIFY(w.sets.saveAs(source));
    // Stored defaults, so the proposal comes from the set's path and not from an earlier export.
    ExportDialog::storeOptions(ExportOptions());
    QString proposed;
    whenReady(&w.sets, [] { return qobject_cast<ExportDialog *>(QApplication::activeModalWidget()); },
              [&proposed] {
                  auto *dialog = qobject_cast<ExportDialog *>(QApplication::activeModalWidget());
                  proposed = dialog->proposedPath();
                  dialog->reject();
              });
    w.choose(u"&Exportieren…"_s);
    // The set itself is font.inc, so the proposal becomes "font-export.inc" in the same folder
    // instead of the set's own file.
    QCOMPARE(proposed, m_dir.filePath(u"font-export.inc"_s));
}

void TestSetWindow::exportStartsFromTheTablesLayout_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<ExportOptions>("expected");
    // An empty line means the font has no eighth row, so no loss is expected in any layout.
    QTest::addColumn<QString>("eighthRowLine");   // the first line of a character with one
    using O = ExportOptions;
    // g's eighth row, lit where its seventh is, in bit 7 of its bytes.
    QTest::newRow("C columns with descenders, row 1 in bit 0")
        << u"columns_header.c"_s << exportOptionsOf(O::Language::C, O::Layout::Columns, O::BitOrder::TopIsLsb, O::Polarity::ActiveHigh)
        << u"    {0x08, 0xD4, 0xD4, 0xD4, 0x3C},"_s;
    QTest::newRow("C rows of eight") << u"rows8_hd44780.c"_s
                                     << exportOptionsOf(O::Language::C, O::Layout::Rows, O::BitOrder::TopIsMsb, O::Polarity::ActiveHigh)
                                     << u"    {0x00, 0x00, 0x0F, 0x11, 0x0F, 0x01, 0x0E, 0x0E},"_s;
    QTest::newRow("assembler rows, active high") << u"rows_msb_high.inc"_s
                                                 << exportOptionsOf(O::Language::Assembler, O::Layout::Rows, O::BitOrder::TopIsMsb,
                                                           O::Polarity::ActiveHigh)
                                                 << QString();
    QTest::newRow("C columns, row 1 in bit 6, active low")
        << u"columns_msb6_low.c"_s
        << exportOptionsOf(O::Language::C, O::Layout::Columns, O::BitOrder::TopIsMsb, O::Polarity::ActiveLow) << QString();
}

// The export once started from DEFB rows active low whatever the font was,
// and a C font's descenders were lost without a word: it starts from the
// table's own layout, with the eighth row where the font has one, and says
// how many characters lose it in a layout without room for it.
void TestSetWindow::exportStartsFromTheTablesLayout()
{
    QFETCH(QString, font);
    QFETCH(ExportOptions, expected);
    QFETCH(QString, eighthRowLine);
    Windows w;
    const QString path = m_dir.filePath(font);
    // The font fixture is copied into the temporary folder before opening, so the source fixture
    // is never written.
    QVERIFY(writeFileBytes(path, fixtureBytes(u"fonts/"_s + font)));
    QString error;
    QVERIFY2(w.file.open(path, &error), qPrintable(error));
    // Stored defaults, so the starting options shown must come from the table's layout and not
    // from storage.
    ExportDialog::storeOptions(ExportOptions());
    ExportOptions shown;
    QString preview;
    QString lossBefore;
    QString lossAfter;
    QString lossText;
    // Reads the dialog's starting options, preview and loss label, then switches to columns with
    // row 1 in the top bit, reads the loss label again, and rejects the dialog.
    whenReady(&w.sets, [] { return qobject_cast<ExportDialog *>(QApplication::activeModalWidget()); }, [&] {
        auto *dialog = qobject_cast<ExportDialog *>(QApplication::activeModalWidget());
        shown = dialog->options();
        preview = dialog->previewText();
        auto *loss = dialog->findChild<QLabel *>(u"exportEighthRowLoss"_s);
        lossBefore = loss->isVisible() ? loss->text() : QString();
        // Row 1 in bit 6 leaves no room for an eighth row.
        ExportOptions columnsMsb = shown;
        columnsMsb.layout = ExportOptions::Layout::Columns;
        columnsMsb.bitOrder = ExportOptions::BitOrder::TopIsMsb;
        dialog->setOptions(columnsMsb);
        lossAfter = loss->isVisible() ? loss->text() : QString();
        dialog->reject();
    });
    w.choose(u"&Exportieren…"_s);
    QCOMPARE(shown.language, expected.language);
    QCOMPARE(shown.layout, expected.layout);
    QCOMPARE(shown.bitOrder, expected.bitOrder);
    QCOMPARE(shown.polarity, expected.polarity);
    // The table's own layout never loses the eighth row, so the label is hidden there.
    QCOMPARE(lossBefore, QString());
    // A font without an eighth row shows no loss even in the layout without room for one.
    if (eighthRowLine.isEmpty()) {
        QCOMPARE(lossAfter, QString());
        return;
    }
    QVERIFY2(preview.contains(eighthRowLine), qPrintable(preview));
    // In this font, 6 characters use the eighth row, and the label says they are left out.
    QCOMPARE(lossAfter, u"6 Zeichen nutzen eine achte Zeile, für die diese Anordnung keinen Platz hat: sie fehlt in der "
                        "Ausgabe."_s);
}

// The rows come from SpelledFile::addRows, each giving a spelling of the same path.
void TestSetWindow::exportNeverReplacesItsSource_data() { SpelledFile::addRows(); }

// Exportieren onto the set's own file, however it is reached: refused in
// German, the firmware source untouched.
void TestSetWindow::exportNeverReplacesItsSource()
{
    QFETCH(QString, spelling);
    const SpelledFile file(fixtureBytes(u"firmware.asm"_s));
    QVERIFY(file.isMade());
    const QString source = file.path();
    const QByteArray before = fileBytes(source);

    ScriptedQuestions questions;
    // Every question is answered Ersetzen, so the refusal cannot come from a cancelled replace
    // question.
    questions.always = {u"Ersetzen"_s};
    ExportDialog dialog(SourceFile::templateSet(), source, &questions);
    // The target is the set's own file under one spelling of its path, and the export must refuse
    // it.
    QVERIFY(!dialog.exportTo(file.spelled(spelling)));
    const QStringList told = questions.subjects(ScriptedQuestions::Kind::Failure);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().contains(u"ist die Datei des Zeichensatzes selbst"_s), qPrintable(told.constFirst()));
    // The source file keeps its bytes.
    QCOMPARE(fileBytes(source), before);
}

// An existing file is replaced only when the user says so.
void TestSetWindow::exportAsksBeforeReplacing()
{
    const QString target = m_dir.filePath(u"vorhanden.inc"_s);
    QFile file(target);
    // A 4-byte file stands in the target's place before the first export.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("alt\n") == 4);
    file.close();
    ScriptedQuestions questions;
    ExportDialog dialog(SourceFile::templateSet(), QString(), &questions);
    questions.answers = {u"Abbrechen"_s};
    // Abbrechen refuses the export and leaves "alt\n" as it was.
    QVERIFY(!dialog.exportTo(target));
    QCOMPARE(questions.subjects(ScriptedQuestions::Kind::Replace), QStringList{target});
    QCOMPARE(fileBytes(target), "alt\n"_ba);
    questions.answers = {u"Ersetzen"_s};
    QVERIFY(dialog.exportTo(target));
    // subjects() gathers every replace question so far: two now, each naming the target.
    QCOMPARE(questions.subjects(ScriptedQuestions::Kind::Replace), (QStringList{target, target}));
    QCOMPARE(fileBytes(target), SetExport::exportSet(SourceFile::templateSet(), dialog.options()));
}

void TestSetWindow::saveAsAsksBeforeReplacing()
{
    const QString target = m_dir.filePath(u"anderer-satz.asm"_s);
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("alt\n") == 4);
    file.close();
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    // The file dialog of Speichern unter is answered with the target path.
    ModalAnswers fileDialog(target);
    // Abbrechen answers the replace question, and the old file's bytes stay.
    w.questions.answers = {u"Abbrechen"_s};
    w.choose(u"Speichern &unter…"_s);
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Replace), QStringList{target});
    QCOMPARE(fileBytes(target), "alt\n"_ba);
    w.questions.answers = {u"Ersetzen"_s};
    w.choose(u"Speichern &unter…"_s);
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Replace), (QStringList{target, target}));
    QCOMPARE(fileDialog.texts, QStringList());
    // The second attempt, answered Ersetzen, moves the window to the target and writes the set
    // there, with its ";65" code comment.
    QCOMPARE(w.file.path(), target);
    QVERIFY(fileBytes(target).contains(";65\n"));
}

void TestSetWindow::questionsAskInGerman_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The default button comes first in each list, and the rest is compared after sorting.
    QTest::addColumn<QStringList>("buttons");   // the default one first
    // The button the callback clicks, and the answer the question must then return.
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("answer");
    QTest::newRow("unsaved changes, Verwerfen")
        << u"save"_s << u"Zeichensatz"_s
        << u"Der Zeichensatz „font.asm“ wurde geändert.\nMöchten Sie die Änderungen speichern?"_s
        << QStringList{u"&Speichern"_s, u"&Verwerfen"_s, u"Abbrechen"_s} << u"&Verwerfen"_s << u"discard"_s;
    QTest::newRow("unsaved changes, Speichern")
        << u"save"_s << u"Zeichensatz"_s
        << u"Der Zeichensatz „font.asm“ wurde geändert.\nMöchten Sie die Änderungen speichern?"_s
        << QStringList{u"&Speichern"_s, u"&Verwerfen"_s, u"Abbrechen"_s} << u"&Speichern"_s << u"save"_s;
    QTest::newRow("changed by another program")
        << u"overwrite"_s << u"Zeichensatz speichern"_s
        << u"„font.asm“ wurde seit dem Öffnen oder Speichern von einem anderen Programm geändert.\n"
           "Trotzdem speichern und diese Änderungen überschreiben?"_s
        << QStringList{u"Abbrechen"_s, u"Ü&berschreiben"_s} << u"Ü&berschreiben"_s << u"yes"_s;
    QTest::newRow("an existing file, cancelled")
        << u"replace"_s << u"Exportieren"_s << u"„vorhanden.inc“ gibt es schon.\nMöchten Sie die Datei ersetzen?"_s
        << QStringList{u"Abbrechen"_s, u"&Ersetzen"_s} << u"Abbrechen"_s << u"no"_s;
    QTest::newRow("a count change")
        << u"confirm"_s << u"Zeichensatz"_s << u"„B“ wird zu „A“."_s
        << QStringList{u"Entfernen"_s, u"Abbrechen"_s} << u"Entfernen"_s << u"yes"_s;
}

// The questions as the user sees them: German titles, texts and buttons,
// the safe answer the default where something would be lost, whatever
// translations are installed.
void TestSetWindow::questionsAskInGerman()
{
    QFETCH(QString, question);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(QString, clicked);
    QFETCH(QString, answer);
    QWidget parent;
    parent.setWindowTitle(u"Exportieren"_s);
    // Shown so the questions have a visible parent window to appear over.
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QMessageBox *shown = nullptr;
    QString shownTitle, shownText, shownDefault;
    QStringList shownButtons;
    // Reads the title, text, default button and every button of the message box, then clicks the
    // row's button.
    whenReady(&parent, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
              [&] {
                  shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                  shownTitle = shown->windowTitle();
                  shownText = shown->text();
                  shownDefault = shown->defaultButton() ? shown->defaultButton()->text() : QString();
                  for (QAbstractButton *button : shown->buttons()) {
                      shownButtons.append(button->text());
                      if (button->text() == clicked)
                          QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                  }
              });
    // FileQuestions is used without a window, so only the question's own wording and buttons are
    // checked.
    FileQuestions questions;
    QString given;
    if (question == u"save"_s) {
        const FileQuestions::UnsavedChanges unsaved = questions.askToSave(&parent, u"font.asm"_s);
        given = unsaved == FileQuestions::UnsavedChanges::Save      ? u"save"_s
                : unsaved == FileQuestions::UnsavedChanges::Discard ? u"discard"_s
                                                                    : u"cancel"_s;
    } else if (question == u"overwrite"_s) {
        given = questions.askToOverwrite(&parent, u"font.asm"_s) ? u"yes"_s : u"no"_s;
    } else if (question == u"replace"_s) {
        given = questions.askToReplace(&parent, m_dir.filePath(u"vorhanden.inc"_s)) ? u"yes"_s : u"no"_s;
    } else {
        given = questions.confirm(&parent, u"„B“ wird zu „A“."_s, u"Entfernen"_s) ? u"yes"_s : u"no"_s;
    }
    QVERIFY(shown);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, text);
    // The default must be the first button of the row's list, checked before the sort below
    // changes the order.
    QCOMPARE(shownDefault, buttons.constFirst());
    // Both lists are sorted, so only which buttons appear is compared, not their order.
    shownButtons.sort();
    buttons.sort();
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(given, answer);
}

void TestSetWindow::undoGivesBackTheFileByteForByte_data()
{
    QTest::addColumn<QByteArray>("file");
    // A count and '*' repeat the key: "3*Ctrl+Z" presses Ctrl+Z three times.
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
    // The file ends without a newline, so undoing the removal must give back the last line without
    // one.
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
    QVERIFY(writeFileBytes(path, file));
    Windows w;
    QVERIFY(w.sets.openFile(path));
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    grid->setFocus();
    // The template is a full ASCII set: its first removal asks first.
    w.questions.always = {u"Entfernen"_s, u"Einfügen"_s};
    for (const QString &key : keys) {
        // Without '*' the key is pressed once. With it, the number before '*' counts the presses.
        const qsizetype times = key.contains(u'*') ? key.section(u'*', 0, 0).toInt() : 1;
        for (qsizetype i = 0; i < times; ++i) {
            // Back from the question the window is active again, as the
            // window manager makes it; the offscreen platform does not.
            w.sets.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.sets));
            // section(u'*', -1) is the text after the last '*', or the whole key when there is
            // none.
            QTest::keySequence(grid, QKeySequence(key.section(u'*', -1)));
        }
    }
    // Undone commands still count in the stack, so the keys must have made at least one edit.
    QVERIFY(w.document().undoStack()->count() > 0);   // the keys did edit
    QVERIFY(!w.sets.isWindowModified());
    // Saving with the standard key writes the file, and the test checks it byte for byte.
    QTest::keySequence(grid, QKeySequence::Save);
    QCOMPARE(fileBytes(path), file);
}

// Home, Entf, Strg+S on the FONT table: the label stays, and the firmware
// that uses it still assembles.
void TestSetWindow::removedCharacterLeavesItsLabel()
{
#ifndef RASTERLING_PASMO
    // RASTERLING_PASMO, a compile definition, gives the assembler's path; without it the test is
    // skipped.
    QSKIP("pasmo is not installed");
#else
    const QString path = m_dir.filePath(u"font.asm"_s);
    QVERIFY(writeFileBytes(path, kLabelledFont));
    Windows w;
    QVERIFY(w.sets.openFile(path));
    w.document().select(0);
    // Removing character 0 takes away the table line that carries the FONT label.
    w.document().removeCharacter(0);
    QVERIFY(w.sets.isWindowModified());
    QVERIFY(w.sets.save());
    const QByteArray saved = fileBytes(path);
    // The label stays on its own line with its comment, followed by the next table line, so "LD
    // HL,FONT" still finds it.
    QVERIFY2(saved.contains("\nFONT:\t; 32 Leerzeichen\n\tDEFB 0FBH,"), saved.constData());
    QProcess pasmo;
    pasmo.setWorkingDirectory(m_dir.path());
    // The assembler gets the saved source and an output file in the temporary folder.
    pasmo.start(u"" RASTERLING_PASMO ""_s, {path, m_dir.filePath(u"font.bin"_s)});
    // Up to 20 seconds for the assembler, then its exit code must be 0, or its error output is
    // shown.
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
    // The same lamp clicked again gives back the saved glyph, so the window is unmodified with no
    // undo.
    w.clickLamp(1, 1);
    QVERIFY(!w.sets.isWindowModified());
    w.document().insertCharacter(1, Glyph());
    QVERIFY(w.sets.isWindowModified());
    // An inserted character taken away again also leaves the set as saved.
    w.document().removeCharacter(1);
    QVERIFY(!w.sets.isWindowModified());
    // Nothing to lose: closing asks nothing.
    w.questions.always = {u"Abbrechen"_s};
    QVERIFY(w.sets.close());
    QCOMPARE(w.questions.asked.size(), 0);
}

// A BDF font has a glyph for each code: the entries that add or take away
// characters are off and say why, and come back with a set that allows them.
void TestSetWindow::insertAndRemoveOffWhereTheFormFixesTheCount()
{
    Windows w;
    const QString path = m_dir.filePath(u"schrift.bdf"_s);
    QVERIFY(writeFileBytes(path, fixtureBytes(u"fonts/template.bdf"_s)));
    QString error;
    QVERIFY2(w.file.open(path, &error), qPrintable(error));
    // Both entries that change the count are off, and their tooltip says why, beginning with the
    // BDF form.
    for (const QString &caption : {u"Neues Zeichen einf&ügen"_s, u"Zeichen &entfernen"_s}) {
        QAction *action = w.entry(caption);
        QVERIFY(action);
        QVERIFY(!action->isEnabled());
        QVERIFY2(action->toolTip().startsWith(u"In einer BDF-Schrift"_s), qPrintable(action->toolTip()));
    }
    // A template set has no fixed count, so removing is enabled again.
    w.choose(u"Neu aus &Vorlage"_s);
    QVERIFY(w.entry(u"Zeichen &entfernen"_s)->isEnabled());
}

// Guards that a BDF glyph too large for the display, left alone, is not
// replaced at the first lamp click without a question.
void TestSetWindow::editOfAGlyphLeftAloneAsksFirst()
{
    Windows w;
    const QString path = m_dir.filePath(u"gross.bdf"_s);
    // The font box is 5 × 8, but glyph "big" at code 65 has a 6 × 9 bounding box.
    const QByteArray bytes = "STARTFONT 2.1\nFONTBOUNDINGBOX 5 8 0 -1\nCHARS 1\nSTARTCHAR big\nENCODING 65\n"
                             "BBX 6 9 0 -1\nBITMAP\n"_ba
                           + QByteArray("FC\n").repeated(9) + "ENDCHAR\nENDFONT\n"_ba;
    QVERIFY(writeFileBytes(path, bytes));
    // Opening such a font asks first, answered Öffnen.
    w.questions.answers = {u"Öffnen"_s};
    QVERIFY(w.sets.openFile(path));
    w.document().select('A' - CharacterSet::kAsciiFirst);
    const QString question = u"Zeichen 65 „big“ (6 × 9 Punkte) passt nicht in 5 × 8. Beim Bearbeiten wird es ganz "
                             "durch ein Zeichen von 5 × 8 Punkten ersetzt."_s;

    // Abbrechen: the glyph, the history and the file stay as they were.
    w.questions.answers = {u"Abbrechen"_s};
    w.clickLamp(1, 3);
    // One confirm question is asked, naming the character, its size and what an edit will do.
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Confirm), QStringList{question});
    QCOMPARE(w.document().current(), Glyph());
    // Cancelled: the glyph stays blank in the document, no undo step is made, and the file stays
    // unmodified.
    QCOMPARE(w.document().undoStack()->count(), 0);
    QVERIFY(!w.file.isModified());
    // The set window's editing aids ask in the same place.
    w.questions.answers = {u"Abbrechen"_s};
    // An editing aid from the set window raises the same question; cancelled, it also changes
    // nothing.
    w.document().apply(CharacterDocument::Aid::Invert);
    QCOMPARE(w.document().current(), Glyph());
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Confirm).size(), 2);

    // Ersetzen: the edit is made, and the glyph drawn over asks no more.
    w.questions.answers = {u"Ersetzen"_s};
    w.clickLamp(1, 3);
    w.clickLamp(2, 3);
    // After Ersetzen the glyph is 5 × 8, so the second lamp click asks nothing: three questions in
    // all.
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Confirm).size(), 3);
    QCOMPARE(w.document().current().rowCode(1), quint8(0xFB));
    QCOMPARE(w.document().undoStack()->count(), 2);
    QVERIFY(w.sets.save());
    // The saved glyph is now written with a 5 × 8 box.
    QVERIFY(fileBytes(path).contains("STARTCHAR big\nENCODING 65\nBBX 5 8 0 -1\nBITMAP\n20\n20\n"));
    w.document().undoStack()->undo();
    // Both steps undone, the save gives back the original file byte for byte.
    w.document().undoStack()->undo();
    QVERIFY(w.sets.save());
    QCOMPARE(fileBytes(path), bytes);
}

// Every character needs a code of one byte: with the last one at code 255
// the entry that inserts one is off and says why, until there is room again.
void TestSetWindow::noInsertAfterCode255()
{
    Windows w;
    CharacterSet set;
    set.firstCode = 250;
    // Six default glyphs from code 250 take codes 250 to 255, so no code is left for another
    // character.
    set.glyphs = QList<Glyph>(6);
    w.file.newSet(set);
    QAction *insert = w.entry(u"Neues Zeichen einf&ügen"_s);
    QVERIFY(insert);
    QVERIFY(!insert->isEnabled());
    QCOMPARE(insert->toolTip(),
             u"Das letzte Zeichen hat schon Code 255; ein Byte hat keinen höheren Code für ein neues Zeichen."_s);
    // Without the sixth character the last code is 254, so one can be inserted again.
    w.document().removeCharacter(5);
    QVERIFY(insert->isEnabled());
    QVERIFY2(!insert->toolTip().startsWith(u"Das letzte Zeichen"_s), qPrintable(insert->toolTip()));
    w.document().undoStack()->undo();
    QVERIFY(!insert->isEnabled());
    // A first code of 249 with six characters ends at 254, so inserting is enabled again.
    w.document().setFirstCode(249);
    QVERIFY(insert->isEnabled());
    QVERIFY(w.entry(u"Zeichen &entfernen"_s)->isEnabled());
}

// 300 skipped lines once made the window 4,730 px tall. Now one line
// says how many, the list shows them on demand, and the window fits the screen.
void TestSetWindow::manySkippedLinesAreOneLineAndAList()
{
    constexpr int kSkipped = 3000;
    QByteArray file = templateSourceBytes();
    // Each added line has only 3 values, so every one of them is skipped.
    for (int line = 0; line < kSkipped; ++line)
        file += "\tDEFB 0FFH,0F7H,0FFH\n";
    const QString path = m_dir.filePath(u"viele.asm"_s);
    QVERIFY(writeFileBytes(path, file));
    Windows w;
    QVERIFY(w.sets.openFile(path));
    const QRect room = w.sets.screen()->availableGeometry();
    QCOMPARE(w.sets.findChild<QLabel *>(u"lblReport"_s)->text(),
             u"96 Zeichen gelesen. 3000 DEFB- und DB-Zeilen sind keine Zeichen und bleiben, wie sie sind."_s);
    auto *list = w.sets.findChild<QListView *>(u"lstSkippedLines"_s);
    // The list is hidden until the details button is clicked, and the window fits the screen's
    // available height.
    QVERIFY(!list->isVisible());
    QVERIFY2(w.sets.frameGeometry().height() <= room.height(), qPrintable(QString::number(w.sets.height())));
    QTest::mouseClick(w.sets.findChild<QAbstractButton *>(u"btnReportDetails"_s), Qt::LeftButton);
    QVERIFY(list->isVisible());
    QCOMPARE(list->model()->rowCount(), kSkipped);
    QCOMPARE(list->model()->index(kSkipped - 1, 0).data().toString(), u"Zeile %1: 3 Werte statt 7"_s.arg(99 + kSkipped));
    QVERIFY(list->height() < room.height() / 2);
    // Lets the layout react to the list being shown before the window's height is measured again.
    QApplication::processEvents();
    QVERIFY2(w.sets.frameGeometry().height() <= room.height(), qPrintable(QString::number(w.sets.height())));
    // The grid's area keeps some height beside the list.
    QVERIFY(w.sets.findChild<QScrollArea *>(u"characterGridArea"_s)->viewport()->height() > 0);
}

void TestSetWindow::gridColumnsFollowTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 320;
    QTest::newRow("the usual 16 columns") << 780;
    QTest::newRow("wide") << 1400;
    // -1 means the window is maximised instead of resized.
    QTest::newRow("maximised") << -1;
}

// Maximised, the grid once stayed 16 columns in a corner.
void TestSetWindow::gridColumnsFollowTheWidth()
{
    QFETCH(int, width);
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    if (width < 0)
        w.sets.showMaximized();
    else
        w.sets.resize(width, w.sets.height());
    auto *area = w.sets.findChild<QScrollArea *>(u"characterGridArea"_s);
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    // Resizing reaches the grid through events, so the check waits until the grid fills the
    // viewport's width.
    QTRY_COMPARE(grid->width(), area->viewport()->width());
    const int cellWidth = grid->cellRect(0).width();
    // As many whole cells as fit: integer division drops a partial cell.
    const int columns = area->viewport()->width() / cellWidth;
    QCOMPARE(grid->columns(), columns);
    // The cell at index columns is the first of the second row, at x = 0.
    QCOMPARE(grid->cellRect(columns).topLeft(), QPoint(0, grid->cellRect(0).height()));
    // The grid is as tall as the viewport or as its rows need, whichever is more. With 16 columns,
    // (96 + 15) / 16 = 6 rows.
    QCOMPARE(grid->height(), std::max(area->viewport()->height(), (96 + columns - 1) / columns * grid->cellRect(0).height()));
}

// Strg+Plus, Strg+Minus and Strg+0 zoom the grid, remembered for the next start.
void TestSetWindow::zoomKeysChangeThePicturesAndAreRemembered()
{
    // The normal cell width serves as the yardstick for every zoom step below.
    const int normal = CharacterGrid::cellSizeAt(CharacterGrid::kNormalPitch).width();
    {
        Windows w;
        w.choose(u"Neu aus &Vorlage"_s);
        w.sets.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.sets));
        auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
        grid->setFocus();
        // Ctrl+0 first, so zooming starts from the normal size whatever was remembered.
        QTest::keyClick(grid, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(grid->cellRect(0).width(), normal);
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(grid->cellRect(0).width() < normal);
        QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier);
        // Two steps up from one step below normal end above normal.
        QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(grid->cellRect(0).width() > normal);
        // The Zoom In entry shows its shortcut in German as "Strg++".
        QCOMPARE(w.entry(u"&Vergrößern"_s)->text(), u"&Vergrößern\tStrg++"_s);
    }
    // A new pair of windows starts with the zoom the first pair left.
    Windows again;
    again.choose(u"Neu aus &Vorlage"_s);
    auto *grid = again.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    QVERIFY(grid->cellRect(0).width() > normal);
    again.choose(u"&Normale Größe"_s);
    QCOMPARE(grid->cellRect(0).width(), normal);
    // "Normale Größe" writes the normal pitch under characterSetWindow/gridPitch.
    QCOMPARE(QSettings().value(u"characterSetWindow/gridPitch"_s).toInt(), CharacterGrid::kNormalPitch);
}

// The first window once showed one character "32" in an empty area.
void TestSetWindow::firstLookSaysHowToStart()
{
    Windows w;
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    auto *firstLook = w.sets.findChild<QWidget *>(u"firstLook"_s);
    // Before any set the first look shows instead of the grid, and the window stays under 400
    // pixels tall.
    QVERIFY(firstLook->isVisible());
    QVERIFY(!grid->isVisible());
    const QSize small = w.sets.size();
    QVERIFY2(small.height() < 400, qPrintable(QString::number(small.height())));
    {
        // Small, but not so small that the title „Unbenannt – Zeichensatz –
        // Rasterling“ is cut off where the screen has room beside no main window.
        CharacterSetWindow alone(&w.file, &w.questions);
        alone.show();
        QVERIFY2(alone.width() >= FramedPlacement::titleWidth(&alone), qPrintable(QString::number(alone.width())));
    }
    for (const QString &button : {u"btnFirstNew"_s, u"btnFirstOpen"_s})
        QVERIFY(w.sets.findChild<QPushButton *>(button)->isVisible());
    // The template button makes a set of kAsciiCount characters, and the grid takes the first
    // look's place.
    QTest::mouseClick(w.sets.findChild<QPushButton *>(u"btnFirstTemplate"_s), Qt::LeftButton);
    QCOMPARE(w.document().count(), CharacterSet::kAsciiCount);
    QVERIFY(grid->isVisible());
    QVERIFY(!firstLook->isVisible());
    QVERIFY(w.sets.height() > small.height());
    // Closing drops the set; shown again, the window shows the first look at its small height.
    QVERIFY(w.sets.close());
    w.sets.show();
    QVERIFY(firstLook->isVisible());
    QCOMPARE(w.sets.height(), small.height());
}

// The first look once named only assembler DEFB/DB lines, though C and
// assembler tables and BDF fonts open as well.
void TestSetWindow::firstLookNamesTheFormsWeRead()
{
    Windows w;
    const QString hint = w.sets.findChild<QLabel *>(u"firstLookHint"_s)->text();
    // The hint names all three forms: DEFB lines, byte tables in C or assembler, and BDF fonts.
    for (const QString &form : {u"DEFB"_s, u"Bytetabelle in C oder Assembler"_s, u"BDF-Schrift"_s})
        QVERIFY2(hint.contains(form), qPrintable(hint));
}

// The open dialog once offered C sources only as *.c and *.h: a font in an
// Arduino sketch or a .S file was hidden unless the user chose all files.
void TestSetWindow::openDialogOffersEveryFormWeRead()
{
    Windows w;
    QStringList filters;
    // Reads the file dialog's name filters and rejects it, so choose returns.
    whenReady(&w.sets, [] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        filters = dialog->nameFilters();
        dialog->reject();
    });
    w.choose(u"Ö&ffnen…"_s);
    QVERIFY(!filters.isEmpty());
    const QString first = filters.constFirst();
    for (const QString &pattern : u"*.asm *.inc *.s *.S *.a51 *.z80 *.a80 *.mac *.c *.h *.cpp *.hpp *.ino *.pde *.py "
                                  "*.spin *.bdf"_s.split(u' ')) {
        // Each pattern must stand as a whole word in the first filter, with a space or parenthesis
        // on each side, so "*.s" is not matched by "*.spin".
        QVERIFY2(first.contains(u' ' + pattern + u' ') || first.contains(u'(' + pattern + u' ')
                     || first.contains(u' ' + pattern + u')'),
                 qPrintable(pattern + u" in "_s + first));
    }
    // The last filter offers all files.
    QCOMPARE(filters.constLast(), u"Alle Dateien (*)"_s);
}

// The question for a BDF font's codes once cut its title off and broke
// „5 × 8“ over two lines.
void TestSetWindow::bdfCodesDialogKeepsItsTitleAndSizeWhole()
{
    QWidget parent;
    QString title;
    int width = 0;
    int titleWidth = 0;
    QStringList texts;
    // Reads the dialog's title, width, the width its title needs and every label text, then closes
    // it.
    whenReady(&parent, [] { return QApplication::activeModalWidget() != nullptr; }, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        title = dialog->windowTitle();
        width = dialog->width();
        titleWidth = FramedPlacement::titleWidth(dialog);
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        dialog->close();
    });
    FileQuestions questions;
    // Closed without a choice, chooseCodes returns false.
    QVERIFY(!questions.chooseCodes(&parent, u"eine-recht-lange-schrift.bdf"_s, {32, 126}));
    QVERIFY2(width >= titleWidth, qPrintable(title));
    // No-break spaces around "×" keep "5 × 8" on one line.
    QVERIFY(texts.join(u'\n').contains(u"5\u00A0×\u00A08 Punkte"_s));
}

// Öffnen with unsaved changes asks once: "Verwerfen", a file chosen, and
// that file is open without the question again.
void TestSetWindow::openAsksOnceAboutUnsavedChanges()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.clickLamp(4, 4);
    const QString other = copyOfFixture();
    // Answers the open dialog with the other copy's path.
    ModalAnswers fileDialog(other);
    w.questions.answers = {u"Verwerfen"_s};
    w.choose(u"Ö&ffnen…"_s);
    // Verwerfen answers the single unsaved-changes question, and no further question follows.
    QCOMPARE(w.questions.asked.size(), 1);
    QCOMPARE(fileDialog.texts, QStringList());
    QCOMPARE(w.file.path(), other);
    QVERIFY(!w.sets.isWindowModified());
}

// Strg+E exports while the probe text's field has the focus, as Strg+O and
// Strg+W do; the field keeps its text.
void TestSetWindow::exportKeyWorksInTheProbeText()
{
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    auto *input = w.sets.findChild<QLineEdit *>(u"probeInput"_s);
    input->setFocus();
    QTRY_VERIFY(input->hasFocus());
    // The cursor is put at the start, so a typed 'e' would change the text if Ctrl+E reached the
    // field as text.
    input->setCursorPosition(0);
    bool shown = false;
    whenReady(&w.sets, [] { return qobject_cast<ExportDialog *>(QApplication::activeModalWidget()) != nullptr; },
              [&shown] {
                  shown = true;
                  qobject_cast<QDialog *>(QApplication::activeModalWidget())->reject();
              });
    // Ctrl+E on the field opens the export dialog, which the callback rejects at once.
    QTest::keyClick(input, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(shown);
    // The field's text, which the test never set, is unchanged.
    QCOMPARE(input->text(), u"Hallo Welt"_s);
}

// Tab from the grid lands in the probe text's field, with no invisible stop
// between; Umschalt+Tab goes back.
void TestSetWindow::tabGoesFromTheGridToTheProbeText()
{
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    auto *input = w.sets.findChild<QLineEdit *>(u"probeInput"_s);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    // One Tab from the grid reaches the probe input with no stop in between.
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), input);
    QTest::keyClick(input, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), grid);
}

void TestSetWindow::gridBringsTheMainWindowForward_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double click") << true;
}

// Enter or a double click on a character: the main window comes forward to
// edit it.
void TestSetWindow::gridBringsTheMainWindowForward()
{
    QFETCH(bool, doubleClick);
    Windows w;
    QVERIFY(w.sets.openFile(copyOfFixture()));
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    // The set window is active and the main window is not, so the main window's activation
    // afterwards comes from the grid.
    QVERIFY(!w.form.isActiveWindow());
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    grid->setFocus();
    if (doubleClick) {
        // The double click both chooses cell 3 and sends its character to the main window.
        QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->cellRect(3).center());
    } else {
        w.document().select(3);
        QTest::keyClick(grid, Qt::Key_Return);
    }
    // Window activation comes through events, so the check waits for it.
    QTRY_VERIFY(w.form.isActiveWindow());
    QCOMPARE(w.document().currentIndex(), 3);
    QCOMPARE(w.form.codeLineText(), TForm1::codeLineOf(w.document().glyph(3)));
}

// Erster Code in the Zeichen menu: the set's codes move, the file stays as
// it is, undo takes it back, and the file opened again has the code again.
void TestSetWindow::firstCodeChosenInTheMenu()
{
    const QString path = copyOfFixture();
    const QByteArray before = fileBytes(path);
    Windows w;
    QVERIFY(w.sets.openFile(path));
    QCOMPARE(w.document().firstCode(), 33);
    QString asked;
    whenReady(&w.sets, [] { return qobject_cast<QInputDialog *>(QApplication::activeModalWidget()) != nullptr; },
              [&asked] {
                  auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
                  asked = dialog->labelText();
                  QCOMPARE(dialog->intValue(), 33);
                  // Seven characters must end at or before 255, so the first code can be at most
                  // 255 - 6 = 249.
                  QCOMPARE(dialog->intMaximum(), 249);   // 7 characters, the last at most 255
                  dialog->setIntValue(65);
                  dialog->accept();
              });
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    // The grid's look before the change, to prove its captions change with the codes.
    const QImage captionsBefore = grid->grab().toImage();
    w.choose(u"Erster &Code…"_s);
    // The question states the allowed range, 0 to 249.
    QVERIFY2(asked.contains(u"0 bis 249"_s), qPrintable(asked));
    QCOMPARE(w.document().firstCode(), 65);
    QVERIFY(grid->grab().toImage() != captionsBefore);   // "65", not "33"
    // "A" is now the first character.
    w.sets.setProbeText(u"A"_s);
    auto *probe = w.sets.findChild<QWidget *>(u"probeText"_s);
    // "A" is now index 0. The pixel at x = 16 + 2 × 16 + 8 = 56, y = 24 is row 1, column 3 of the
    // first probe character.
    QCOMPARE(probe->grab().toImage().pixelColor(QPoint(16 + 2 * 16 + 8, 16 + 8)) == QColor(Qt::red),
             w.document().glyph(0).lit(1, 3));
    // Changing the first code neither marks the window modified nor changes the file's bytes on
    // save.
    QVERIFY(!w.sets.isWindowModified());
    QVERIFY(w.sets.save());
    QCOMPARE(fileBytes(path), before);
    {
        Windows again;
        QVERIFY(again.sets.openFile(path));
        // Yet the file opened again has first code 65.
        QCOMPARE(again.document().firstCode(), 65);
    }
    // Undoing through the menu entry named after the command gives back 33, and the file opened
    // again has 33 once more.
    w.choose(u"&Rückgängig: Ersten Code ändern"_s);
    QCOMPARE(w.document().firstCode(), 33);
    Windows again;
    QVERIFY(again.sets.openFile(path));
    QCOMPARE(again.document().firstCode(), 33);
    QCOMPARE(fileBytes(path), before);
}

void TestSetWindow::countChangeSaysWhatMoves_data()
{
    QTest::addColumn<QString>("font");   // a fixture, or empty for the template
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("count");
    // Three sources, each with four rows: 12 rows in all.
    for (const QString &font : {QString(), u"columns_2d.h"_s, u"rows_msb_high.inc"_s}) {
        const QString in = font.isEmpty() ? u"the template"_s : font;
        // Removing 'A' moves 'B' to A's code; inserting after 'A' moves 'B' to the next code.
        QTest::addRow("%s: Entf on A, cancelled", qPrintable(in)) << font << u"Del"_s << u"Abbrechen"_s << u"„B“ wird zu „A“"_s << 96;
        QTest::addRow("%s: Entf on A, removed", qPrintable(in)) << font << u"Del"_s << u"Entfernen"_s << u"„B“ wird zu „A“"_s << 95;
        QTest::addRow("%s: Einfg after A, cancelled", qPrintable(in)) << font << u"Ins"_s << u"Abbrechen"_s << u"„B“ wird zu „C“"_s << 96;
        QTest::addRow("%s: Einfg after A, inserted", qPrintable(in)) << font << u"Ins"_s << u"Einfügen"_s << u"„B“ wird zu „C“"_s << 97;
    }
}

// Removing or inserting a character moves every later character to another
// code wherever a code is the character's place (our own form and every
// table, not only the full ASCII set): the window says so first, and
// cancelled nothing changes, the file's bytes included.
void TestSetWindow::countChangeSaysWhatMoves()
{
    QFETCH(QString, font);
    QFETCH(QString, key);
    QFETCH(QString, answer);
    QFETCH(QString, says);
    QFETCH(int, count);
    Windows w;
    if (font.isEmpty()) {
        w.choose(u"Neu aus &Vorlage"_s);
    } else {
        const QString path = m_dir.filePath(font);
        QVERIFY(writeFileBytes(path, fixtureBytes(u"fonts/"_s + font)));
        QString error;
        QVERIFY2(w.file.open(path, &error), qPrintable(error));
    }
    const CharacterSet before = w.file.currentSet();
    // Every source holds the full 96 characters.
    QCOMPARE(before.glyphs.size(), CharacterSet::kAsciiCount);
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    grid->setFocus();
    // 'A' lies at 'A' minus kAsciiFirst in each of these sets.
    w.document().select('A' - CharacterSet::kAsciiFirst);
    w.questions.answers = {answer};
    QTest::keySequence(grid, QKeySequence(key));
    const QStringList asked = w.questions.subjects(ScriptedQuestions::Kind::Confirm);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.constFirst().contains(says), qPrintable(asked.constFirst()));
    QCOMPARE(w.document().count(), count);
    // Cancelled: the set, the undo history and the modified state are exactly as before.
    if (count == CharacterSet::kAsciiCount) {
        QCOMPARE(w.file.currentSet(), before);
        QVERIFY(!w.document().undoStack()->canUndo());
        QVERIFY(!w.file.isModified());
        return;
    }
    // No longer 96 characters, but the codes still follow the places: the
    // next one asks again.
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    w.questions.answers = {answer};
    QTest::keySequence(grid, QKeySequence(key));
    QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Confirm).size(), 2);
    // A second change asks again and moves the count by the same step once more: 95 becomes 94, 97
    // becomes 98.
    QCOMPARE(w.document().count(), count + (count - CharacterSet::kAsciiCount));
}

void TestSetWindow::probeTextShowsAMissingCharacter_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstCode");
    // The first character is in the set, the second is not.
    QTest::addColumn<QString>("text");   // a character the set has, then one it does not have
    QTest::newRow("Ä in the template") << 96 << 32 << u"AÄ"_s;
    QTest::newRow("€ in the template") << 96 << 32 << u"A€"_s;
    QTest::newRow("& in a set of 6 from A") << 6 << 65 << u"A&"_s;
    // A set from code 66 lacks 'A' (65), which lies below its first code.
    QTest::newRow("a below the first code") << 6 << 66 << u"BA"_s;
}

// A character the set does not have is drawn as a stand-in, never as the
// dark character a space is; a space the set does not have stays dark.
void TestSetWindow::probeTextShowsAMissingCharacter()
{
    QFETCH(int, count);
    QFETCH(int, firstCode);
    QFETCH(QString, text);
    Windows w;
    // Default glyphs, so every character the set has is dark.
    w.file.newSet({QList<Glyph>(count), firstCode});   // every character dark
    // A space is added, so there are three places: present, lacking, and the space.
    w.sets.setProbeText(text + u' ');
    auto *probe = w.sets.findChild<QWidget *>(u"probeText"_s);
    const QImage shown = probe->grab().toImage();
    const auto character = [&shown](int place) {
        // Cuts out the 5 × 7 lamps at a place: each place is 6 lamps of 16 pixels, after a
        // 16-pixel margin. Place 1 starts at x = 16 + 96 = 112.
        return shown.copy(QRect(16 + place * 6 * 16, 16, 5 * 16, 7 * 16));
    };
    QVERIFY(character(1) != character(0));
    // In the 96-character template the space has a glyph of its own, so only the first check
    // applies.
    if (count == CharacterSet::kAsciiCount)
        return;   // the set has a space of its own
    // In the small sets the space is not in the set, yet it looks like the dark character the set
    // has.
    QCOMPARE(character(2), character(0));
}

// A font whose characters reach into an eighth row shows that row apart,
// below the seven, in every cell of the grid.
void TestSetWindow::gridShowsAnEighthRowApart()
{
    Windows w;
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    QVERIFY(grid);
    w.choose(u"Neu aus &Vorlage"_s);
    // The template's cell height, for seven rows, before a font with an eighth row is opened.
    const int sevenRows = grid->cellRect(0).height();
    const QString path = m_dir.filePath(u"unterlaengen.c"_s);
    QVERIFY(writeFileBytes(path, fixtureBytes(u"fonts/columns_header.c"_s)));
    QString error;
    QVERIFY2(w.file.open(path, &error), qPrintable(error));
    QVERIFY(grid->cellRect(0).height() > sevenRows);

    // g's index in the opened font, counted from its first code.
    const int g = 'g' - w.document().firstCode();
    const Glyph descender = w.document().glyph(g);
    QVERIFY(descender.usesEighthRow());
    const QImage withEighthRow = grid->grab(grid->cellRect(g)).toImage();
    w.document().select(g);
    // The glyph is rebuilt from its row codes, and its cell must look different afterwards.
    w.document().edit(Glyph(descender.rowCodes()), u"Test"_s);
    QVERIFY(grid->grab(grid->cellRect(g)).toImage() != withEighthRow);
}

// A font spread over arrays shows each array's name: in the status line for
// the character chosen, and on pointing at its cell; a set without names
// has no status line.
void TestSetWindow::namedCharactersShowTheirNames()
{
    Windows w;
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    QVERIFY(grid);
    w.choose(u"Neu aus &Vorlage"_s);
    // The template has no names, so the set window has no status bar at all.
    QVERIFY(!w.sets.findChild<QStatusBar *>());
    const QString path = m_dir.filePath(u"sketch.ino"_s);
    // Two arrays of 8 bytes in a sketch give two named characters.
    QVERIFY(writeFileBytes(path, "byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};\n"
                                 "byte bell[8] = {4, 14, 14, 14, 31, 0, 4, 0};\n"_ba));
    QString error;
    QVERIFY2(w.file.open(path, &error), qPrintable(error));
    QCOMPARE(w.document().count(), 2);
    auto *name = w.sets.findChild<QLabel *>(u"currentName"_s);
    QVERIFY(name);
    QTRY_VERIFY(name->isVisible());
    // The status line shows index and name.
    QCOMPARE(name->text(), u"0: heart"_s);
    w.document().select(1);
    QCOMPARE(name->text(), u"1: bell"_s);
    QCOMPARE(grid->namedCaption(0), u"0: heart"_s);
    const QPoint inBell = grid->cellRect(1).center();
    // A tooltip event sent to the centre of cell 1, as pointing there would send.
    QHelpEvent pointing(QEvent::ToolTip, inBell, grid->mapToGlobal(inBell));
    QCoreApplication::sendEvent(grid, &pointing);
    QTRY_COMPARE(QToolTip::text(), u"1: bell"_s);

    w.choose(u"Neu aus &Vorlage"_s);
    // After a set without names the status bar still exists but is hidden, and captions name
    // nothing.
    QVERIFY(!w.sets.statusBar()->isVisible());
    QCOMPARE(grid->namedCaption(0), QString());
}

// A lamp switched in the main window leaves the character's eighth row as
// it was: only the lamp's own bit changes in the saved file.
void TestSetWindow::aLampSwitchKeepsTheEighthRow()
{
    Windows w;
    const QString path = m_dir.filePath(u"unterlaengen7.c"_s);
    const QByteArray before = fixtureBytes(u"fonts/columns_msb7.c"_s);
    QVERIFY(writeFileBytes(path, before));
    QString error;
    QVERIFY2(w.file.open(path, &error), qPrintable(error));
    const int g = 'g' - w.document().firstCode();
    QVERIFY(w.document().glyph(g).usesEighthRow());
    w.document().select(g);
    w.clickLamp(1, 1);
    QVERIFY(w.sets.save());
    const QList<QByteArray> lines = before.split('\n');
    // The line of g in the original file, found by its exact text.
    const qsizetype at = lines.indexOf("    {0b00010000, 0b00101011, 0b00101011, 0b00101011, 0b00111100}, // 103 g");
    QVERIFY(at >= 0);
    const QByteArray after = fileBytes(path);
    // Only g's line differs after saving.
    QCOMPARE(differingLines(before, after), QList<int>{int(at) + 1});
    // Within that line only the first value changes.
    QCOMPARE(after.split('\n').at(at), "    {0b10010000, 0b00101011, 0b00101011, 0b00101011, 0b00111100}, // 103 g"_ba);
}

void TestSetWindow::probeTextCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("plain ASCII") << u"Az 9"_s << QList<int>{65, 122, 32, 57};
    QTest::newRow("° by Latin-1") << u"°"_s << QList<int>{176};
    QTest::newRow("ä by Latin-1") << u"ä"_s << QList<int>{228};
    QTest::newRow("\\x80") << u"a\\x80b"_s << QList<int>{97, 128, 98};
    QTest::newRow("\\x7f") << u"\\x7f"_s << QList<int>{127};
    QTest::newRow("upper-case digits") << u"\\xFF"_s << QList<int>{255};
    // A backslash with nothing after it stands for itself, code 92.
    QTest::newRow("a lone backslash") << u"a\\"_s << QList<int>{97, 92};
    QTest::newRow("\\x with one digit") << u"\\x4"_s << QList<int>{92, 120, 52};
    // Without hex digits after "\x", each character is taken as written: backslash, 'x', 'g', '1'.
    QTest::newRow("\\x with no hex digit") << u"\\xg1"_s << QList<int>{92, 120, 103, 49};
    // € has no Latin-1 code, so it gets kNoCode.
    QTest::newRow("€, above 255") << u"€"_s << QList<int>{ProbeText::kNoCode};
}

// Characters above 127 stand for their Latin-1 codes, \xNN for any code.
void TestSetWindow::probeTextCodes()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, codes);
    QCOMPARE(ProbeText::codesOf(text), codes);
}

// A set's own symbol at code 128 could not be shown: \x80 shows it.
void TestSetWindow::probeTextShowsASymbolAbove127()
{
    Windows w;
    // One glyph at code 128, every lamp lit.
    w.file.newSet({QList<Glyph>{Glyph().inverted()}, 128});   // every lamp lit
    w.sets.setProbeText(u"\\x80"_s);
    auto *probe = w.sets.findChild<ProbeText *>(u"probeText"_s);
    // A single character fits at real size, 16 pixels.
    QCOMPARE(probe->pitch(), 16);
    // (24, 24) is row 1, column 1 of the first character, so \x80 reached code 128.
    QCOMPARE(probe->grab().toImage().pixelColor(QPoint(24, 24)), QColor(Qt::red));
}

void TestSetWindow::probeTextUsesTheWindowsWidth_data()
{
    QTest::addColumn<int>("length");
    // 0 means the pitch must lie between kSmallestPitch and 16.
    QTest::addColumn<int>("pitch");   // 0: between the least and the real size
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a word at real size") << 4 << 16 << false;
    QTest::newRow("a line, smaller, whole") << 10 << 0 << false;
    QTest::newRow("a long text at the least size, scrolling") << 200 << int(ProbeText::kSmallestPitch) << true;
}

// At 1366 × 768 the set window is about 440 pixels wide, and the probe text
// showed 4½ characters of a line at real size: it fits the text to the
// width now, and scrolls only what even its least size does not hold.
void TestSetWindow::probeTextUsesTheWindowsWidth()
{
    QFETCH(int, length);
    QFETCH(int, pitch);
    QFETCH(bool, scrolls);
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    // 440 pixels wide, about what the set window gets at 1366 × 768.
    w.sets.resize(440, 700);
    w.sets.setProbeText(QString(length, u'W'));
    auto *probe = w.sets.findChild<ProbeText *>(u"probeText"_s);
    auto *area = w.sets.findChild<QScrollArea *>(u"probeArea"_s);
    // The resize reaches the area's viewport through events, so the checks wait for it.
    QTRY_VERIFY(area->viewport()->width() < 440);
    QTRY_COMPARE(area->horizontalScrollBar()->maximum() > 0, scrolls);
    if (pitch != 0)
        QCOMPARE(probe->pitch(), pitch);
    else
        QVERIFY(probe->pitch() > ProbeText::kSmallestPitch && probe->pitch() < 16);
    // The last character whole in the area, or reached by scrolling.
    const int textWidth = (length * 6 + 1) * probe->pitch();
    QVERIFY(textWidth <= probe->width());
    if (!scrolls)
        QVERIFY(probe->width() <= area->viewport()->width());
}

void TestSetWindow::probeTextSetsEachCharacterInItsWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QList<int>>("litInRow1");   // columns of lamps, the left margin column 0
    QTest::addColumn<int>("columns");            // the text's width, margins included
    QTest::newRow("four columns and one, a dark column between") << u"HI"_s << 1 << QList<int>{1, 4, 6} << 8;
    QTest::newRow("no gap: they touch") << u"HI"_s << 0 << QList<int>{1, 4, 5} << 7;
    QTest::newRow("three dark columns") << u"IJ"_s << 3 << QList<int>{1, 7} << 9;
    QTest::newRow("an empty character is only its gap") << u"KI"_s << 2 << QList<int>{3} << 5;
}

// The Probetext sets a proportional font as the display libraries do.
void TestSetWindow::probeTextSetsEachCharacterInItsWidth()
{
    QFETCH(QString, text);
    QFETCH(int, gap);
    QFETCH(QList<int>, litInRow1);
    QFETCH(int, columns);
    const CharacterSet set = narrowLetters();
    CharacterDocument document;
    // A bare document with the narrow letters; no window is involved.
    document.reset(set.glyphs, set.firstCode);
    ProbeText probe(&document);
    probe.setText(text);
    probe.setGap(gap);
    // The width asked for is exactly the text's columns at a pitch of 16.
    QCOMPARE(probe.sizeHint().width(), columns * 16);
    probe.resize(probe.sizeHint());
    const QImage shown = probe.grab().toImage();
    for (int column = 0; column < columns; ++column)
        QCOMPARE(shown.pixelColor(column * 16 + 8, 16 + 8) == QColor(Qt::red), litInRow1.contains(column));
    // Past a narrow character's width no lamp is drawn, not even a dark one: the gap is black.
    QCOMPARE(shown.pixelColor(columns * 16 - 16 + 8, 16 + 8), QColor(Qt::black));
}

// The gap beside the Probetext moves the characters apart, and a fixed-width
// font with the usual gap of one shows as it always did.
void TestSetWindow::probeGapMovesTheCharacters()
{
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    w.sets.setProbeText(u"II"_s);
    auto *probe = w.sets.findChild<ProbeText *>(u"probeText"_s);
    auto *gap = w.sets.findChild<QSpinBox *>(u"probeGap"_s);
    QVERIFY(gap);
    QCOMPARE(gap->value(), 1);
    // Gap 1: (2 × 6 + 1) × 16 = 208 pixels.
    QCOMPARE(probe->sizeHint().width(), (2 * 6 + 1) * 16);
    const Glyph glyph = w.document().glyph('I' - 32);
    // Checks that the second character's row 1 starts at the given column. With gap 1 it starts
    // after margin 1, five lamps and one gap, so columns = 6 and its column 1 centre is at (6 + 1)
    // × 16 + 8 = 120.
    const auto secondAt = [&](int columns) {
        const QImage shown = probe->grab().toImage();
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            const QPoint centre((columns + column) * 16 + 8, 16 + 8);
            if ((shown.pixelColor(centre) == QColor(Qt::red)) != glyph.lit(1, column))
                return false;
        }
        return true;
    };
    QVERIFY(secondAt(6));
    gap->setFocus();
    QTest::keyClick(gap, Qt::Key_Up);
    QTest::keyClick(gap, Qt::Key_Up);
    // Two Up presses from 1 give 3.
    QCOMPARE(gap->value(), 3);
    // 2 margins + 2 × 5 lamps + a gap of 3 = 15 columns = 240 pixels.
    QCOMPARE(probe->sizeHint().width(), (2 + 2 * 5 + 3) * 16);
    // The window is widened so the text goes back to a pitch of 16 before the second character's
    // place is checked.
    w.sets.resize(1000, w.sets.height());
    QTRY_COMPARE(probe->pitch(), 16);
    // With gap 3 the second character starts after 1 + 5 + 3 = 9 columns, so columns = 8.
    QVERIFY(secondAt(8));
}

// Each file shows its Probetext with the gap chosen for it, and a new set
// starts with the usual one.
void TestSetWindow::probeGapIsKeptForEachFile()
{
    const QString wide = m_dir.filePath(u"abstand-drei.asm"_s);
    const QString usual = m_dir.filePath(u"abstand-eins.asm"_s);
    {
        Windows w;
        w.choose(u"Neu aus &Vorlage"_s);
        auto *gap = w.sets.findChild<QSpinBox *>(u"probeGap"_s);
        gap->setValue(3);
        // The gap of 3 is set before saving, so it belongs to that file.
        QVERIFY(w.sets.saveAs(wide));
        w.choose(u"Neu aus &Vorlage"_s);
        // A new template starts with gap 1.
        QCOMPARE(gap->value(), 1);
        QVERIFY(w.sets.saveAs(usual));
    }
    Windows w;
    auto *gap = w.sets.findChild<QSpinBox *>(u"probeGap"_s);
    auto *probe = w.sets.findChild<ProbeText *>(u"probeText"_s);
    QVERIFY(w.sets.openFile(wide));
    // Each file opened again shows its own gap, in the box and in the probe alike.
    QCOMPARE(gap->value(), 3);
    QCOMPARE(probe->gap(), 3);
    QVERIFY(w.sets.openFile(usual));
    QCOMPARE(gap->value(), 1);
    QCOMPARE(probe->gap(), 1);
    QVERIFY(w.sets.openFile(wide));
    QCOMPARE(probe->gap(), 3);
}

void TestSetWindow::probeColumnsExport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // An empty failure means the file is written.
    QTest::addColumn<QString>("failure");   // empty: written
    QTest::newRow("a C header") << u"spalten.h"_s << u"Hallo Welt"_s << QString();
    // \x7F gives code 127, followed by the digit '1'.
    QTest::newRow("an assembler table") << u"spalten.asm"_s << u"\\x7F1"_s << QString();
    // ü is code 252, past the template's last code.
    QTest::newRow("a character the set lacks") << u"fehlt.h"_s << u"Grüße"_s << u"„ü“ (Code 252) fehlt im Zeichensatz."_s;
}

// The Probetext goes out as the display shows it, through the file dialog,
// written atomically; a character the set lacks is said, and nothing written.
void TestSetWindow::probeColumnsExport()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, failure);
    const QString target = m_dir.filePath(name);
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    w.sets.setProbeText(text);
    // Gap 2 must reach the written columns.
    w.sets.findChild<QSpinBox *>(u"probeGap"_s)->setValue(2);
    ModalAnswers fileDialog(target);
    QTest::mouseClick(w.sets.findChild<QPushButton *>(u"btnExportColumns"_s), Qt::LeftButton);
    QCOMPARE(fileDialog.texts, QStringList());
    if (!failure.isEmpty()) {
        QCOMPARE(w.questions.subjects(ScriptedQuestions::Kind::Failure), QStringList{failure});
        // On failure nothing is created at the target.
        QVERIFY(!QFile::exists(target));
        return;
    }
    ExportOptions options;
    options.name = TextColumns::kUsualName;
    // A ".h" target is written as C, anything else in the default language.
    if (name.endsWith(u".h"_s))
        options.language = ExportOptions::Language::C;
    const auto expected = TextColumns::exportText(SourceFile::templateSet(), text, 2, options);
    // std::get reads the byte result from the variant that TextColumns::exportText returns.
    QCOMPARE(fileBytes(target), std::get<QByteArray>(expected));
}

void TestSetWindow::gridNamesEveryPrintableCode_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("A in the template") << 96 << 32 << 65 << u"65 A"_s;
    // The space has no visible sign, so its caption is the number alone.
    QTest::newRow("the space, a number alone") << 96 << 32 << 32 << u"32"_s;
    QTest::newRow("A in a set of 97") << 97 << 32 << 65 << u"65 A"_s;
    QTest::newRow("A in a font of 256") << 256 << 0 << 65 << u"65 A"_s;
    QTest::newRow("a control code") << 256 << 0 << 10 << u"10"_s;
    QTest::newRow("DEL") << 256 << 0 << 127 << u"127"_s;
    QTest::newRow("code 128") << 256 << 0 << 128 << u"128"_s;
    QTest::newRow("the no-break space") << 256 << 0 << 160 << u"160"_s;
    QTest::newRow("° by Latin-1") << 256 << 0 << 176 << u"176 °"_s;
    QTest::newRow("ä by Latin-1") << 256 << 0 << 228 << u"228 ä"_s;
    QTest::newRow("ÿ, the last") << 256 << 0 << 255 << u"255 ÿ"_s;
    // 20 characters from 250 reach past 255, and code 256 (index 6) gets only its number.
    QTest::newRow("beyond a byte") << 20 << 250 << 256 << u"256"_s;
}

// Inserting one character into the template took every letter's name, and
// a font of 256 showed numbers only: every printable code is named.
void TestSetWindow::gridNamesEveryPrintableCode()
{
    QFETCH(int, count);
    QFETCH(int, firstCode);
    QFETCH(int, code);
    QFETCH(QString, caption);
    Windows w;
    w.file.newSet({QList<Glyph>(count), firstCode});
    const auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    // The caption is looked up by index, the code minus the first code.
    QCOMPARE(grid->caption(code - firstCode), caption);
}

void TestSetWindow::typingInTheGridChoosesTheCharacter_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<QString>("typed");
    // -1 means the character at index 1 stays chosen.
    QTest::addColumn<int>("chosen");   // the code, or -1: the current one stays
    QTest::newRow("A") << 96 << 32 << u"A"_s << 65;
    QTest::newRow("a") << 96 << 32 << u"a"_s << 97;
    QTest::newRow("~") << 96 << 32 << u"~"_s << 126;
    QTest::newRow("the space") << 96 << 32 << u" "_s << 32;
    QTest::newRow("ä in a font of 256") << 256 << 0 << u"ä"_s << 228;
    QTest::newRow("z, which the set has not") << 6 << 65 << u"z"_s << -1;
    QTest::newRow("€, which no code is") << 256 << 0 << u"€"_s << -1;
}

void TestSetWindow::typingInTheGridChoosesTheCharacter()
{
    QFETCH(int, count);
    QFETCH(int, firstCode);
    QFETCH(QString, typed);
    QFETCH(int, chosen);
    Windows w;
    w.file.newSet({QList<Glyph>(count), firstCode});
    // Character 1 is chosen first, so a typed character that chooses nothing is seen to leave it.
    w.document().select(1);
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    grid->setFocus();
    // An upper-case letter is sent with Shift, as a keyboard would send it.
    const bool shifted = typed.front().isUpper();
    // Key_unknown with text, so the grid sees only the typed character.
    QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, typed, shifted ? Qt::ShiftModifier : Qt::NoModifier);
    // The expected index is the code minus the first code, or 1 when nothing is chosen.
    QCOMPARE(w.document().currentIndex(), chosen < 0 ? 1 : chosen - firstCode);
}

// The main window's Extras menu wrote „Umschalt+Strg+H“ where the Zeichen
// menu wrote „Strg+Umschalt+H“: every command's key reads alike in both.
void TestSetWindow::bothWindowsWriteAKeyAlike()
{
    Windows w;
    const auto *extras = w.form.findChild<TMenuItem *>(u"mnuExtras"_s);
    int compared = 0;
    for (const TMenuItem *item : extras->items()) {
        // The set window's action is found by the same object name as the menu item.
        const auto *action = w.sets.findChild<QAction *>(item->objectName());
        // Items without a counterpart in the set window, or without a key, are passed over.
        if (!action || item->shortCut() == 0)
            continue;
        QCOMPARE(shortCutToText(item->shortCut()), action->text().section(u'\t', 1));
        ++compared;
    }
    // At least one item must have been compared.
    QVERIFY(compared > 0);
}

// The main window's keys reach the set window's commands, which ask as its
// menu entries do: with no set yet, Speichern asks for a name.
void TestSetWindow::fileCommandsRunAsTheirMenuEntries()
{
    QTemporaryDir folder;
    Windows w;
    // A lamp clicked before any file is open; the set that results has no path yet.
    w.clickLamp(3, 2);
    const QString path = folder.filePath(u"neu.asm"_s);
    FileDialogAnswer answer(&w.sets, path);
    // SaveSet runs as the menu entry does and asks for a name first, which the armed answer gives.
    w.sets.runFileCommand(Commands::Command::SaveSet);
    QVERIFY(answer.shown);
    QVERIFY(w.file.hasSet());
    QCOMPARE(w.file.path(), path);
    // The saved file holds the edited glyph's code line.
    QVERIFY(fileBytes(path).contains(CodeLine::body(w.document().current())));
}

// The columns past a character's width are drawn as no part of it, unlike
// its dark lamps; the columns within it stay as they were.
void TestSetWindow::gridShowsEachCharactersWidth_data()
{
    QTest::addColumn<int>("width");
    // Widths 0 to 5: six rows.
    for (int width = 0; width <= Glyph::kColumns; ++width)
        QTest::addRow("%d columns", width) << width;
}

void TestSetWindow::gridShowsEachCharactersWidth()
{
    QFETCH(int, width);
    WidthKeeper keeper;
    Windows w;
    keepWidths(w, keeper);
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    QVERIFY(grid);
    // Index 0 is the template's space, whose lamps are all dark.
    const int space = 0;
    QVERIFY(w.document().glyph(space).isDark());
    // Grabs one lamp column of the space, a pitch-wide strip of its glyph rectangle.
    const auto lampColumn = [grid, space](int column) {
        const QRect glyph = grid->glyphRect(space);
        const int pitch = grid->pitch();
        return grid->grab(QRect(glyph.left() + (column - 1) * pitch, glyph.top(), pitch, glyph.height())).toImage();
    };
    QList<QImage> full;
    for (int column = 1; column <= Glyph::kColumns; ++column)
        full.append(lampColumn(column));
    // Width set after the full look is captured: columns up to the width must look as before,
    // those past it different.
    w.document().setWidth(width);
    QCOMPARE(w.document().glyph(space).width(), width);
    for (int column = 1; column <= Glyph::kColumns; ++column) {
        if (column <= width)
            QCOMPARE(lampColumn(column), full.at(column - 1));
        else
            QVERIFY2(lampColumn(column) != full.at(column - 1), qPrintable(u"column %1"_s.arg(column)));
    }
}

// A character the file keeps as read looks not editable, and says why on pointing at it.
void TestSetWindow::gridShowsACharacterKeptAsRead()
{
    WidthKeeper keeper;
    Windows w;
    keepWidths(w, keeper);
    auto *grid = w.sets.findChild<CharacterGrid *>(u"characterGrid"_s);
    QVERIFY(grid);
    const int a = 'A' - w.document().firstCode();
    // A's look before the keeper marks it kept as read.
    const QImage editable = grid->grab(grid->glyphRect(a)).toImage();
    keeper.keptAsRead[a] = kKeptAsRead;
    QVERIFY(grid->grab(grid->glyphRect(a)).toImage() != editable);
    const QPoint inA = grid->cellRect(a).center();
    QHelpEvent pointing(QEvent::ToolTip, inA, grid->mapToGlobal(inA));
    QCoreApplication::sendEvent(grid, &pointing);
    // The tooltip text needs events to appear, so the check waits until it holds the reason.
    QTRY_VERIFY2(QToolTip::text().contains(kKeptAsRead), qPrintable(QToolTip::text()));
}

// Every width entry is off where the file keeps no widths, and says why.
void TestSetWindow::widthEntriesFollowTheFile_data()
{
    QTest::addColumn<QString>("caption");
    for (const QString &caption : {u"&Breite…"_s, u"Sch&maler"_s, u"Br&eiter"_s, u"Breite &anpassen"_s,
                                   u"Breite anpassen (alle &Zeichen)"_s})
        QTest::newRow(qPrintable(caption)) << caption;
}

void TestSetWindow::widthEntriesFollowTheFile()
{
    QFETCH(QString, caption);
    WidthKeeper keeper;
    Windows w;
    // A template without a keeper stores no widths, so every width entry is off and says so.
    w.choose(u"Neu aus &Vorlage"_s);
    QAction *action = w.entry(caption);
    QVERIFY(action);
    QVERIFY(!action->isEnabled());
    QCOMPARE(action->toolTip(), u"Die Datei speichert keine Breiten: jedes Zeichen ist 5 Spalten breit."_s);
    // With the keeper's widths every entry turns on.
    keepWidths(w, keeper);
    QVERIFY(action->isEnabled());
    keeper.widthsRefused = u"Diese Tabelle hat keine Breiten."_s;
    // The refusal is read when a set is made, so a new set is made after it is set, and its text
    // becomes the tooltip.
    w.file.newSet(SourceFile::templateSet());
    QVERIFY(!action->isEnabled());
    QCOMPARE(action->toolTip(), keeper.widthsRefused);
}

// Zeichen > Breite… asks for the width: what is chosen is one step, undone as one.
void TestSetWindow::widthDialogIsOneStep_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("width");
    QTest::newRow("3 columns") << 3 << true << 3;
    // Zero columns is a valid width.
    QTest::newRow("none") << 0 << true << 0;
    QTest::newRow("as wide as it is") << 5 << true << 5;
    // Cancelled after choosing 2, the width stays at 5.
    QTest::newRow("cancelled") << 2 << false << 5;
}

void TestSetWindow::widthDialogIsOneStep()
{
    QFETCH(int, chosen);
    QFETCH(bool, accepted);
    QFETCH(int, width);
    WidthKeeper keeper;
    Windows w;
    keepWidths(w, keeper);
    w.document().select('A' - w.document().firstCode());
    const Glyph before = w.document().current();
    // The undo count before the dialog; only a real change may add a step.
    const int steps = w.document().undoStack()->count();
    bool asked = false;
    whenReady(&w.sets, [] { return qobject_cast<QInputDialog *>(QApplication::activeModalWidget()) != nullptr; },
              [&] {
                  auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
                  asked = true;
                  // The dialog starts at the current width and takes 0 to kColumns.
                  QCOMPARE(dialog->intValue(), before.width());
                  QCOMPARE(dialog->intMinimum(), 0);
                  QCOMPARE(dialog->intMaximum(), Glyph::kColumns);
                  // Qt's own buttons, in German.
                  QStringList buttons;
                  for (const QAbstractButton *button : dialog->findChildren<QPushButton *>())
                      buttons << button->text().remove(u'&');
                  QVERIFY2(buttons.contains(u"Abbrechen"_s), qPrintable(buttons.join(u", ")));
                  dialog->setIntValue(chosen);
                  if (accepted)
                      dialog->accept();
                  else
                      dialog->reject();
              });
    w.choose(u"&Breite…"_s);
    QVERIFY(asked);
    QCOMPARE(w.document().current(), before.withWidth(width));
    const bool changed = width != before.width();
    // One step only if the width changed; "as wide as it is" and the cancelled row add none.
    QCOMPARE(w.document().undoStack()->count(), steps + (changed ? 1 : 0));
    if (!changed)
        return;
    // Undone through the menu entry named after the command.
    w.choose(u"&Rückgängig: Breite ändern"_s);
    QCOMPARE(w.document().current(), before);
}

// Strg+Umschalt+Links and Strg+Umschalt+Rechts take a column off and add one, each one
// step; at the ends they do nothing.
void TestSetWindow::widthKeysNarrowAndWiden_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("widthAfter");
    const QKeyCombination narrower = Qt::CTRL | Qt::SHIFT | Qt::Key_Left;
    const QKeyCombination wider = Qt::CTRL | Qt::SHIFT | Qt::Key_Right;
    QTest::newRow("narrower") << narrower << 5 << 4;
    QTest::newRow("narrower from 1") << narrower << 1 << 0;
    // At 0, narrowing does nothing, and at 5 widening does nothing.
    QTest::newRow("narrower at 0") << narrower << 0 << 0;
    QTest::newRow("wider") << wider << 3 << 4;
    QTest::newRow("wider from 0") << wider << 0 << 1;
    QTest::newRow("wider at 5") << wider << 5 << 5;
}

void TestSetWindow::widthKeysNarrowAndWiden()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(int, width);
    QFETCH(int, widthAfter);
    WidthKeeper keeper;
    Windows w;
    keepWidths(w, keeper);
    w.sets.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.sets));
    w.document().select('A' - w.document().firstCode());
    // The starting width is set first, and the step count is read after, so only the key's own
    // step counts.
    w.document().setWidth(width);
    const Glyph before = w.document().current();
    const int steps = w.document().undoStack()->count();
    QTest::keySequence(&w.sets, QKeySequence(keys));
    QCOMPARE(w.document().current(), before.withWidth(widthAfter));
    // One step when the width changed, none at the ends.
    QCOMPARE(w.document().undoStack()->count(), steps + (widthAfter != width ? 1 : 0));
}

// Breite anpassen trims the character to its lit columns, and with every
// character the whole set, in one step.
void TestSetWindow::trimmingIsOneStep_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("wholeSet");
    QTest::newRow("the character") << u"Breite &anpassen"_s << false;
    QTest::newRow("every character") << u"Breite anpassen (alle &Zeichen)"_s << true;
}

void TestSetWindow::trimmingIsOneStep()
{
    QFETCH(QString, caption);
    QFETCH(bool, wholeSet);
    WidthKeeper keeper;
    Windows w;
    keepWidths(w, keeper);
    // '!' is the current character in both rows.
    const int current = '!' - w.document().firstCode();
    w.document().select(current);
    QList<Glyph> before;
    for (int index = 0; index < w.document().count(); ++index)
        before.append(w.document().glyph(index));
    w.choose(caption);
    int narrower = 0;
    for (int index = 0; index < w.document().count(); ++index) {
        // Each glyph must be its trimmed form if the whole set was trimmed or it is the current
        // one, and otherwise as before.
        const Glyph expected = wholeSet || index == current ? before.at(index).trimmed() : before.at(index);
        QCOMPARE(w.document().glyph(index), expected);
        narrower += expected.width() < Glyph::kColumns ? 1 : 0;
    }
    // At least one glyph ends narrower than 5 columns, so the trim did something.
    QVERIFY(narrower >= 1);
    // Trimming the whole set is still one undo step.
    QCOMPARE(w.document().undoStack()->count(), 1);
    w.choose(u"&Rückgängig: Breite anpassen"_s);
    for (int index = 0; index < w.document().count(); ++index)
        QCOMPARE(w.document().glyph(index), before.at(index));
}

// An edit of a character the file keeps as read, from either window, is
// refused with a message that says why.
void TestSetWindow::editOfACharacterKeptAsReadIsRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a lamp in the main window") << u"lamp"_s;
    QTest::newRow("an aid in the set window") << u"In&vertieren"_s;
    QTest::newRow("narrower in the set window") << u"Sch&maler"_s;
}

void TestSetWindow::editOfACharacterKeptAsReadIsRefused()
{
    QFETCH(QString, how);
    WidthKeeper keeper;
    Windows w;
    keepWidths(w, keeper);
    const int a = 'A' - w.document().firstCode();
    // A is marked kept as read before it is chosen and edited.
    keeper.keptAsRead[a] = kKeptAsRead;
    w.document().select(a);
    const Glyph before = w.document().current();
    // Either a lamp in the main window or a command of the set window is used.
    if (how == u"lamp"_s)
        w.clickLamp(1, 1);
    else
        w.choose(how);
    QCOMPARE(w.document().current(), before);
    // The refused edit leaves the glyph and the undo history untouched, with one failure naming
    // the reason.
    QCOMPARE(w.document().undoStack()->count(), 0);
    const QStringList told = w.questions.subjects(ScriptedQuestions::Kind::Failure);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().contains(kKeptAsRead), qPrintable(told.front()));
}

// The status line names the current character's width where the file keeps
// widths; a set without widths or names has none.
void TestSetWindow::statusLineShowsTheWidth()
{
    WidthKeeper keeper;
    Windows w;
    w.choose(u"Neu aus &Vorlage"_s);
    // Without widths or names there is no status bar.
    QVERIFY(!w.sets.findChild<QStatusBar *>());
    keepWidths(w, keeper);
    const int a = 'A' - w.document().firstCode();
    w.document().select(a);
    auto *status = w.sets.findChild<QLabel *>(u"currentName"_s);
    QVERIFY(status);
    QTRY_VERIFY(status->isVisible());
    QCOMPARE(status->text(), u"Breite 5"_s);
    // The status line follows a width change at once, and then the next character's own width of
    // 5.
    w.document().setWidth(3);
    QCOMPARE(status->text(), u"Breite 3"_s);
    w.document().select(a + 1);
    QCOMPARE(status->text(), u"Breite 5"_s);
}

// Creates the application and runs every test slot; the moc include builds the meta-object code
// for the Q_OBJECT class in this file.
QTEST_MAIN(TestSetWindow)
#include "tst_setwindow.moc"
