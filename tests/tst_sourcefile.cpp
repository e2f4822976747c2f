// SPDX-License-Identifier: MIT
// The character set file as the firmware's assembler source: what counts as
// a character, lossless writing, edits in the author's own notation, and the
// file on disk.
#include "FileFaults.h"
#include "FileSupport.h"
#include "Golden.h"
#include "GlyphArt.h"
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/ownform/CodeLine.h"
#include "fileio/FileAccess.h"
#include "sourcefile/notation/NumberForm.h"
#include "sourcefile/ownform/SourceLine.h"
#include "sourcefile/reading/SourceReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/stat.h>


using namespace Qt::StringLiterals;

namespace {

// A character line that keeps a file readable when the line under test is none.
const QByteArray kGuardLine = "\tDEFB 0,0,0,0,0,0,0\n";
// Lamp (1, 1) lit, everything else dark.
const Glyph kCorner = glyphFromArt({"#...."});

// Returns a copy of the glyph with one row code replaced, rebuilt from all seven codes; the row is
// counted from 1, so row 1 writes index 0 and row 7 writes index 6.
Glyph withRowCode(Glyph glyph, int row, quint8 code)
{
    Glyph::RowCodes codes = glyph.rowCodes();
    codes[std::size_t(row - 1)] = code;
    return Glyph(codes);
}

// A file's permission bits with the set-user, set-group and sticky bits, as
// the system has them (Qt adds "user" flags of its own); -1 when missing.
int modeOf(const QString &path)
{
    struct stat status = {};
    // Masking with 07777 drops the file-type bits that st_mode also carries, so a plain file of
    // mode 0100644 reports 0644; a failing stat returns -1, which no compared mode can equal.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

} // namespace

// Checks the assembler-source reading and writing through AssemblerSource, the shared code-line
// form through CodeLine, and the file handling through FileAccess and SourceReading; the data
// slots feed the table-driven checks of the same name.
class TestSourceFile : public QObject
{
    Q_OBJECT

private slots:
    void readsLine_data();
    void readsLine();
    void fixtureReport();
    void readsEveryLineEnding_data();
    void readsEveryLineEnding();
    void unchangedWritesBack_data();
    void unchangedWritesBack();
    void changedValueKeepsItsForm_data();
    void changedValueKeepsItsForm();
    void editedFixture();
    void insertAndRemove_data();
    void insertAndRemove();
    void reportNamesTheFirstSkippedLines();
    void newSet();
    void codeLineIsTheFileForm();
    void firstCodeFromComments_data();
    void firstCodeFromComments();
    void refusedInput_data();
    void refusedInput();
    void refusedFile_data();
    void refusedFile();
    void readsEveryByte_data();
    void readsEveryByte();
    void saveKeepsPermissions_data();
    void saveKeepsPermissions();
    void readOnlyFileIsRefused_data();
    void readOnlyFileIsRefused();
    void failedSaveKeepsTheOldFile();
    void saveThroughLink_data();
    void saveThroughLink();
    void newFileTakesTheUmask_data();
    void newFileTakesTheUmask();
    void saveRefused_data();
    void saveRefused();

private:
    // One temporary folder serves every slot and every data row, so files made by one row are
    // still there for the next; slots that reuse a file name remove or recreate it first.
    QTemporaryDir m_folder;
};

void TestSourceFile::readsLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<int>>("codes");  // empty: no character
    QTest::addColumn<QString>("skipped");   // empty: not reported

