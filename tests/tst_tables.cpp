// SPDX-License-Identifier: MIT
// Tables of byte values in C and assembler sources: finding them, the
// numbers' places and forms, the literals of C; reading them as fonts in
// every layout and editing them in place.
#include "FontFixtures.h"
#include "GlyphArt.h"
#include "Golden.h"
#include "charset/ByteLayoutWords.h"
#include "sourcefile/tables/LayoutGuess.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/TableSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ByteLayout)
Q_DECLARE_METATYPE(CharacterSet)

namespace {

// "name:1,2,3" for each table found, in order.
QStringList summary(const FoundTables &tables)
{
    QStringList result;
    for (qsizetype i = 0; i < tables.count(); ++i) {
        const ByteTable table = tables.table(i);
        QStringList values;
        for (const char value : table.values())
            values.append(QString::number(quint8(value)));
        result.append(table.name() + u':' + values.join(u','));
    }
    return result;
}

QByteArray fontFixture(const char *file) { return fixtureBytes(u"fonts/"_s + QLatin1StringView(file)); }

TableSource readTable(const QByteArray &bytes, const ByteLayout &layout, qsizetype table = 0)
{
    return readOrFail<TableSource>(FoundTables::scan(bytes), table, layout);
}

ByteLayout columnsLayout()
{
    return fixtureLayout(ByteLayout::Orientation::Columns, 0, 7, true);
}

const Glyph kArrow = glyphFromArt({"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "....."});

} // namespace

class TestTables : public QObject
{
    Q_OBJECT

private slots:
    void cLiterals_data();
    void cLiterals();
    void findsTables_data();
    void findsTables();
    void placesAndForms_data();
    void placesAndForms();
    void placesAcrossCheckpoints();
    void shapeOfCArrays_data();
    void shapeOfCArrays();
    void lineNumbers();
    void tablesOfOneName();
    void fixturesAreTheTemplate_data();
    void fixturesAreTheTemplate();
    void readsEveryLayout_data();
    void readsEveryLayout();
    void refusesTableWithoutCharacter();
    void refusesTableWithOddValue_data();
    void refusesTableWithOddValue();
    void leftAlone();
    void editRewritesOnlyChangedNumbers_data();
    void editRewritesOnlyChangedNumbers();
    void lampSwitchChangesOneBit_data();
    void lampSwitchChangesOneBit();
    void rewrittenNumberTakesTheCaseOfItsKind_data();
    void rewrittenNumberTakesTheCaseOfItsKind();
    void insertAndRemove_data();
    void insertAndRemove();
    void whyNoInsertOrRemove_data();
    void whyNoInsertOrRemove();
    void guessesEveryFixture_data();
    void guessesEveryFixture();
    void guessesEveryLayout_data();
    void guessesEveryLayout();
    void guessPicksTheFont();
    void guessFollowsConstraints();
    void guessWithoutAscii();
    void looksInverted_data();
    void looksInverted();
    void words_data();
    void words();
    void wrongWords_data();
    void wrongWords();
};

void TestTables::cLiterals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");      // -1: not a literal
    QTest::addColumn<QByteArray>("again");  // the value 0x5A written in its form

    QTest::newRow("hex, small x, capitals") << "0x1F"_ba << 0x1F << "0x5A"_ba;
    QTest::newRow("hex, capital X, small letters") << "0X1f"_ba << 0x1F << "0X5a"_ba;
    QTest::newRow("hex, four digits") << "0x001F"_ba << 0x1F << "0x005A"_ba;
    QTest::newRow("octal") << "037"_ba << 037 << "0132"_ba;
    QTest::newRow("octal with padding") << "0007"_ba << 7 << "0132"_ba;
    QTest::newRow("octal zero") << "00"_ba << 0 << "0132"_ba;
    QTest::newRow("binary") << "0b101"_ba << 5 << "0b1011010"_ba;
    QTest::newRow("binary, capital B, eight digits") << "0B00000101"_ba << 5 << "0B01011010"_ba;
    QTest::newRow("decimal") << "31"_ba << 31 << "90"_ba;
    QTest::newRow("zero") << "0"_ba << 0 << "90"_ba;
    QTest::newRow("octal with an 8 is no number") << "08"_ba << -1 << QByteArray();
    QTest::newRow("a name") << "x1"_ba << -1 << QByteArray();
    QTest::newRow("assembler hex is no C") << "0FFH"_ba << -1 << QByteArray();
    QTest::newRow("hex without digits") << "0x"_ba << -1 << QByteArray();
}

void TestTables::cLiterals()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QFETCH(QByteArray, again);
    const auto number = SourceFile::parseCNumber(text);
    QCOMPARE(number.has_value(), value >= 0);
    if (!number)
        return;
    QCOMPARE(number->value, value);
    QCOMPARE(SourceFile::formatNumber(number->value, number->form), text);
    QCOMPARE(SourceFile::formatNumber(0x5A, number->form), again);
}

