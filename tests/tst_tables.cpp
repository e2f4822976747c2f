// SPDX-License-Identifier: MIT
// Tables of byte values in C and assembler sources: finding them, the
// numbers' places and forms, and the literals of C.
#include "sourcefile/SourceTables.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "name:1,2,3" for each table found, in order.
QStringList summary(const SourceTables &tables)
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
    const auto number = parseCNumber(text);
    QCOMPARE(number.has_value(), value >= 0);
    if (!number)
        return;
    QCOMPARE(number->value, value);
    QCOMPARE(formatNumber(number->value, number->form), text);
    QCOMPARE(formatNumber(0x5A, number->form), again);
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
        << "\tDB 1,2,3,4,5\n\tLD A,1\n\tDB 6,7,8,9,10\n\tDB 'A',1,2,3,4\n\tDB 300,1,2,3,4,5\n"_ba
        << QStringList{u"Zeile 1:1,2,3,4,5"_s, u"Zeile 3:6,7,8,9,10"_s};
    QTest::newRow("assembler: AVR .db with 0x, CRLF")
        << ".db 0x01, 0x02, 0x03\r\n.db 0x04, 0x05\r\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5"_s};
    QTest::newRow("nothing: blank lines") << QByteArray(1000, '\n') << QStringList();
}

void TestTables::findsTables()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, tables);
    QCOMPARE(summary(SourceTables::scan(source)), tables);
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
    const SourceTables tables = SourceTables::scan(source);
    QCOMPARE(tables.count(), 1);
    const ByteTable table = tables.table(0);
    QCOMPARE(table.size(), written.size());
    const QList<NumberPlace> places = table.places(0, table.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        QCOMPARE(source.sliced(places[i].offset, places[i].length), written[i]);
        QCOMPARE(formatNumber(0xAB, places[i].form), formatted[i]);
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
    const ByteTable table = SourceTables::scan(source).table(0);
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
    const SourceTables tables = SourceTables::scan(source);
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
    const SourceTables tables = SourceTables::scan(source);
    QCOMPARE(tables.count(), 3);
    QCOMPARE(tables.table(0).lineNumber(), 3);
    QCOMPARE(tables.table(1).lineNumber(), 5);
    QCOMPARE(tables.table(1).name(), u"Zeile 5"_s);
    QCOMPARE(tables.table(2).lineNumber(), 10);
    QCOMPARE(tables.indexOf(u"b"_s), 2);
    QCOMPARE(tables.indexOf(u"c"_s), -1);
}

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