    // The values the rows expect whenever their line reads as seven plain counting values.
    const QList<int> counting{1, 2, 3, 4, 5, 6, 7};
    // The exact form the program writes itself: seven hex values with H, a semicolon and a number
    // straight after them; 0F7H reads as 247.
    QTest::newRow("the program's code line")
        << "DEFB 0FFH,0F7H,0FFH,0FFH,0FFH,0FFH,0FFH;0"_ba << QList<int>{255, 247, 255, 255, 255, 255, 255} << QString();
    QTest::newRow("label with colon") << "CHARS: DEFB 1,2,3,4,5,6,7"_ba << counting << QString();
    QTest::newRow("label and colon without a blank") << "CHARS:DEFB 1,2,3,4,5,6,7"_ba << counting << QString();
    QTest::newRow("bare label at column 0") << "A_1 DB 1,2,3,4,5,6,7"_ba << counting << QString();
    QTest::newRow("indented label with colon") << "  z1: db 1,2,3,4,5,6,7"_ba << counting << QString();
    QTest::newRow("lower-case directive after a tab") << "\tdefb 1,2,3,4,5,6,7"_ba << counting << QString();
    QTest::newRow("blanks and tabs around commas") << "\tDEFB  1 ,\t2 , 3,4 ,5,  6 ,7  ; x"_ba << counting << QString();
    // Each value is one number form: 0FFH and 0ffh are 255, $E0 is 224, 0x1f and 31 are 31, %101
    // is 5, and 0b11 is 3.
    QTest::newRow("every number form")
        << "DEFB 0FFH,0ffh,$E0,0x1f,31,%101,0b11"_ba << QList<int>{255, 255, 224, 31, 31, 5, 3} << QString();
    QTest::newRow("the program's form in either case")
        << "\tdefb 0ffh,0e0h,0aBh,012h,0F7h,0E0H,0FFH"_ba << QList<int>{255, 224, 171, 18, 247, 224, 255} << QString();
    QTest::newRow("the program's form, a blank before each comma")
        << "DEFB 0FFH ,0F7H ,0FFH ,0FFH ,0FFH ,0FFH ,0FFH"_ba << QList<int>{255, 247, 255, 255, 255, 255, 255}
        << QString();
    QTest::newRow("hex with one digit or three") << "DEFB 0FH,0E0H,00FFH,1,2,3,4"_ba << QList<int>{15, 224, 255, 1, 2, 3, 4}
                                                 << QString();
    // A trailing H makes the whole value hex, so 0B1H reads as 0xB1 (177) and not as a 0b binary
    // prefix.
    QTest::newRow("hex with H that looks binary") << "DB 0B1H,1,2,3,4,5,6"_ba << QList<int>{0xB1, 1, 2, 3, 4, 5, 6}
                                                  << QString();
    // Only exactly seven values make a character; more or fewer are reported with their count and
    // give no character.
    QTest::newRow("eight values") << "TABLE: DEFB 1,2,3,4,5,6,7,8"_ba << QList<int>() << u"8 Werte statt 7"_s;
    QTest::newRow("nine values in the program's form")
        << "\tDEFB 0FFH,0FEH,0FDH,0FCH,0FBH,0FAH,0F9H,0F8H,0F7H"_ba << QList<int>() << u"9 Werte statt 7"_s;
    QTest::newRow("a letter for a digit in the program's form")
        << "\tDEFB 0FGH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH"_ba << QList<int>() << u"Ausdruck statt Zahl"_s;
    QTest::newRow("six values") << "\tDEFB 1,2,3,4,5,6"_ba << QList<int>() << u"6 Werte statt 7"_s;
    QTest::newRow("one value") << "\tDEFB 1"_ba << QList<int>() << u"1 Wert statt 7"_s;
    QTest::newRow("no value") << "\tDEFB ; leer"_ba << QList<int>() << u"keine Werte statt 7"_s;
    QTest::newRow("expression") << "\tDEFB LOW(x),1,2,3,4,5,6"_ba << QList<int>() << u"Ausdruck statt Zahl"_s;
    QTest::newRow("comma inside brackets") << "\tDEFB F(a,b),1,2,3,4,5,6"_ba << QList<int>() << u"Ausdruck statt Zahl"_s;
    QTest::newRow("string") << "\tDEFB 'A',1,2,3,4,5,6"_ba << QList<int>() << u"Zeichenkette statt Zahl"_s;
    QTest::newRow("semicolon and comma in a string")
        << "\tDEFB ';,',1,2,3,4,5,6"_ba << QList<int>() << u"Zeichenkette statt Zahl"_s;
    QTest::newRow("decimal above a byte") << "\tDEFB 300,1,2,3,4,5,6"_ba << QList<int>() << u"Wert 300 größer als 255"_s;
    QTest::newRow("hex above a byte") << "\tDEFB 1,2,3,4,5,6,0100H"_ba << QList<int>() << u"Wert 0100H größer als 255"_s;
    // A value too long to quote is named in the report by its first 16 characters and an ellipsis.
    QTest::newRow("a value of 40 digits is named by its first 16")
        << "\tDEFB 1,2,3,4,5,6," + QByteArray(40, '9') << QList<int>() << u"Wert 9999999999999999… größer als 255"_s;
    // Without a leading digit FFH looks like a name, so the line is reported as an expression
    // rather than a number.
    QTest::newRow("hex with H must start with a digit")
        << "\tDEFB FFH,1,2,3,4,5,6"_ba << QList<int>() << u"Ausdruck statt Zahl"_s;
    QTest::newRow("negative") << "\tDEFB -1,1,2,3,4,5,6"_ba << QList<int>() << u"Ausdruck statt Zahl"_s;
    QTest::newRow("empty value") << "\tDEFB 1,,2,3,4,5,6"_ba << QList<int>() << u"leerer Wert"_s;
    // What opening's quick look at each line must tell as the full scan does.
    QTest::newRow("blank inside a value") << "\tDEFB 1 2,1,2,3,4,5,6"_ba << QList<int>() << u"Ausdruck statt Zahl"_s;
    QTest::newRow("colon inside a value") << "\tDEFB 1:2,1,2,3,4,5,6"_ba << QList<int>() << u"Ausdruck statt Zahl"_s;
    QTest::newRow("comma after the seventh value") << "\tDEFB 1,2,3,4,5,6,7,"_ba << QList<int>()
                                                   << u"8 Werte statt 7"_s;
    QTest::newRow("comment right after the seventh value") << "\tDEFB 1,2,3,4,5,6,7;(x)"_ba << counting << QString();
    QTest::newRow("quote and bracket in the comment") << "\tDEFB 1,2,3,4,5,6,7 ; it's (7)"_ba << counting << QString();
    QTest::newRow("bracket after the seventh value") << "\tDEFB 1,2,3,4,5,6,7 (x)"_ba << QList<int>()
                                                     << u"Ausdruck statt Zahl"_s;
    QTest::newRow("quote after blanks") << "\tDEFB 1,2,3,4,5,6,  \"7\""_ba << QList<int>()
                                        << u"Zeichenkette statt Zahl"_s;
    // A lone comma gives two empty values, and the row expects the count mismatch to be reported,
    // not the empty value.
    QTest::newRow("comma only") << "\tDEFB ,"_ba << QList<int>() << u"2 Werte statt 7"_s;
    QTest::newRow("binary with percent above a byte") << "\tDEFB %100000000,1,2,3,4,5,6"_ba << QList<int>()
                                                      << u"Wert %100000000 größer als 255"_s;
    QTest::newRow("marker without digits") << "\tDEFB 0x,$,%,0b,1,2,3"_ba << QList<int>() << u"Ausdruck statt Zahl"_s;
    // The last rows are not DEFB or DB lines at all: they give no character and no report, unlike
    // DEFB lines with wrong values.
    QTest::newRow("another directive") << "\tDEFW 1,2,3,4,5,6,7"_ba << QList<int>() << QString();
    QTest::newRow("DEFB only in a comment") << "\tLD A,1 ; DEFB 1,2,3,4,5,6,7"_ba << QList<int>() << QString();
    QTest::newRow("DEFB as part of a word") << "\tDEFBX 1,2,3,4,5,6,7"_ba << QList<int>() << QString();
    QTest::newRow("a label named like the data") << "DEFBS DEFM 1,2,3,4,5,6,7"_ba << QList<int>() << QString();
}

void TestSourceFile::readsLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<int>, codes);
    QFETCH(QString, skipped);

    // The guard line keeps the file readable when the tested line is no character, because a file
    // without any character line is refused (see refusedInput); the tested line stays character 0
    // when it counts.
    const AssemblerSource source = readOrFail<AssemblerSource>(line + '\n' + kGuardLine);
    // Two characters when the tested line counts, otherwise only the guard line's.
    QCOMPARE(source.characterCount(), codes.isEmpty() ? 1 : 2);
    if (!codes.isEmpty()) {
        const Glyph::RowCodes rows = source.character(0).rowCodes();
        QCOMPARE(QList<int>(rows.begin(), rows.end()), codes);
    }
    QStringList messages;
    for (const auto &line : source.skippedLines())
        messages.append(line.message());
    QCOMPARE(messages, skipped.isEmpty() ? QStringList() : QStringList{u"Zeile 1: "_s + skipped});
}