void TestTables::findsTables_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("tables");

    QTest::newRow("flat C array with PROGMEM and comments")
        << "// Kopf { 1, 2 }\n#include <avr/pgmspace.h>\nstatic const unsigned char font[] PROGMEM = {\n"
           "    0x00, 0x00, 0x00, 0x00, 0x00, // space\n    0x00, 0x00, 0x5F, 0x00, 0x00, /* ! */\n};\n"_ba
        << QStringList{u"font:0,0,0,0,0,0,0,95,0,0"_s};
    QTest::newRow("two-dimensional, every literal form, suffixes")
        << "const uint8_t glyphs[2][5] = {\n  {0x1f, 0X1F, 017, 0b11, 31u},\n  {255UL, 0, 1, 2, 3},\n};"_ba
        << QStringList{u"glyphs:31,31,15,3,31,255,0,1,2,3"_s};
    QTest::newRow("any element type, nested in a function")
        << "void f(void) {\n  uint16_t small[] = {1, 2, 3, 4, 5};\n  int x = 3;\n}\n"_ba << QStringList{u"small:1,2,3,4,5"_s};
    QTest::newRow("two arrays in one declaration")
        << "char a[] = {1,2,3,4,5}, b[5] = {6,7,8,9,10};"_ba << QStringList{u"a:1,2,3,4,5"_s, u"b:6,7,8,9,10"_s};
    QTest::newRow("values above a byte are no byte table")
        << "const uint16_t big[] = {1, 2, 300, 4, 5};\nconst uint8_t ok[] = {1,2,3,4,5};"_ba
        << QStringList{u"ok:1,2,3,4,5"_s};
    QTest::newRow("names, casts and negatives are no table")
        << "int a[] = {X, 1, 2, 3, 4};\nint b[] = {(int)1, 2, 3, 4, 5};\nint c[] = {-1, 2, 3, 4, 5};"_ba << QStringList();
    QTest::newRow("too short for a character") << "int a[] = {1, 2, 3, 4};"_ba << QStringList();
    QTest::newRow("a struct is no array") << "struct s x = {1, 2, 3, 4, 5};"_ba << QStringList();
    QTest::newRow("braces in strings, characters and comments")
        << "const char *s = \"= {1,2,3,4,5}\"; char c = '{';\n/* x[] = {1,2,3,4,5} */\nint t[] = {5,4,3,2,1};"_ba
        << QStringList{u"t:5,4,3,2,1"_s};
    QTest::newRow("a preprocessor line is no table")
        << "#define FONT { 1, 2, 3, 4, 5 }\n#define X(a) a[] = {1,2,3,4,5}\nint y[] = {1,2,3,4,5};"_ba
        << QStringList{u"y:1,2,3,4,5"_s};
    QTest::newRow("comparison is no initializer") << "if (a[1] == {1,2,3,4,5}) ;"_ba << QStringList();
    QTest::newRow("assembler: five values per line, label, comments")
        << "; Kopf\nFONT:\tDB 00H,00H,00H,00H,00H ; 32\n\tDB 00h,00h,5Fh,00h,00h ; 33\n\tRET\n"_ba
        << QStringList{u"FONT:0,0,0,0,0,0,0,95,0,0"_s};
    QTest::newRow("assembler: .byte lines of 16 across characters, any case")
        << "font:\n  .BYTE $01,$02,$03,$04,$05,$06,$07,$08\n  .byte $09,$0a\n"_ba
        << QStringList{u"font:1,2,3,4,5,6,7,8,9,10"_s};
    QTest::newRow("assembler: blank and comment lines stay inside the run")
        << "\tdefb 1,2,3\n\n; mitten drin\n\tDEFB 4,5,6\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5,6"_s};
    QTest::newRow("assembler: a label starts a table of its own")
        << "A:\tDB 1,2,3,4,5\nB\tDB 6,7,8,9,10\n"_ba << QStringList{u"A:1,2,3,4,5"_s, u"B:6,7,8,9,10"_s};
    QTest::newRow("assembler: other lines end the run")
        << "\tDB 1,2,3,4,5\n\tLD A,1\n\tDB 6,7,8,9,10\n\tDB \"text\"\n\tDB 1,2,3,4,5\n"_ba
        << QStringList{u"Zeile 1:1,2,3,4,5"_s, u"Zeile 3:6,7,8,9,10"_s, u"Zeile 5:1,2,3,4,5"_s};
    QTest::newRow("assembler: values that are no byte keep their place in the run")
        << "\tDB 6,7,8,9,10\n\tDB 'A',1,2,3,4\n\tDB 300,1,2,3,4,5\n\tDB 1 + 2, \"a,b\", 7 ; c\n"_ba
        << QStringList{u"Zeile 1:6,7,8,9,10,0,1,2,3,4,0,1,2,3,4,5,0,0,7"_s};
    QTest::newRow("assembler: AVR .db with 0x, CRLF")
        << ".db 0x01, 0x02, 0x03\r\n.db 0x04, 0x05\r\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5"_s};
    QTest::newRow("assembler: CR alone ends lines, as old Macintosh files have it")
        << "; Kopf\r\tDB 1,2,3\r\tDB 4,5 ; c\r\tRET\r\tDB 6,7,8,9,10\r"_ba
        << QStringList{u"Zeile 2:1,2,3,4,5"_s, u"Zeile 5:6,7,8,9,10"_s};
    QTest::newRow("assembler: a stray CR among LF lines ends its line")
        << "\tDB 1,2,3\r\tDB 4,5\r\n\tDB 6\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5,6"_s};
    QTest::newRow("C: a long // comment ends at a lone CR")
        << "// "_ba + QByteArray(1000, 'x') + "\rint t[] = {1,2,3,4,5};\r// \r\nint u[] = {6,7,8,9,10};"_ba
        << QStringList{u"t:1,2,3,4,5"_s, u"u:6,7,8,9,10"_s};
    QTest::newRow("assembler: a byte-order mark before the first line's label")
        << "\xEF\xBB\xBF" "font:\tDB 1,2,3,4,5\n"_ba << QStringList{u"font:1,2,3,4,5"_s};
    QTest::newRow("assembler: a UTF-8 label, with and without a colon")
        << "f\xC3\xB6nt:\tDB 1,2,3,4,5\nst\xC3\xBC" "ck DB 6,7,8,9,10\n"_ba
        << QStringList{u"fönt:1,2,3,4,5"_s, u"stück:6,7,8,9,10"_s};
    QTest::newRow("C: a UTF-8 name") << "const unsigned char f\xC3\xB6nt[] = {1,2,3,4,5};"_ba
                                     << QStringList{u"fönt:1,2,3,4,5"_s};
    QTest::newRow("assembler: PIC RETLW and DT lines")
        << "font\n\tretlw 0x01\n\tRETLW 0x02 ; c\n\tretlw 3\n\tdt 4, 5\n\treturn\n"_ba
        << QStringList{u"font:1,2,3,4,5"_s};
    QTest::newRow("assembler: C block comments between the lines, as GNU as reads them")
        << "font:\n/* 32\n *  .....\n */\n\t.byte 1,2,3\n  /* 33 */ \n\t.byte 4,5\n"_ba
        << QStringList{u"font:1,2,3,4,5"_s};
    QTest::newRow("assembler: a semicolon in quotes is no comment")
        << "\tDB 1,2,3,4,5\n\tDB ';', 6, \";\", 7 ; c\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5,0,6,0,7"_s};
    QTest::newRow("nothing: blank lines") << QByteArray(1000, '\n') << QStringList();
}

void TestTables::findsTables()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, tables);
    QCOMPARE(summary(FoundTables::scan(source)), tables);
}