void TestSourceFile::fixtureReport()
{
    // The fixture's characters and reports are pinned here in full, so a change to the reader
    // shows as a changed value or message rather than a silent shift.
    const AssemblerSource source = readOrFail<AssemblerSource>(fixtureBytes(u"firmware.asm"_s));
    QCOMPARE(source.characterCount(), 7);
    // The first code comes from the fixture's own lines, not from the default of 32 that
    // unnumbered files get.
    QCOMPARE(source.characters().firstCode, 33);
    const QList<QList<int>> expected{
        {0xFF, 0xFB, 0xFB, 0xFB, 0xFB, 0xFF, 0xFB}, {0xF5, 0xF5, 0xF5, 0xFF, 0xFF, 0xFF, 0xFF},
        {0xF5, 0xF5, 0xE0, 0xF5, 0xE0, 0xF5, 0xF5}, {0xFB, 0xF0, 0xEB, 0xF1, 0xFA, 0xE1, 0xFB},
        {0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFF, 0xFB}, {0xFB, 0xF7, 0xEF, 0xEF, 0xEF, 0xF7, 0xFB},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Glyph::RowCodes rows = source.character(i).rowCodes();
        QCOMPARE(QList<int>(rows.begin(), rows.end()), expected[i]);
    }
    QStringList messages;
    for (const auto &line : source.skippedLines())
        messages.append(line.message());
    QCOMPARE(messages, (QStringList{u"Zeile 11: 8 Werte statt 7"_s, u"Zeile 12: Ausdruck statt Zahl"_s,
                                    u"Zeile 13: Zeichenkette statt Zahl"_s, u"Zeile 14: Wert 300 größer als 255"_s,
                                    u"Zeile 15: Zeichenkette statt Zahl"_s}));
}

void TestSourceFile::readsEveryLineEnding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("notes");

    // The three lines number themselves 32, 33 and 34, so every row must read a first code of 32
    // whatever ends its lines.
    const QByteArray space = "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;32";
    const QByteArray bang = "DEFB 0FBH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH;33";
    const QByteArray quote = "DEFB 0F5H,0F5H,0F5H,0FFH,0FFH,0FFH,0FFH;34";
    const QString mark = u"Die Datei beginnt mit einer Byte-Order-Mark (UTF-8); sie bleibt beim Speichern erhalten."_s;
    QTest::newRow("a UTF-8 byte-order mark before the first character")
        << "\xEF\xBB\xBF" + space + '\n' + bang + '\n' << QStringList{mark};
    QTest::newRow("a byte-order mark and CR LF") << "\xEF\xBB\xBF" + space + "\r\n" + bang + "\r\n" << QStringList{mark};
    // Every lone CR ends a line, here three of them, and the note counts them.
    QTest::newRow("CR alone ends every line")
        << "; Kopf\r" + space + '\r' + bang + '\r' + quote
        << QStringList{u"3 Zeilen enden mit einem einzelnen CR (ohne LF); jedes gilt als Zeilenende und bleibt beim "
                       "Speichern, wie es ist."_s};
    QTest::newRow("a stray CR in an LF file")
        << space + "\n; Kommentar\r" + bang + '\n' + quote + '\n'
        << QStringList{u"1 Zeile endet mit einem einzelnen CR (ohne LF); es gilt als Zeilenende und bleibt beim "
                       "Speichern, wie es ist."_s};
    // CR LF is taken as an ordinary line end and gives no note.
    QTest::newRow("CR LF is nothing to mention") << space + "\r\n" + bang + "\r\n" << QStringList();
}

// No character is lost or shifted by the form of the file: every one is
// read, the report says what was found, and the bytes write back as read.
void TestSourceFile::readsEveryLineEnding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, notes);

    // The plain copy is the same text without the mark and with LF alone, the reference every
    // other form must read like.
    QByteArray plain = bytes;
    if (plain.startsWith("\xEF\xBB\xBF"))
        plain.remove(0, 3);
    // CR LF is replaced before lone CR; the other order would turn each CR LF into two line ends
    // and add blank lines.
    plain.replace("\r\n", "\n").replace('\r', '\n');
    const AssemblerSource source = readOrFail<AssemblerSource>(bytes);
    QCOMPARE(source.characters(), readOrFail<AssemblerSource>(plain).characters());
    QCOMPARE(source.characters().firstCode, 32);
    QCOMPARE(source.readingNotes(), notes);
    // Writing an unchanged source gives back every byte, the mark and each line ending included.
    QCOMPARE(source.write(), bytes);
}

void TestSourceFile::unchangedWritesBack_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The fixture mixes labels, tabs, CR LF, Latin-1 text and a last line without newline; each
    // must survive reading and writing unchanged.
    QTest::newRow("firmware fixture: labels, tabs, CRLF, Latin-1, no final newline") << fixtureBytes(u"firmware.asm"_s);
    QTest::newRow("CRLF everywhere") << "; Kopf\r\n\tDEFB 1,2,3,4,5,6,7\r\n\tDEFB 1,2,3,4,5,6,7\r\n"_ba;
    QTest::newRow("a single line without newline") << "DEFB 0FFH,0F7H,0FFH,0FFH,0FFH,0FFH,0FFH;0"_ba;
    QTest::newRow("a last line ending in a lone CR") << "\tDEFB 1,2,3,4,5,6,7\r"_ba;
    QTest::newRow("blank lines at the end") << "\tDEFB 1,2,3,4,5,6,7\n\n\n"_ba;
    // Bytes that are not valid UTF-8 sit beside valid ones; writing back must not convert either.
    QTest::newRow("UTF-8 and Latin-1 side by side") << "; Größe\n; Gr\xf6\xdf" "e\n\tDB 1,2,3,4,5,6,7 ; \xe4\n"_ba;
    QTest::newRow("trailing blanks and odd spacing") << "  DEFB\t1 ,2,3 , 4,5,6,7   \t\n"_ba;
    QTest::newRow("a byte-order mark, CR alone, CR LF and LF mixed")
        << "\xEF\xBB\xBF; Kopf\r\tDB 1,2,3,4,5,6,7\r\n\tDB 1,2,3,4,5,6,7\r\r\n\tDB 1,2,3,4,5,6,7\n"_ba;
}