void TestTables::placesAndForms_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QList<QByteArray>>("written");  // each number's text at its place
    QTest::addColumn<QList<QByteArray>>("formatted");  // the value 0xAB in each number's form

    QTest::newRow("C, case of 0x00 from its table")
        << "int t[] = { 0x00, 0x1F, 0x2du, 017, /* x */ 0b1 };"_ba
        << QList<QByteArray>{"0x00", "0x1F", "0x2d", "017", "0b1"}
        << QList<QByteArray>{"0xAB", "0xAB", "0xab", "0253", "0b10101011"};
    QTest::newRow("C, a table whose first letter is small")
        << "int t[] = { 0x00, 0x1f, 0, 1, 2 };"_ba << QList<QByteArray>{"0x00", "0x1f", "0", "1", "2"}
        << QList<QByteArray>{"0xab", "0xab", "171", "171", "171"};
    QTest::newRow("assembler forms")
        << "\tDB 0FFH,$07,%101\n\tdb 0x1f ; c\n\tDB 9, 0ah\n"_ba
        << QList<QByteArray>{"0FFH", "$07", "%101", "0x1f", "9", "0ah"}
        << QList<QByteArray>{"0ABH", "$AB", "%10101011", "0xab", "171", "0abh"};
}

void TestTables::placesAndForms()
{
    QFETCH(QByteArray, source);
    QFETCH(QList<QByteArray>, written);
    QFETCH(QList<QByteArray>, formatted);
    const FoundTables tables = FoundTables::scan(source);
    QCOMPARE(tables.count(), 1);
    const ByteTable table = tables.table(0);
    QCOMPARE(table.size(), written.size());
    const QList<NumberPlace> places = table.places(0, table.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        QCOMPARE(source.sliced(places[i].offset, places[i].length), written[i]);
        QCOMPARE(SourceFile::formatNumber(0xAB, places[i].form), formatted[i]);
        QCOMPARE(table.place(i).offset, places[i].offset);
    }
}

void TestTables::placesAcrossCheckpoints()
{
    // 100 numbers, some with comments and line breaks between them: every
    // place is found from the nearest checkpoint alike.
    QByteArray source = "const uint8_t t[] = {\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < 100; ++i) {
        if (i % 7 == 0)
            source += "  /* " + QByteArray::number(i) + " */\n";
        offsets.append(source.size());
        source += "0x" + QByteArray::number(i, 16).rightJustified(2, '0') + (i % 3 == 0 ? "u, " : ", ");
        if (i % 5 == 4)
            source += "// Zeile\n";
    }
    source += "};\n";
    const ByteTable table = FoundTables::scan(source).table(0);
    QCOMPARE(table.size(), 100);
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(table.place(i).offset, offsets[i]);
        QCOMPARE(table.value(i), quint8(i));
    }
    const QList<NumberPlace> tail = table.places(30, 70);
    QCOMPARE(tail.constLast().offset, offsets.constLast());
}

void TestTables::shapeOfCArrays_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("groupSize");
    QTest::addColumn<QString>("size");  // "-" for no brackets at all
    QTest::addColumn<bool>("preprocessor");

    QTest::newRow("flat") << "int a[10] = {1,2,3,4,5,6,7,8,9,10};"_ba << 1 << 10 << u"10"_s << false;
    QTest::newRow("two-dimensional") << "int a[ 2 ][5] = {{1,2,3,4,5},{6,7,8,9,10}};"_ba << 2 << 5 << u"2"_s << false;
    QTest::newRow("size left open") << "int a[][5] = {{1,2,3,4,5},{6,7,8,9,10},};"_ba << 2 << 5 << QString() << false;
    QTest::newRow("size as an expression") << "int a[N*5] = {1,2,3,4,5};"_ba << 1 << 5 << u"N*5"_s << false;
    QTest::newRow("groups of unlike size") << "int a[][5] = {{1,2,3,4,5},{6,7,8}};"_ba << 2 << 0 << QString() << false;
    QTest::newRow("numbers beside groups") << "int a[] = {1,2,3,{4,5}};"_ba << 1 << 0 << QString() << false;
    QTest::newRow("preprocessor line inside")
        << "int a[] = {\n1,2,3,\n#if X\n4,5,\n#endif\n};"_ba << 1 << 5 << QString() << true;
}

void TestTables::shapeOfCArrays()
{
    QFETCH(QByteArray, source);
    QFETCH(int, depth);
    QFETCH(int, groupSize);
    QFETCH(QString, size);
    QFETCH(bool, preprocessor);
    const FoundTables tables = FoundTables::scan(source);
    QCOMPARE(tables.count(), 1);
    const ByteTable table = tables.table(0);
    QCOMPARE(table.depth(), depth);
    QCOMPARE(table.groupSize(), groupSize);
    QVERIFY(table.sizeText().has_value());
    QCOMPARE(QString::fromLatin1(*table.sizeText()), size);
    QCOMPARE(table.hasPreprocessorLines(), preprocessor);
}

void TestTables::lineNumbers()
{
    const QByteArray source = "/* 1 */\nint a[] = {\n 1,2,3,4,5};\n\n\tDB 1,2,3,4,5\n\nint b[] =\n{\n\n9,9,9,9,9};\n"_ba;
    const FoundTables tables = FoundTables::scan(source);
    QCOMPARE(tables.count(), 3);
    QCOMPARE(tables.table(0).lineNumber(), 3);
    QCOMPARE(tables.table(1).lineNumber(), 5);
    QCOMPARE(tables.table(1).name(), u"Zeile 5"_s);
    QCOMPARE(tables.table(2).lineNumber(), 10);
    QCOMPARE(tables.indexOf(u"b"_s), 2);
    QCOMPARE(tables.indexOf(u"c"_s), -1);

    // After a large C table, whose lines the assembler scan passes over.
    QByteArray large = "int big[] = {\n";
    for (int line = 0; line < 100; ++line)
        large += "  1, 2, 3, 4, 5,\n";
    large += "};\n\n\tDB 1,2,3,4,5\n";
    const FoundTables after = FoundTables::scan(large);
    QCOMPARE(after.count(), 2);
    QCOMPARE(after.table(1).lineNumber(), 104);
    QCOMPARE(after.table(1).name(), u"Zeile 104"_s);
}