void TestSourceFile::unchangedWritesBack()
{
    QFETCH(QByteArray, bytes);

    AssemblerSource source = readOrFail<AssemblerSource>(bytes);
    // An unchanged source writes exactly the bytes it was read from.
    QCOMPARE(source.write(), bytes);
    // Changed and changed back is unchanged as well.
    const Glyph first = source.character(0);
    source.setCharacter(0, first.inverted());
    // The inverted glyph must reach the written bytes, otherwise the equality after the change
    // back would prove nothing.
    QVERIFY(source.write() != bytes);
    source.setCharacter(0, first);
    QCOMPARE(source.write(), bytes);
}

void TestSourceFile::changedValueKeepsItsForm_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    // Each row changes only the first of seven values in a labelled line with a tab and a comment;
    // the other six and the comment must come back as they were.
    const auto add = [](const char *name, const QByteArray &operand, int value, const QByteArray &written) {
        const QByteArray rest = ",0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\t; Kommentar";
        QTest::newRow(name) << "L:\tDEFB " + operand + rest << 1 << value << "L:\tDEFB " + written + rest;
    };
    add("hex H, upper case", "0FFH", 0xE7, "0E7H");
    add("hex h, lower case", "0ffh", 0xE7, "0e7h");
    add("hex digits lower, H upper", "0ffH", 0xE7, "0e7H");
    // A hex value with H that begins with a letter gets a leading 0, so 0xE7 becomes 0E7H even
    // from 07H.
    add("hex H gets its leading 0 before a letter", "07H", 0xE7, "0E7H");
    // The old value's digit count is kept, padded with zeros: 0x07 written where 0FFH stood
    // becomes 007H.
    add("hex H keeps three digits", "0FFH", 0x07, "007H");
    // A one-digit value grows to as many digits as needed; 0x1F starts with a digit, so no leading
    // 0 is added.
    add("hex H, one digit grows as needed", "7H", 0x1F, "1FH");
    add("hex without a letter takes the H's case", "07h", 0xE7, "0e7h");
    add("dollar, upper case", "$FF", 0xE7, "$E7");
    add("dollar, lower case", "$ff", 0xE7, "$e7");
    add("0x, lower case", "0xff", 0xE7, "0xe7");
    add("0X, upper case", "0XFF", 0xE7, "0XE7");
    add("decimal", "255", 0xE7, "231");
    add("decimal gets no leading zero", "255", 7, "7");
    // Decimal keeps its zero padding only where the old value had it: 007 gives 031 for 31, while
    // plain 255 gives 7 for 7.
    add("decimal padded with zeros stays padded", "007", 31, "031");
    // Binary keeps its digit count, here eight, so 0x07 becomes %00000111.
    add("binary with percent keeps eight digits", "%11111111", 0x07, "%00000111");
    add("binary with 0b", "0b11111111", 0xE7, "0b11100111");
    add("binary with 0B", "0B00011111", 0xE7, "0B11100111");

    // $07 has no letter to copy a case from, so the case of the line's other values decides: $0f
    // is lower case, and 0xEA is written $ea.
    QTest::newRow("a value without letters takes the case of its line")
        << "\tdb $07,$0f,$07,$07,$07,$07,$07"_ba << 1 << 0xEA << "\tdb $ea,$0f,$07,$07,$07,$07,$07"_ba;
    // Only values of the same kind decide the case: $0F is upper case, so 0xEA is written $EA
    // although 0xef, an earlier value, is lower case.
    QTest::newRow("a $ value takes the case of the $ values, not of an earlier 0x")
        << "\tdb $07,0xef,$0F,$07,$07,$07,$07"_ba << 1 << 0xEA << "\tdb $EA,0xef,$0F,$07,$07,$07,$07"_ba;
    // When no value of the same kind has a letter, capitals are written.
    QTest::newRow("a $ value without letters of its kind: capitals")
        << "\tdb $07,0xef,$07,$07,$07,$07,$07"_ba << 1 << 0xEA << "\tdb $EA,0xef,$07,$07,$07,$07,$07"_ba;
    // Row 4 is the 0xFF value; only it turns into 0xEF, and every other form on the line stays as
    // read.
    QTest::newRow("only the changed value is written anew")
        << "\tDB 255,0FFH,$FF,0xFF,%11111111,0b11111111,0FFH"_ba << 4 << 0xEF
        << "\tDB 255,0FFH,$FF,0xEF,%11111111,0b11111111,0FFH"_ba;
    // The seventh value ends right at a semicolon; it is replaced without touching the comment.
    QTest::newRow("the last value before a comment without a blank")
        << "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_ba << 7 << 0xE0 << "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0E0H;0"_ba;
}

void TestSourceFile::changedValueKeepsItsForm()
{
    QFETCH(QByteArray, line);
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);

    // The guard line must come back unchanged below the edited line.
    AssemblerSource source = readOrFail<AssemblerSource>(line + '\n' + kGuardLine);
    // Replaces one row code of character 0 and hands the whole glyph back to the source.
    source.setCharacter(0, withRowCode(source.character(0), row, quint8(value)));
    QCOMPARE(source.write(), expected + '\n' + kGuardLine);
}

void TestSourceFile::editedFixture()
{
    AssemblerSource source = readOrFail<AssemblerSource>(fixtureBytes(u"firmware.asm"_s));
    // The glyphs are taken before any edit, so each new glyph derives from the character as read;
    // character 2 stays unchanged.
    const CharacterSet before = source.characters();
    source.setCharacter(0, before.glyphs[0].shiftedRight());
    source.setCharacter(1, before.glyphs[1].inverted());
    source.setCharacter(3, before.glyphs[3].mirroredLeftRight());
    source.setCharacter(4, before.glyphs[4].mirroredTopBottom());
    source.setCharacter(5, before.glyphs[5].shiftedUp());
    source.setCharacter(6, kCorner);
    const QByteArray written = source.write();
    // The written bytes are compared with a stored golden file, and reading them again must give
    // the characters the source holds.
    COMPARE_GOLDEN(written, u"firmware_edited.asm"_s);
    QCOMPARE(readOrFail<AssemblerSource>(written).characters(), source.characters());
}

void TestSourceFile::insertAndRemove_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("steps");  // "+i": insert kCorner at i, "-i": remove i
    QTest::addColumn<QByteArray>("after");

    // kCorner lights lamp (1, 1) only; its first row is written 0EFH or 239, that is 255 less 16,
    // and the other rows 0FFH.
    QTest::newRow("insert after a labelled line lines up under its directive")
        << "CHARS:\tDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH ; Rand\n\tDEFB 1,2,3,4,5,6,7\n"_ba << QStringList{u"+1"_s}
        << "CHARS:\tDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH ; Rand\n"
           "      \tDEFB 0EFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\n\tDEFB 1,2,3,4,5,6,7\n"_ba;
    // The neighbours count 65 and 66; the line inserted at 1 gets ;66 like the code now there, and
    // the line after it keeps its own ;66.
    QTest::newRow("where the neighbours count the codes, the inserted line does too")
        << "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;65\nDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;66\n"_ba
        << QStringList{u"+1"_s}
        << "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;65\nDEFB 0EFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;66\n"
           "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;66\n"_ba;
    // The inserted line takes the count and the tab before the comment, but not the character the
    // neighbours add after their number.
    QTest::newRow("the count in its neighbour's spacing, without the neighbour's sign")
        << "\tDB $F1,$EE,$EC,$EA,$E6,$EE,$F1\t; 48 0\n\tDB $FB,$F3,$FB,$FB,$FB,$FB,$F1\t; 49 1\n"_ba
        << QStringList{u"+0"_s}
        << "\tDB $EF,$FF,$FF,$FF,$FF,$FF,$FF\t; 48\n\tDB $F1,$EE,$EC,$EA,$E6,$EE,$F1\t; 48 0\n"
           "\tDB $FB,$F3,$FB,$FB,$FB,$FB,$F1\t; 49 1\n"_ba;
    QTest::newRow("an inserted line removed again takes its count with it")
        << "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;65\nDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;66\n"_ba
        << QStringList{u"+1"_s, u"-1"_s}
        << "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;65\nDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;66\n"_ba;
    // Counts of 0 do not count on, so the inserted line gets no comment at all.
    QTest::newRow("a comment that is no code stays with its line")
        << "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0\nDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0\n"_ba
        << QStringList{u"+1"_s}
        << "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0\nDEFB 0EFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\n"
           "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0\n"_ba;
    QTest::newRow("insert at the front takes the first line's form")
        << "; Kopf\n\tdb $ff, $ff, $ff, $ff, $ff, $ff, $ff\n"_ba << QStringList{u"+0"_s}
        << "; Kopf\n\tdb $ef, $ff, $ff, $ff, $ff, $ff, $ff\n\tdb $ff, $ff, $ff, $ff, $ff, $ff, $ff\n"_ba;
    QTest::newRow("insert keeps CRLF and decimal")
        << "\tDEFB 255,255,255,255,255,255,255\r\n"_ba << QStringList{u"+1"_s}
        << "\tDEFB 255,255,255,255,255,255,255\r\n\tDEFB 239,255,255,255,255,255,255\r\n"_ba;
    // A file that ended without a newline still ends without one after the insert.
    QTest::newRow("insert after a last line without newline: still none at the end")
        << "; x\n\tDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH"_ba << QStringList{u"+1"_s}
        << "; x\n\tDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\n\tDEFB 0EFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH"_ba;
    QTest::newRow("remove a line in the middle")
        << "\tDB 1,1,1,1,1,1,1\n\tDB 2,2,2,2,2,2,2\n\tDB 3,3,3,3,3,3,3\n"_ba << QStringList{u"-1"_s}
        << "\tDB 1,1,1,1,1,1,1\n\tDB 3,3,3,3,3,3,3\n"_ba;
    // The comment of a removed line stays on a line of its own, keeping its indentation.
    QTest::newRow("remove a line with a comment: the comment stays")
        << "\tDB 1,1,1,1,1,1,1\n\tDB 2,2,2,2,2,2,2 ; zwei\n\tDB 3,3,3,3,3,3,3\n"_ba << QStringList{u"-1"_s}
        << "\tDB 1,1,1,1,1,1,1\n\t; zwei\n\tDB 3,3,3,3,3,3,3\n"_ba;
    // The label of a removed line stays on its own line and so labels the next line.
    QTest::newRow("remove a labelled line: the label stays and labels the next")
        << "FONT:\tDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\n\tDB 3,3,3,3,3,3,3\n"_ba << QStringList{u"-0"_s}
        << "FONT:\n\tDB 3,3,3,3,3,3,3\n"_ba;
    QTest::newRow("remove a line with label and comment: both stay")
        << "FONT:\tDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\t; 32 space\r\n\tDB 3,3,3,3,3,3,3\r\n"_ba
        << QStringList{u"-0"_s} << "FONT:\t; 32 space\r\n\tDB 3,3,3,3,3,3,3\r\n"_ba;
    QTest::newRow("a bare label without colon stays")
        << "QUOTE   DB $F5,$F5,$E0,$F5,$E0,$F5,$F5\n\tDB 3,3,3,3,3,3,3\n"_ba << QStringList{u"-0"_s}
        << "QUOTE\n\tDB 3,3,3,3,3,3,3\n"_ba;
    QTest::newRow("remove a last line without newline: still none at the end")
        << "\tDB 1,1,1,1,1,1,1\n\tDB 2,2,2,2,2,2,2"_ba << QStringList{u"-1"_s} << "\tDB 1,1,1,1,1,1,1"_ba;
    // With every character line gone, an insert falls back to the code line's form: DEFB, hex with
    // H, no indent; here the count is dropped.
    QTest::newRow("with no character line left, the code line's form")
        << "\tDB 1,1,1,1,1,1,1\n; Ende\n"_ba << QStringList{u"-0"_s, u"+0"_s}
        << "; Ende\nDEFB 0EFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\n"_ba;
    // The DEFW line is no character and stays; the insert at 1 follows the remaining DB line in
    // decimal.
    QTest::newRow("other lines stay between the characters")
        << "\tDB 1,1,1,1,1,1,1\n\tDEFW 0\n\tDB 2,2,2,2,2,2,2\n"_ba << QStringList{u"-0"_s, u"+1"_s}
        << "\tDEFW 0\n\tDB 2,2,2,2,2,2,2\n\tDB 239,255,255,255,255,255,255\n"_ba;
}