void TestTables::tablesOfOneName()
{
    // Variants of one table under #ifdef: each is named apart, and its name finds it again.
    const QByteArray source = "#ifdef SMALL\nconst unsigned char font[] = {1,2,3,4,5};\n#else\n"
                              "const unsigned char font[] = {6,7,8,9,10,11};\n#endif\nint other[] = {1,2,3,4,5};\n"_ba;
    const FoundTables tables = FoundTables::scan(source);
    QCOMPARE(tables.count(), 3);
    QCOMPARE(tables.name(0), u"font@2"_s);
    QCOMPARE(tables.name(1), u"font@4"_s);
    QCOMPARE(tables.name(2), u"other"_s);
    for (qsizetype i = 0; i < tables.count(); ++i)
        QCOMPARE(tables.indexOf(tables.name(i)), i);
    QCOMPARE(tables.indexOf(u"font"_s), -1);
    QCOMPARE(tables.indexOf(u"font@3"_s), -1);
    QCOMPARE(tables.indexOf(u"other@6"_s), -1);
    // The guess names the table it took, and that name reads the same table.
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables, {});
    LayoutConstraints named;
    named.table = tables.name(guess.table);
    QCOMPARE(LayoutGuess::guess(tables, named).table, guess.table);
}

void TestTables::fixturesAreTheTemplate_data() { addFixtureRows(); }

void TestTables::fixturesAreTheTemplate()
{
    // The font fixtures are the template rendered, nothing else.
    QFETCH(int, fixture);
    const FontFixture font = fontFixtures().at(fixture);
    COMPARE_GOLDEN(renderFont(font), u"../fixtures/fonts/"_s + QLatin1StringView(font.file));
}

void TestTables::readsEveryLayout_data() { addFixtureRows(); }

void TestTables::readsEveryLayout()
{
    QFETCH(int, fixture);
    const FontFixture font = fontFixtures().at(fixture);
    const QByteArray bytes = fontFixture(font.file);
    const FoundTables tables = FoundTables::scan(bytes);
    QCOMPARE(tables.count(), 1);
    TableSource source = readTable(bytes, font.layout);
    const CharacterSet expected = fixtureCharacters(font);
    QCOMPARE(source.characters(), expected);
    QCOMPARE(source.characters().eighthRowCount(), font.descenders ? 6 : 0);
    QCOMPARE(source.write(), bytes);
    // Every character set to itself, as an editor would after an undo.
    for (qsizetype i = 0; i < source.characterCount(); ++i)
        source.setCharacter(i, source.character(i).inverted().inverted());
    QCOMPARE(source.write(), bytes);
}

void TestTables::refusesTableWithoutCharacter()
{
    const QByteArray bytes = "int t[] = {1, 2, 3, 4, 5, 6, 7};";
    const auto rows = TableSource::read(FoundTables::scan(bytes), 0, fixtureLayout(ByteLayout::Orientation::Rows, 4, 8, true));
    QVERIFY(!rows.source);
    QCOMPARE(rows.error, u"„Eingabe“: Die Tabelle „t“ enthält in diesem Aufbau kein ganzes Zeichen."_s);
    ByteLayout skipping = columnsLayout();
    skipping.skip = 3;
    QVERIFY(!TableSource::read(FoundTables::scan(bytes), 0, skipping).source);
    skipping.skip = 2;
    QCOMPARE(TableSource::read(FoundTables::scan(bytes), 0, skipping).source->characterCount(), 1);
}

void TestTables::refusesTableWithOddValue_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("negative") << "-1"_ba;
    QTest::newRow("above a byte") << "$1FF"_ba;
    QTest::newRow("a character") << "'A'"_ba;
    QTest::newRow("a string with a comma") << "\"a,b\""_ba;
    QTest::newRow("twenty digits") << "12345678901234567890"_ba;
}

void TestTables::refusesTableWithOddValue()
{
    // One odd value neither splits the table nor shifts the codes after it: the table is refused, naming it.
    QFETCH(QByteArray, value);
    const QByteArray source = "font:\tDB 1,2,3,4,5\n\tDB 6,7,"_ba + value + ",9,10 ; 33\n\tDB 11,12,13,14,15\n"_ba;
    const FoundTables tables = FoundTables::scan(source);
    QCOMPARE(tables.count(), 1);
    QCOMPARE(tables.table(0).size(), 15);
    const TableSource::ReadResult read = TableSource::read(tables, 0, columnsLayout(), u"font.asm"_s);
    QVERIFY(!read.source);
    QCOMPARE(read.error, u"„font.asm“: Zeile 2: %1 ist kein Byte – die Tabelle „font“ wird nicht gelesen, damit kein Zeichen "
                         "einen falschen Code bekommt."_s.arg(QString::fromLatin1(value)));
}

void TestTables::leftAlone()
{
    const QByteArray bytes = "const uint8_t other[] = {1,2,3,4,5};\n"
                             "const uint8_t font[] = {\n  6, 5, 7,\n  1,2,3,4,5,\n  6,7,8,9,10,\n  11,12\n};\n"
                             "\tDB 1,2,3,4,5,6\n";
    ByteLayout layout = columnsLayout();
    layout.skip = 3;
    const TableSource source = readTable(bytes, layout, 1);
    QCOMPARE(source.characterCount(), 2);
    QStringList report;
    for (const auto &line : source.skippedLines())
        report.append(line.message());
    QCOMPARE(report, (QStringList{u"Zeile 1: Tabelle „other“ mit 5 Werten bleibt, wie sie ist"_s,
                                  u"Zeile 3: 3 Kopfbytes vor dem ersten Zeichen bleiben, wie sie sind"_s,
                                  u"Zeile 6: 2 Werte nach dem letzten ganzen Zeichen bleiben, wie sie sind"_s,
                                  u"Zeile 8: Tabelle „Zeile 8“ mit 6 Werten bleibt, wie sie ist"_s}));

    // Lamps in the eighth row are no lamp of the 5 x 7: the report counts
    // the characters that have them.
    const TableSource descender = readTable("const uint8_t f[] = {1,2,3,4,5, 0x80,0,0,0,0};\n", columnsLayout());
    QCOMPARE(descender.readSummary(descender.characters()), u"2 Zeichen gelesen.\n1 Zeichen nutzt eine achte Zeile; sie steht unter den "
                                     "sieben und bleibt beim Bearbeiten, wie sie ist."_s);
}