// Each step is applied to the source and to a plain list of glyphs; written bytes, the source's
// own characters and a fresh read of the expected bytes must all agree.
void TestSourceFile::insertAndRemove()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, after);

    AssemblerSource source = readOrFail<AssemblerSource>(before);
    CharacterSet expected = source.characters();
    for (const QString &step : steps) {
        // The index follows the sign, so "+1" inserts kCorner at 1 and "-0" removes character 0.
        const qsizetype index = step.sliced(1).toInt();
        if (step.startsWith(u'+')) {
            source.insertCharacter(index, kCorner);
            expected.glyphs.insert(index, kCorner);
        } else {
            source.removeCharacter(index);
            expected.glyphs.removeAt(index);
        }
    }
    QCOMPARE(source.write(), after);
    QCOMPARE(source.characters().glyphs, expected.glyphs);
    QCOMPARE(readOrFail<AssemblerSource>(after).characters().glyphs, expected.glyphs);
}

// A file of thousands of DEFB lines that are no character: the first of
// them are named, the rest counted, and each one is there when asked, its
// reason made from its own line whatever ends it.
void TestSourceFile::reportNamesTheFirstSkippedLines()
{
    // The report names at most 1000 skipped lines; 1005 are made so that 5 remain to be counted.
    constexpr qsizetype kNamed = 1000;
    const qsizetype skipped = kNamed + 5;
    QByteArray bytes;
    for (qsizetype i = 0; i < skipped - 2; ++i)
        bytes += "\tDEFB 1,2,3\n";
    bytes += "\tDEFB 1\r\tDEFB 1,2\r\n";
    // The guard line gives the file a character, so it is read and not refused.
    const AssemblerSource source = readOrFail<AssemblerSource>(bytes + kGuardLine);
    const QStringList named = source.skippedMessages(kNamed);
    // 1000 named messages and one closing line that counts the rest.
    QCOMPARE(named.size(), kNamed + 1);
    QCOMPARE(named.at(kNamed - 1), u"Zeile 1000: 3 Werte statt 7"_s);
    QCOMPARE(named.constLast(), u"und 5 weitere."_s);
    QVERIFY(source.readSummary(source.characters()).contains(u"1005 DEFB- und DB-Zeilen sind keine Zeichen"_s));
    QCOMPARE(source.skippedCount(), skipped);
    QCOMPARE(source.skippedLine(skipped - 2).message(), u"Zeile 1004: 1 Wert statt 7"_s);
    QCOMPARE(source.skippedLine(skipped - 1).message(), u"Zeile 1005: 2 Werte statt 7"_s);
    QCOMPARE(source.skippedLines().size(), skipped);
    QCOMPARE(source.skippedLines().constLast().message(), u"Zeile 1005: 2 Werte statt 7"_s);
}

void TestSourceFile::newSet()
{
    CharacterSet set;
    // Code 65 for the first of three glyphs, one of them the empty default glyph.
    set.firstCode = 'A';
    set.glyphs = {glyphFromArt({".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}), Glyph(), kCorner};
    // A set made from scratch gives a source with no file behind it and no skipped lines.
    AssemblerSource source = AssemblerSource::fromCharacterSet(set);
    QCOMPARE(source.characters(), set);
    QVERIFY(source.skippedLines().isEmpty());
    const QByteArray written = source.write();
    // The form of a new file is pinned by a golden file, and reading it back must give the same
    // set.
    COMPARE_GOLDEN(written, u"new_set.asm"_s);
    QCOMPARE(readOrFail<AssemblerSource>(written).characters(), set);
}

// The code line the windows show, copy and paste is the line a new set file
// holds, and every row code in it is written as a file's numbers are.
void TestSourceFile::codeLineIsTheFileForm()
{
    // All 256 possible row codes are written by the code line exactly as a file in kCodeLineForm
    // writes them.
    for (int code = 0; code <= 0xFF; ++code)
        QCOMPARE(CodeLine::rowCodeText(code).toLatin1(), SourceFile::formatNumber(code, kCodeLineForm));
    const Glyph glyph = glyphFromArt({"#...#", ".#.#.", "..#..", ".#.#.", "#...#"});
    // The shown text is the body followed by ";0".
    QCOMPARE(CodeLine::text(glyph), QString::fromLatin1(CodeLine::body(glyph) + ";0"));
    // The body alone is a character line to the file scanner, holding the same glyph.
    const LineScan scan = SourceFile::scanLine(CodeLine::body(glyph));
    QVERIFY(scan.character);
    QCOMPARE(scan.character->glyph, glyph);
    // Parsing the shown text gives row codes that rebuild the glyph exactly.
    const auto codes = CodeLine::parse(CodeLine::text(glyph));
    QVERIFY(codes);
    QCOMPARE(CodeLine::glyphOf(*codes), glyph);
    // The set window copies the line with the character's code, and pastes it back.
    QCOMPARE(CodeLine::lineOfCode(glyph, 65), CodeLine::body(glyph) + ";65");
    const auto copied = CodeLine::parse(QString::fromLatin1(CodeLine::lineOfCode(glyph, 65)));
    QVERIFY(copied);
    QCOMPARE(CodeLine::glyphOf(*copied), glyph);
}

void TestSourceFile::firstCodeFromComments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("firstCode");

    const QByteArray line = "DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH";
    // Comments counting up by one from the first line give the first code.
    QTest::newRow("the program's own numbering") << line + ";65\n" + line + ";66\n" << 65;
    QTest::newRow("number and character") << line + "; 48 0\n" + line + "; 49 1\n" << 48;
    QTest::newRow("a single line") << line + ";7\n" << 7;
    // When the comment numbers do not count up, or are above a byte or follow words, the first
    // code stays at 32, as in the rows below.
    QTest::newRow("numbers that do not count on") << line + ";0\n" + line + ";0\n" << 32;
    QTest::newRow("no comments") << line + '\n' + line + '\n' << 32;
    QTest::newRow("beyond a byte") << line + ";300\n" + line + ";301\n" << 32;
    QTest::newRow("words before the number") << line + "; Zeichen 65\n" + line + "; Zeichen 66\n" << 32;
}

void TestSourceFile::firstCodeFromComments()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, firstCode);

    QCOMPARE(readOrFail<AssemblerSource>(bytes).characters().firstCode, firstCode);
}

void TestSourceFile::refusedInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QString noCharacter = u"„Eingabe“ enthält keine Zeichenzeile (DEFB oder DB mit sieben Werten)."_s;
    // The length 21 keeps the NUL after the 20 text bytes; built from the literal alone the array
    // would stop before it.
    QTest::newRow("a NUL byte") << QByteArray("\tDEFB 1,2,3,4,5,6,7\n\0", 21)
                                << u"„Eingabe“ ist keine Textdatei (enthält Nullbytes)."_s;
    QTest::newRow("nothing") << QByteArray() << noCharacter;
    // DEFB 1,2 has two values, so none of these lines is a character.
    QTest::newRow("only other lines") << "; Kopf\n\tDEFB 1,2\n\tLD A,B\n"_ba << noCharacter;
}

void TestSourceFile::refusedInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const auto result = AssemblerSource::read(bytes);
    // A refused input gives no source and a message naming it as the input, not a path.
    QVERIFY(!result.source);
    QCOMPARE(result.error, error);
}

void TestSourceFile::refusedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");  // %1: the path

    QTest::newRow("a folder") << u"ordner"_s << u"„%1“ ist ein Ordner."_s;
    QTest::newRow("no such file") << u"fehlt.asm"_s << u"„%1“ kann nicht gelesen werden: Die Datei gibt es nicht."_s;
    QTest::newRow("larger than 16 MiB") << u"gross.asm"_s << u"„%1“ ist größer als 16 MiB."_s;
    QTest::newRow("binary") << u"binaer.bin"_s << u"„%1“ ist keine Textdatei (enthält Nullbytes)."_s;
    QTest::newRow("text without characters") << u"text.txt"_s
                                             << u"„%1“ enthält keine Zeichenzeile und keine Tabelle mit Bytewerten."_s;
    QTest::newRow("a device") << u"/dev/null"_s << u"„%1“ ist keine gewöhnliche Datei."_s;
}

void TestSourceFile::refusedFile()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    // /dev/null is already absolute, so absoluteFilePath returns it unchanged, and the row names
    // the device itself.
    const QString path = QDir(m_folder.path()).absoluteFilePath(name);
    QDir(m_folder.path()).mkpath(u"ordner"_s);
    // The length 20 keeps the NUL and the 1 after 18 text bytes.
    QVERIFY(writeFileBytes(m_folder.filePath(u"binaer.bin"_s), QByteArray("\tDB 1,2,3,4,5,6,7\n\0\1", 20)));
    QVERIFY(writeFileBytes(m_folder.filePath(u"text.txt"_s), "Nur Text.\n"_ba));
    QFile large(m_folder.filePath(u"gross.asm"_s));
    // Sparse: it costs no disk, and a reader that read before measuring
    // would still be slow to notice.
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(FileAccess::kMaxFileSize + 1));
    large.close();

    // Only "fehlt.asm" is never made, so that row reads a path that does not exist.
    const auto result = SourceReading::readFile(path);
    QVERIFY(!result.source);
    QCOMPARE(result.error, error.arg(path));
}

void TestSourceFile::readsEveryByte_data()
{
    QTest::addColumn<qsizetype>("size");

    // 2 MiB; the sizes sit below, across and at the end of such pages, and at the size limit.
    constexpr qsizetype kLargePage = 2 * 1024 * 1024;
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("one byte") << qsizetype(1);
    QTest::newRow("one byte short of a large page") << kLargePage - 1;
    // Three large pages and 4099 bytes, so the end falls inside a fourth page and not on a 4 KiB
    // boundary either.
    QTest::newRow("over large pages, ending inside one") << 3 * kLargePage + 4099;
    QTest::newRow("the size limit") << qsizetype(FileAccess::kMaxFileSize);
}

// Whatever the size, up to the limit, the bytes read are the file's: none
// left out, none added, each in its place.
void TestSourceFile::readsEveryByte()
{
    QFETCH(qsizetype, size);

    QByteArray bytes(size, Qt::Uninitialized);
    // Multiplying by 131 and keeping the low byte gives every byte value in turn; for example byte
    // 2 holds 262 & 0xFF, which is 6.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131) & 0xFF);
    // Each 4 KiB page begins with its number, so a page read into the wrong
    // place shows.
    constexpr qsizetype kPage = 4096;
    // A page is stamped only when its four bytes fit, so an empty or one-byte file gets no stamp
    // and stays in the plain pattern.
    for (qsizetype page = 0; page * kPage + qsizetype(sizeof(qint32)) <= size; ++page) {
        const qint32 number = qint32(page);
        std::memcpy(bytes.data() + page * kPage, &number, sizeof number);
    }
    const QString path = m_folder.filePath(u"alle.bin"_s);
    QVERIFY(writeFileBytes(path, bytes));

    QString error;
    const std::optional<QByteArray> read = FileAccess::readBytes(path, &error);
    QVERIFY2(read, qPrintable(error));
    // The size is checked first so a short or long read fails clearly before the full comparison.
    QCOMPARE(read->size(), size);
    QVERIFY(*read == bytes);
}

void TestSourceFile::saveKeepsPermissions_data()
{
    QTest::addColumn<int>("permissions");

    using P = QFileDevice;
    QTest::newRow("owner only") << int(P::ReadOwner | P::WriteOwner);
    QTest::newRow("group may read") << int(P::ReadOwner | P::WriteOwner | P::ReadGroup);
    QTest::newRow("executable for all")
        << int(P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther);
    // Root may write it, and must not give the owner the write bit on the way.
    QTest::newRow("the group may write, the owner may not") << int(P::ReadOwner | P::ReadGroup | P::WriteGroup);
}

void TestSourceFile::saveKeepsPermissions()
{
    QFETCH(int, permissions);

    const QString path = m_folder.filePath(u"rechte.asm"_s);
    // An earlier row may have left the file without the owner's write bit, so it is removed rather
    // than written over.
    QFile::remove(path);
    QVERIFY(writeFileBytes(path, "alt\n"_ba));
    const auto wanted = QFileDevice::Permissions::fromInt(permissions);
    QVERIFY(QFile::setPermissions(path, wanted));
    QString error;
    QVERIFY2(FileAccess::writeFile(path, "neu\n"_ba, &error), qPrintable(error));
    QCOMPARE(fileBytes(path), "neu\n"_ba);
    // Qt adds the "user" flags that mirror the owner's; compare what the file holds.
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    // Only the nine read, write and execute bits are compared, because Qt adds user flags
    // mirroring the owner's.
    QCOMPARE(QFile::permissions(path) & all, wanted);
}

void TestSourceFile::readOnlyFileIsRefused_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("0444") << 0444;
    QTest::newRow("0400") << 0400;
    QTest::newRow("0555") << 0555;
}