void TestTables::editRewritesOnlyChangedNumbers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<ByteLayout>("layout");
    QTest::addColumn<QList<QByteArray>>("changed");

    const auto layoutOf = [](const char *file) { return fixtureNamed(file).layout; };
    // "A" becomes an arrow: only its own numbers change, each in its form.
    QTest::newRow("two-dimensional C, capital hex")
        << u"columns_2d.h"_s << layoutOf("columns_2d.h")
        << QList<QByteArray>{"-    {0x7E, 0x09, 0x09, 0x09, 0x7E}, // 65 A", "+    {0x04, 0x02, 0x3F, 0x02, 0x04}, // 65 A"};
    QTest::newRow("binary, row 1 in bit 7")
        << u"columns_msb7.c"_s << layoutOf("columns_msb7.c")
        << QList<QByteArray>{"-    {0b01111110, 0b10010000, 0b10010000, 0b10010000, 0b01111110}, // 65 A",
                             "+    {0b00100000, 0b01000000, 0b11111100, 0b01000000, 0b00100000}, // 65 A"};
    QTest::newRow("octal")
        << u"columns_first0.c"_s << layoutOf("columns_first0.c")
        << QList<QByteArray>{"-    {0176, 0011, 0011, 0011, 0176}, // 65 A", "+    {0004, 0002, 0077, 0002, 0004}, // 65 A"};
    QTest::newRow("decimal, lit = 0, bit 7 kept")
        << u"columns_msb6_low.c"_s << layoutOf("columns_msb6_low.c")
        << QList<QByteArray>{"-    193, 190, 162, 170, 195, 192, 183, 183, 183, 192,",
                             "+    193, 190, 162, 170, 195, 239, 223, 129, 223, 239,"};
    QTest::newRow("assembler rows, eight a line across characters")
        << u"rows_msb_high.inc"_s << layoutOf("rows_msb_high.inc")
        << QList<QByteArray>{"-\tdefb 0EH,11H,17H,15H,17H,10H,0EH,0EH", "-\tdefb 11H,11H,1FH,11H,11H,11H,1EH,11H",
                             "+\tdefb 0EH,11H,17H,15H,17H,10H,0EH,04H", "+\tdefb 0EH,15H,04H,04H,04H,00H,1EH,11H"};
}

void TestTables::editRewritesOnlyChangedNumbers()
{
    QFETCH(QString, file);
    QFETCH(ByteLayout, layout);
    QFETCH(QList<QByteArray>, changed);
    const QByteArray bytes = fontFixture(qPrintable(file));
    TableSource source = readTable(bytes, layout);
    const qsizetype a = 'A' - layout.firstCode;
    source.setCharacter(a, source.character(a).withLampsOf(kArrow));
    QCOMPARE(changedLines(bytes, source.write()), changed);
    const auto reread = TableSource::read(FoundTables::scan(source.write()), 0, layout);
    QCOMPARE(reread.source->characters(), source.characters());
    source.setCharacter(a, readTable(bytes, layout).character(a));
    QCOMPARE(source.write(), bytes);
}
void TestTables::lampSwitchChangesOneBit_data()
{
    QTest::addColumn<ByteLayout>("layout");

    using O = ByteLayout::Orientation;
    for (const bool high : {true, false}) {
        const char *polarity = high ? "active high" : "active low";
        for (const int bit : {4, 0}) {
            for (const int bytes : {7, 8})
                QTest::addRow("rows, column 1 in bit %d, %d bytes, %s", bit, bytes, polarity)
                    << fixtureLayout(O::Rows, bit, bytes, high);
        }
        for (const int bit : {0, 6, 7}) {
            for (const bool eighth : {true, false}) {
                if (bit == 6 && !eighth)
                    continue;
                ByteLayout layout = fixtureLayout(O::Columns, bit, 7, high);
                layout.columnEighthRow = eighth;
                QTest::addRow("columns, row 1 in bit %d, %s, %s", bit, eighth ? "eighth row" : "no eighth row", polarity)
                    << layout;
            }
        }
    }
}

// Switching one lamp of a font read from a table changes exactly its own bit:
// bits that drive no lamp and an eighth row stay as read.
void TestTables::lampSwitchChangesOneBit()
{
    QFETCH(ByteLayout, layout);
    // Every bit set somewhere and clear somewhere else, unlike in each byte.
    static constexpr std::array<quint8, ByteLayout::kMaxBytes> kPattern{0xAA, 0x55, 0xE5, 0x1B, 0xC6, 0x39, 0x96, 0x6F};
    QStringList numbers;
    for (int i = 0; i < layout.bytesPerCharacter(); ++i)
        numbers.append(u"0x%1"_s.arg(int(kPattern[std::size_t(i)]), 2, 16, QChar(u'0')));
    const QByteArray bytes = "const unsigned char font[] = {" + numbers.join(u", "_s).toUtf8() + "};\n";
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            TableSource source = readTable(bytes, layout);
            Glyph glyph = source.character(0);
            glyph.setLit(row, column, !glyph.lit(row, column));
            source.setCharacter(0, glyph);
            const FoundTables rescan = FoundTables::scan(source.write());
            const QByteArrayView written = rescan.table(0).values();
            const auto place = layout.placeOf(row, column);
            QVERIFY(place);
            for (int i = 0; i < layout.bytesPerCharacter(); ++i) {
                const quint8 expected = i == place->byte ? quint8(kPattern[std::size_t(i)] ^ (1u << place->bit))
                                                         : kPattern[std::size_t(i)];
                QCOMPARE(quint8(written[i]), expected);
            }
        }
    }
}

void TestTables::rewrittenNumberTakesTheCaseOfItsKind_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");  // lamp (1, 4) switched: 09 becomes 0B

    QTest::newRow("$ among capital $, a small 0x first")
        << "\tDB $09,0x1f,$1F,$1F,$1F,$1F,$1F\n"_ba << "\tDB $0B,0x1f,$1F,$1F,$1F,$1F,$1F\n"_ba;
    QTest::newRow("0x among small 0x, a capital $ first")
        << "\tDB 0x09,$1F,0x1f,0x1f,$1F,$1F,$1F\n"_ba << "\tDB 0x0b,$1F,0x1f,0x1f,$1F,$1F,$1F\n"_ba;
    QTest::newRow("$ without letters of its kind, a small 0x first")
        << "\tDB $09,0x1f,$10,$10,$10,$10,$10\n"_ba << "\tDB $0B,0x1f,$10,$10,$10,$10,$10\n"_ba;
    QTest::newRow("C, no letters at all")
        << "const unsigned char f[] = {0x09, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};\n"_ba
        << "const unsigned char f[] = {0x0B, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};\n"_ba;
    QTest::newRow("C, small letters later")
        << "const unsigned char f[] = {0x09, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f};\n"_ba
        << "const unsigned char f[] = {0x0b, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f};\n"_ba;
}

// A number without letters, rewritten with some, takes the case of the
// numbers of its own kind in the table, capitals where none has letters.
void TestTables::rewrittenNumberTakesTheCaseOfItsKind()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const ByteLayout layout = fixtureLayout(ByteLayout::Orientation::Rows, 4, 7, true);
    TableSource source = readTable(before, layout);
    Glyph glyph = source.character(0);
    glyph.setLit(1, 4, true);
    source.setCharacter(0, glyph);
    QCOMPARE(source.write(), after);
}

void TestTables::insertAndRemove_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("golden");

    QTest::newRow("flat C, size in brackets, no comma after the last")
        << "const uint8_t font[15] = {\n    0x00, 0x00, 0x00, 0x00, 0x00, // 32\n"
           "    0x00, 0x00, 0x5F, 0x00, 0x00, // 33 !\n    0x00, 0x07, 0x00, 0x07, 0x00  // 34\n};\n"_ba
        << u"table_flat.c"_s;
    QTest::newRow("two-dimensional C")
        << "static const unsigned char font[3][5] PROGMEM = {\n  {0x00,0x00,0x00,0x00,0x00}, /* 32 */\n"
           "  {0x00,0x00,0x5f,0x00,0x00}, /* 33 */\n  {0x00,0x07,0x00,0x07,0x00}, /* 34 */\n};\nint x;\n"_ba
        << u"table_2d.c"_s;
    QTest::newRow("assembler, a character a line, label and comments")
        << "FONT:\tDB $00,$00,$00,$00,$00 ; 32\n\tDB $00,$00,$5F,$00,$00 ; 33\n\tDB $00,$07,$00,$07,$00 ; 34\n"
           "END:\tRET\n"_ba
        << u"table_lines.asm"_s;
    QTest::newRow("assembler, eight a line across characters")
        << "\t.byte 0,0,0,0,0,0,0,95\n\t.byte 0,0,0,7,0,7,0\n\trts\n"_ba << u"table_running.s"_s;
    QTest::newRow("assembler, lone CRs")
        << "FONT:\tDB $00,$00,$00,$00,$00 ; 32\r\tDB $00,$00,$5F,$00,$00 ; 33\r\tDB $00,$07,$00,$07,$00 ; 34\r"
           "END:\tRET\r"_ba
        << u"table_lines_cr.asm"_s;
    QTest::newRow("PIC RETLW lines")
        << "font\n\tretlw 0x00\n\tretlw 0x00\n\tretlw 0x00\n\tretlw 0x00\n\tretlw 0x00 ; 32\n"
           "\tretlw 0x00\n\tretlw 0x00\n\tretlw 0x5F\n\tretlw 0x00\n\tretlw 0x00 ; 33\n"
           "\tretlw 0x00\n\tretlw 0x07\n\tretlw 0x00\n\tretlw 0x07\n\tretlw 0x00 ; 34\n\treturn\n"_ba
        << u"table_retlw.asm"_s;
    QTest::newRow(".byte with block comments")
        << "font:\n/* 32\n *  .....\n */\n\t.byte 0x00,0x00,0x00,0x00,0x00\n/* 33 */\n"
           "\t.byte 0x00,0x00,0x5F,0x00,0x00\n/* 34 */\n\t.byte 0x00,0x07,0x00,0x07,0x00\n"_ba
        << u"table_block_comments.s"_s;
}

void TestTables::insertAndRemove()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, golden);
    TableSource table = readTable(source, columnsLayout());
    QVERIFY(table.canInsertOrRemove());
    const Glyph space = table.character(0);
    const Glyph exclamation = table.character(1);
    const Glyph quoteGlyph = table.character(2);
    const Glyph corner = glyphFromArt({"#...."});

    table.setCharacter(1, kArrow);  // space, arrow, quote
    table.insertCharacter(0, corner);  // corner, space, arrow, quote
    table.insertCharacter(4, kArrow);  // corner, space, arrow, quote, arrow
    const QByteArray inserted = table.write();
    const SetSource::Taken quote = table.removeCharacter(3);  // corner, space, arrow, arrow
    const SetSource::Taken arrow = table.removeCharacter(2);  // corner, space, arrow
    const QByteArray removed = table.write();
    table.insertCharacter(1, exclamation);  // corner, !, space, arrow
    QCOMPARE(table.characters().glyphs, (QList<Glyph>{corner, exclamation, space, kArrow}));
    COMPARE_GOLDEN(table.write(), golden);
    const auto reread = TableSource::read(FoundTables::scan(table.write()), 0, columnsLayout());
    QVERIFY(reread.source);
    QCOMPARE(reread.source->characters(), table.characters());

    // Undone in turn: the removed characters come back byte for byte.
    table.removeCharacter(1);
    QCOMPARE(table.write(), removed);
    table.insertCharacter(2, kArrow, arrow);
    table.insertCharacter(3, quoteGlyph, quote);
    QCOMPARE(table.write(), inserted);
    table.removeCharacter(4);
    table.removeCharacter(0);
    table.setCharacter(1, exclamation);
    QCOMPARE(table.write(), source);
    // And done again.
    table.setCharacter(1, kArrow);
    table.insertCharacter(0, corner);
    table.insertCharacter(4, kArrow);
    QCOMPARE(table.write(), inserted);
    table.removeCharacter(3);
    table.removeCharacter(2);
    table.insertCharacter(1, exclamation);
    COMPARE_GOLDEN(table.write(), golden);
}

void TestTables::whyNoInsertOrRemove_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QString>("reason");  // empty: both allowed

    QTest::newRow("flat C") << "int t[] = {1,2,3,4,5};"_ba << 0 << QString();
    QTest::newRow("assembler") << "\tDB 1,2,3,4,5\n"_ba << 0 << QString();
    QTest::newRow("header bytes") << "\tDB 1,2,3,4,5,6,7,8\n"_ba << 3
                                  << u"Vor den Zeichen stehen Kopfbytes, die ihre Anzahl enthalten können."_s;
    QTest::newRow("preprocessor line") << "int t[] = {\n1,2,3,4,5,\n#ifdef X\n6,7,8,9,10,\n#endif\n};"_ba << 0
                                       << u"In der Tabelle stehen Präprozessorzeilen."_s;
    QTest::newRow("three dimensions") << "int t[1][2][5] = {{{1,2,3,4,5},{6,7,8,9,10}}};"_ba << 0
                                      << u"Die Tabelle hat mehr als zwei Dimensionen."_s;
    QTest::newRow("two characters a pair of braces")
        << "int t[][10] = {{1,2,3,4,5,6,7,8,9,10}};"_ba << 0
        << u"Die geschweiften Klammern der Tabelle fassen je 10 Werte, ein Zeichen hat 5."_s;
    QTest::newRow("braces of unlike size") << "int t[][5] = {{1,2,3,4,5},{6,7,8}};"_ba << 0
                                           << u"Die geschweiften Klammern der Tabelle fassen ungleich viele Werte."_s;
    QTest::newRow("size as an expression") << "int t[N*5] = {1,2,3,4,5};"_ba << 0
                                           << u"Die Größe „N*5“ in den eckigen Klammern ist keine Zahl."_s;
    QTest::newRow("size with a suffix") << "int t[5u] = {1,2,3,4,5};"_ba << 0 << QString();
}