// A read-only file is neither replaced nor made writable, by root neither.
void TestSourceFile::readOnlyFileIsRefused()
{
    QFETCH(int, mode);

    const QString path = m_folder.filePath(u"nur-lesen.asm"_s);
    // The file left by the previous row is read-only; the owner gets write access back before it
    // is removed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(path);
    QVERIFY(writeFileBytes(path, "alt\n"_ba));
    const QByteArray native = QFile::encodeName(path);
    // The mode is set with chmod itself so the exact bits, execute included, are what the file
    // has.
    QVERIFY(::chmod(native.constData(), mode_t(mode)) == 0);
    QString error;
    QVERIFY(!FileAccess::writeFile(path, "neu\n"_ba, &error));
    QCOMPARE(error, u"„%1“ kann nicht gespeichert werden: Die Datei ist schreibgeschützt."_s.arg(path));
    QCOMPARE(fileBytes(path), "alt\n"_ba);
    // The failed save must neither change the content nor add a write bit to the mode.
    QCOMPARE(modeOf(path), mode);
}

void TestSourceFile::failedSaveKeepsTheOldFile()
{
    const QString path = m_folder.filePath(u"voll.asm"_s);
    const QByteArray old = fixtureBytes(u"firmware.asm"_s);
    QVERIFY(writeFileBytes(path, old));
    const QByteArray larger(64 * 1024, 'x');
    QString error;
    bool saved = true;
    {
        // The limit exists only inside the braces, so the checks after it run without it.
        const FileSizeLimit limit(4096);
        saved = FileAccess::writeFile(path, larger, &error);
    }
    QVERIFY(!saved);
    QVERIFY2(error.startsWith(u"„%1“ kann nicht gespeichert werden: "_s.arg(path)), qPrintable(error));
    QCOMPARE(fileBytes(path), old);
    // No temporary or hidden file beside the target is left behind by the failed save.
    QCOMPARE(QDir(m_folder.path()).entryList({u"voll.asm*"_s}, QDir::Files | QDir::Hidden), QStringList{u"voll.asm"_s});
}

void TestSourceFile::saveThroughLink_data()
{
    QTest::addColumn<QStringList>("links");  // each leads to the next, the last to the file
    QTest::addColumn<bool>("fileThere");

    QTest::newRow("a symbolic link") << QStringList{u"verweis.asm"_s} << true;
    QTest::newRow("a link to a link") << QStringList{u"verweis.asm"_s, u"unter/zwischen.asm"_s} << true;
    QTest::newRow("a link to a file not made yet") << QStringList{u"verweis.asm"_s} << false;
}

// A save through a symbolic link writes the file it leads to; the link stays.
void TestSourceFile::saveThroughLink()
{
    QFETCH(QStringList, links);
    QFETCH(bool, fileThere);

    // A folder of its own, so the listing below holds only the links and the file of this row.
    const QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(u"unter"_s));
    const QString file = folder.filePath(u"unter/zeichen.asm"_s);
    if (fileThere)
        QVERIFY(writeFileBytes(file, "alt\n"_ba));
    QString next = file;
    // Links are made from the last back to the first: the last points at the file and each earlier
    // one at the next; with two links, zwischen leads to the file and verweis to zwischen, and
    // next ends as verweis, the path saved to.
    for (auto link = links.crbegin(); link != links.crend(); ++link) {
        QVERIFY(QFile::link(next, folder.filePath(*link)));
        next = folder.filePath(*link);
    }
    QString error;
    QVERIFY2(FileAccess::writeFile(next, "neu\n"_ba, &error), qPrintable(error));
    // The file the links lead to holds the new bytes, and is made there when it did not exist
    // before.
    QCOMPARE(fileBytes(file), "neu\n"_ba);
    for (const QString &link : links)
        QVERIFY(QFileInfo(folder.filePath(link)).isSymLink());
    QStringList entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
        + QDir(folder.filePath(u"unter"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    entries.sort();
    // The entries are listed per folder, so the "unter/" part is stripped from the link names
    // before comparing.
    QStringList expected = links.replaceInStrings(u"unter/"_s, QString()) << u"unter"_s << u"zeichen.asm"_s;
    expected.sort();
    QCOMPARE(entries, expected);
}

void TestSourceFile::newFileTakesTheUmask_data()
{
    QTest::addColumn<int>("umask");

    QTest::newRow("022") << 022;
    QTest::newRow("027") << 027;
    QTest::newRow("077") << 077;
}

// A new file gets what the umask leaves of 0666, as from any program.
void TestSourceFile::newFileTakesTheUmask()
{
    QFETCH(int, umask);

    // The name holds the umask as three octal digits, such as neu-022.asm, so each row makes a new
    // file in the shared folder.
    const QString path = m_folder.filePath(u"neu-%1.asm"_s.arg(umask, 3, 8, QChar(u'0')));
    // The umask is set for the whole process and restored right after the write, before a failing
    // check could leave the slot with it still set.
    const mode_t before = ::umask(mode_t(umask));
    QString error;
    const bool saved = FileAccess::writeFile(path, "neu\n"_ba, &error);
    ::umask(before);
    QVERIFY2(saved, qPrintable(error));
    // 0666 less the umask bits: 022 gives 0644, 027 gives 0640 and 077 gives 0600.
    QCOMPARE(modeOf(path), 0666 & ~umask);
}

void TestSourceFile::saveRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");  // how the message begins; %1: the path

    QTest::newRow("a folder") << u"ordner"_s << u"„%1“ ist ein Ordner."_s;
    // The reason after this prefix comes from the system, so only the start of the message is
    // compared.
    QTest::newRow("in a missing folder") << u"fehlt/neu.asm"_s << u"„%1“ kann nicht gespeichert werden: "_s;
}

void TestSourceFile::saveRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    // Made on each row; an existing folder is left as it is.
    QDir(m_folder.path()).mkpath(u"ordner"_s);
    const QString path = m_folder.filePath(name);
    QString message;
    QVERIFY(!FileAccess::writeFile(path, "neu\n"_ba, &message));
    QVERIFY2(message.startsWith(error.arg(path)), qPrintable(message));
}

// The tests need no windows, so a console application is enough.
QTEST_GUILESS_MAIN(TestSourceFile)
#include "tst_sourcefile.moc"