void TestTables::whyNoInsertOrRemove()
{
    QFETCH(QByteArray, source);
    QFETCH(int, skip);
    QFETCH(QString, reason);
    ByteLayout layout = columnsLayout();
    layout.skip = skip;
    const TableSource table = readTable(source, layout);
    QString why;
    QCOMPARE(table.canInsertOrRemove(&why), reason.isEmpty());
    QCOMPARE(why, reason);
    QCOMPARE(table.canInsertOrRemove(), reason.isEmpty());
}

void TestTables::guessesEveryFixture_data() { addFixtureRows(); }

void TestTables::guessesEveryFixture()
{
    QFETCH(int, fixture);
    const FontFixture font = fontFixtures().at(fixture);
    const LayoutGuess::Guess guess = LayoutGuess::guess(FoundTables::scan(fontFixture(font.file)));
    QCOMPARE(guess.table, 0);
    QCOMPARE(ByteLayoutWords::describe(guess.layout), ByteLayoutWords::describe(font.layout));
    QCOMPARE(guess.layout, font.layout);
    QCOMPARE(guess.certainty, LayoutGuess::Certainty::Sure);
    QVERIFY2(guess.reason.startsWith(u"Sicher: "_s), qPrintable(guess.reason));
}

void TestTables::guessesEveryLayout_data()
{
    QTest::addColumn<ByteLayout>("layout");
    QTest::addColumn<bool>("descenders");
    using O = ByteLayout::Orientation;
    for (const bool descenders : {false, true}) {
        for (const bool high : {true, false}) {
            for (const int skip : {0, 3, 6}) {
                for (const int first : {32, 0}) {
                    QList<ByteLayout> layouts;
                    for (const int bit : {0, 6, 7})
                        layouts.append(fixtureLayout(O::Columns, bit, 7, high, skip, first));
                    for (const int bit : {4, 0}) {
                        for (const int bytes : {7, 8})
                            layouts.append(fixtureLayout(O::Rows, bit, bytes, high, skip, first));
                    }
                    for (const ByteLayout &layout : layouts) {
                        QTest::addRow("%s%s", qPrintable(ByteLayoutWords::words(layout, u"f"_s)),
                                      descenders ? ", descenders" : "")
                            << layout << descenders;
                    }
                }
            }
        }
    }
}

void TestTables::guessesEveryLayout()
{
    // The template in every layout, with header bytes of no meaning before
    // it and from code 0 or 32: each is read as it was written, for sure.
    QFETCH(ByteLayout, layout);
    QFETCH(bool, descenders);
    QList<int> header;
    for (int i = 0; i < layout.skip; ++i)
        header.append(i * 37 % 200);
    const FontFixture font{"", layout,
                           {FontStyle::Language::C, "const uint8_t f[]", false, 0, {}, {},
                            fixtureForm(NumberForm::Radix::HexZeroX, true, false, 2), header},
                           descenders, layout.firstCode};
    const LayoutGuess::Guess guess = LayoutGuess::guess(FoundTables::scan(renderFont(font)));
    QCOMPARE(ByteLayoutWords::words(guess.layout, u"f"_s), ByteLayoutWords::words(layout, u"f"_s));
    QCOMPARE(guess.certainty, LayoutGuess::Certainty::Sure);
}

void TestTables::guessPicksTheFont()
{
    // A lookup table of the same size before the font, and the font itself
    // turned upside down in another table: the upright font wins.
    QByteArray bytes = "const uint8_t sine[] = {";
    for (int i = 0; i < 480; ++i)
        bytes += QByteArray::number(int(127.5 + 127.5 * std::sin(i / 10.0))) + ", ";
    bytes += "};\n";
    bytes += fontFixture("columns_flat.c");
    const FoundTables tables = FoundTables::scan(bytes);
    QCOMPARE(tables.count(), 2);
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables);
    QCOMPARE(guess.table, 1);
    QCOMPARE(guess.layout, columnsLayout());
}

void TestTables::guessFollowsConstraints()
{
    const FoundTables tables = FoundTables::scan(fontFixture("columns_header.c"));
    LayoutConstraints constraints;
    constraints.skip = 0;
    constraints.firstCode = 40;
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables, constraints);
    QCOMPARE(guess.layout.skip, 0);
    QCOMPARE(guess.layout.firstCode, 40);
    QVERIFY(guess.certainty != LayoutGuess::Certainty::Sure);

    constraints = {};
    constraints.orientation = ByteLayout::Orientation::Rows;
    const LayoutGuess::Guess rows = LayoutGuess::guess(tables, constraints);
    QVERIFY(rows.layout.isRows());
    QCOMPARE(rows.certainty, LayoutGuess::Certainty::Unsure);

    constraints = {};
    constraints.table = u"nicht da"_s;
    const LayoutGuess::Guess none = LayoutGuess::guess(tables, constraints);
    QCOMPARE(none.table, -1);
}

void TestTables::guessWithoutAscii()
{
    // Ten digits alone, "0" to "9", lit = 0, 7 rows with column 1 in bit 0:
    // no space to go by, yet the unused bits and the density tell.
    const FontFixture font{"", fixtureLayout(ByteLayout::Orientation::Rows, 0, 7, false, 0, 48),
                           {FontStyle::Language::C, "const unsigned char digits[]", false, 7, {}, {},
                            fixtureForm(NumberForm::Radix::HexZeroX, true, false, 2), {}}};
    CharacterSet digits = SourceFile::templateSet();
    digits.glyphs = digits.glyphs.mid('0' - digits.firstCode, 10);
    QByteArray bytes = "const unsigned char digits[] = {\n";
    for (const Glyph &glyph : digits.glyphs) {
        std::array<quint8, ByteLayout::kMaxBytes> values{};
        font.layout.encode(glyph, values.data());
        for (int i = 0; i < 7; ++i)
            bytes += SourceFile::formatNumber(values[std::size_t(i)], font.style.form) + ", ";
        bytes += '\n';
    }
    bytes += "};\n";
    const LayoutGuess::Guess guess = LayoutGuess::guess(FoundTables::scan(bytes));
    QVERIFY(guess.layout.isRows());
    QCOMPARE(guess.layout.rowBytes, 7);
    QCOMPARE(guess.layout.activeHigh, false);
    QVERIFY(guess.certainty != LayoutGuess::Certainty::Sure);
}

void TestTables::looksInverted_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<bool>("inverted");

    const CharacterSet font = SourceFile::templateSet();
    CharacterSet negative = font;
    for (Glyph &glyph : negative.glyphs)
        glyph = glyph.inverted();
    CharacterSet litBlockFirst = font;
    litBlockFirst.glyphs[0] = Glyph().inverted();
    CharacterSet mostlyLit;
    mostlyLit.glyphs = {Glyph(Glyph::RowCodes{1, 1, 1, 1, 1, 1, 1}), Glyph(Glyph::RowCodes{2, 2, 2, 2, 2, 2, 2})};
    CharacterSet negativeLetters = negative;
    negativeLetters.glyphs = negative.glyphs.mid('A' - negative.firstCode, 26);
    negativeLetters.firstCode = 'A';

    QTest::newRow("a font") << font << false;
    QTest::newRow("its negative: the space lit") << negative << true;
    QTest::newRow("a font that starts with a lit block") << litBlockFirst << false;
    QTest::newRow("mostly lit, but a space with dark lamps") << mostlyLit << false;
    QTest::newRow("a negative without a space") << negativeLetters << true;
}

void TestTables::looksInverted()
{
    // Our own form reading an active-high table is told by its lit space and mostly lit lamps.
    QFETCH(CharacterSet, set);
    QFETCH(bool, inverted);
    QCOMPARE(LayoutGuess::looksInverted(set), inverted);
}

void TestTables::words_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<ByteLayout>("layout");
    QTest::addColumn<QString>("described");

    QTest::newRow("columns") << u"columns,lsb-top,active-high,skip=0,first=32,table=font"_s << columnsLayout()
                             << u"5 Spaltenbytes je Zeichen, Zeile 1 im Bit 0 (Zeile 8 im Bit 7), Lampe an = 1-Bit, ab Code 32"_s;
    QTest::newRow("columns, row 1 in bit 6")
        << u"columns,msb-top,active-low,skip=5,first=0,table=font"_s
        << fixtureLayout(ByteLayout::Orientation::Columns, 6, 7, false, 5, 0)
        << u"5 Spaltenbytes je Zeichen, Zeile 1 im Bit 6, Lampe an = 0-Bit, 5 Kopfbytes, ab Code 0"_s;
    QTest::newRow("columns, row 1 in bit 7")
        << u"columns,msb-top=7,active-high,skip=1,first=32,table=font"_s
        << fixtureLayout(ByteLayout::Orientation::Columns, 7, 7, true, 1)
        << u"5 Spaltenbytes je Zeichen, Zeile 1 im Bit 7 (Zeile 8 im Bit 0), Lampe an = 1-Bit, 1 Kopfbyte, ab Code 32"_s;
    QTest::newRow("rows")
        << u"rows,lsb-left,bytes=8,active-high,skip=0,first=65,table=font"_s
        << fixtureLayout(ByteLayout::Orientation::Rows, 0, 8, true, 0, 65)
        << u"8 Zeilenbytes je Zeichen, Spalte 1 im Bit 0, Lampe an = 1-Bit, ab Code 65"_s;
}

void TestTables::words()
{
    QFETCH(QString, words);
    QFETCH(ByteLayout, layout);
    QFETCH(QString, described);
    QCOMPARE(ByteLayoutWords::words(layout, u"font"_s), words);
    QCOMPARE(ByteLayoutWords::describe(layout), described);
    const auto parsed = ByteLayoutWords::parse(words);
    QVERIFY(std::holds_alternative<LayoutConstraints>(parsed));
    const auto &constraints = std::get<LayoutConstraints>(parsed);
    QVERIFY(constraints.allows(layout));
    QCOMPARE(constraints.skip, layout.skip);
    QCOMPARE(constraints.firstCode, layout.firstCode);
    QCOMPARE(constraints.table, u"font"_s);
    ByteLayout other = layout;
    other.activeHigh = !other.activeHigh;
    QVERIFY(!constraints.allows(other));
}

void TestTables::wrongWords_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("message");  // empty: fine

    QTest::newRow("any case, blanks") << u" Columns , LSB-TOP "_s << QString();
    QTest::newRow("bit words imply the orientation") << u"lsb-left,active-low"_s << QString();
    QTest::newRow("unknown word") << u"columns,upside-down"_s
                                  << u"„upside-down“ ist kein Wort für den Aufbau (rows, columns, msb-top, lsb-top, "
                                     "msb-left, lsb-left, active-high, active-low, bytes=7|8, skip=N, first=N, table=NAME)."_s;
    QTest::newRow("rows and a column word") << u"rows,lsb-top"_s << u"„rows“ und „lsb-top“ schließen einander aus."_s;
    QTest::newRow("both polarities") << u"active-high,active-low"_s
                                     << u"„active-high“ und „active-low“ schließen einander aus."_s;
    QTest::newRow("bytes with columns") << u"columns,bytes=8"_s << u"„columns“ und „bytes=8“ schließen einander aus."_s;
    QTest::newRow("five row bytes") << u"bytes=5"_s << u"„bytes=5“ ist kein Wort für den Aufbau (rows, columns, msb-top, "
                                                       "lsb-top, msb-left, lsb-left, active-high, active-low, bytes=7|8, "
                                                       "skip=N, first=N, table=NAME)."_s;
    QTest::newRow("negative skip") << u"skip=-1"_s << u"„skip=-1“ ist kein Wort für den Aufbau (rows, columns, msb-top, "
                                                      "lsb-top, msb-left, lsb-left, active-high, active-low, bytes=7|8, "
                                                      "skip=N, first=N, table=NAME)."_s;
}

void TestTables::wrongWords()
{
    QFETCH(QString, words);
    QFETCH(QString, message);
    const auto parsed = ByteLayoutWords::parse(words);
    if (message.isEmpty())
        QVERIFY(std::holds_alternative<LayoutConstraints>(parsed));
    else
        QCOMPARE(std::get<QString>(parsed), message);
}

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
