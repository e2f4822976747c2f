// SPDX-License-Identifier: MIT
// Tables of byte values in C and assembler sources: finding them, the
// numbers' places and forms, the literals of C; reading them as fonts in
// every layout and editing them in place.
#include "FontFixtures.h"
#include "GlyphArt.h"
#include "WidthFixtures.h"
#include "Golden.h"
#include "charset/ByteLayoutWords.h"
#include "sourcefile/reading/SourceReading.h"
#include "sourcefile/tables/LayoutGuess.h"
#include "sourcefile/tables/FoundTables.h"
#include "sourcefile/tables/NamedCodes.h"
#include "sourcefile/tables/TableSource.h"
#include "sourcefile/tables/RecordRewrite.h"
#include "sourcefile/tables/WidthForms.h"
#include "sourcefile/reading/SourceReading.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

// Registers the types that the QTest columns below carry. QTest::addColumn and QFETCH need a
// metatype for every column type that Qt does not already know.
Q_DECLARE_METATYPE(ByteLayout)
Q_DECLARE_METATYPE(SetSource::TableLayout::Widths)
Q_DECLARE_METATYPE(LayoutGuess::Certainty)
Q_DECLARE_METATYPE(CharacterSet)
// Table, header bytes, bytes per character and characters, asked in turn.
using AskedCodes = QList<std::array<int, 4>>;
// The alias lets the macro take this type. Written out, the comma inside std::array<int, 4> would
// split the macro's argument in two. Each entry is one request made in
// codesFoundOnceFollowTheLayout.
Q_DECLARE_METATYPE(AskedCodes)

namespace {

// "name:1,2,3" for each table found, in order.
QStringList summary(const FoundTables &tables)
{
    QStringList result;
    // Tables are listed in the order the scan found them, so every expected list in the data rows
    // depends on that order.
    for (qsizetype i = 0; i < tables.count(); ++i) {
        const ByteTable table = tables.table(i);
        QStringList values;
        // Each value goes through quint8 because char may be signed. Otherwise 0xFF would print as
        // -1, while the expected strings write every byte as 0 to 255.
        for (const char value : table.values())
            values.append(QString::number(quint8(value)));
        result.append(table.name() + u':' + values.join(u','));
    }
    return result;
}

// Every font fixture lies under "fonts/" below the root that fixtureBytes reads from. The file
// name is taken as Latin-1.
QByteArray fontFixture(const char *file) { return fixtureBytes(u"fonts/"_s + QLatin1StringView(file)); }

// Scans all of bytes and reads the table with index table (the first by default) in layout. The
// scan is made afresh on each call, so the result reflects exactly these bytes.
TableSource readTable(const QByteArray &bytes, const ByteLayout &layout, qsizetype table = 0)
{
    return readOrFail<TableSource>(FoundTables::scan(bytes), table, layout);
}

// This is the default layout of these tests: five column bytes per character, row 1 in bit 0 and
// row 8 in bit 7, a lit lamp as a 1 bit, no header bytes, and codes from 32. The "columns" row of
// words_data spells it out.
ByteLayout columnsLayout()
{
    return fixtureLayout(ByteLayout::Orientation::Columns, 0, 7, true);
}

// The template as a C font in columns, row 1 in bit 0, lit = 1, declared
// as declaration and its numbers written in form, a pair of braces per
// character where nested.
QByteArray cFont(const QByteArray &declaration, bool nested = true,
                 const NumberForm &form = fixtureForm(NumberForm::Radix::HexZeroX, true, false, 2))
{
    // Besides C, the declaration, the nesting and the number form, every style field is left
    // empty, so no header bytes come before the characters.
    return renderFont({"", columnsLayout(), {FontStyle::Language::C, declaration, nested, 0, {}, {}, form, {}}});
}

QByteArray replaced(QByteArray text, QByteArrayView before, QByteArrayView after)
{
    // Takes text by value, so the caller's array stays untouched and nested calls each work on the
    // result of the inner one.
    return text.replace(before, after);
}

// The numbers of a flat font without its declaration: a file written to be
// included inside an array.
QByteArray fragment()
{
    const QByteArray whole = cFont("x", false);
    // "= {\n" is four bytes long, so start is the first byte after the opening brace's line. The
    // slice stops just before the last "};" and keeps the newline that ends the last number line.
    const qsizetype start = whole.indexOf("= {\n") + 4;
    // The comment line put in front pushes the numbers down to the second line of the text. This
    // is why a fragment's table is named "Zeile 2" in formsOfRealFiles_data.
    return "// Zeichen 32 bis 127, eingebunden in font[]\n" + whole.sliced(start, whole.lastIndexOf("};") - start);
}

// A character's rows in its own columns, all eight, '/' between them.
QString cellArt(const Glyph &glyph)
{
    QStringList rows;
    // Rows run up to Glyph::kEighthRow, so the eighth row shows as well. Columns run only to the
    // glyph's own width, so a glyph of width 0 gives eight empty strings, joined as "///////": the
    // space in packedFontsRead_data.
    for (int row = 1; row <= Glyph::kEighthRow; ++row) {
        QString line;
        for (int column = 1; column <= glyph.width(); ++column)
            line += glyph.lit(row, column) ? u'#' : u'.';
        rows.append(line);
    }
    return rows.join(u'/');
}

// The template as a MicroPython font: the C font's numbers between opening
// and closing, its comments Python's, its braces brackets where nested.
QByteArray pythonFont(const QByteArray &opening, const QByteArray &closing, bool nested = false)
{
    const QByteArray whole = cFont("x", nested);
    // Uses the same slicing as fragment(). Every "//" becomes "#", so the comment on each
    // character reads like "# 65 A", which pythonDict() then parses.
    const qsizetype start = whole.indexOf("= {\n") + 4;
    QByteArray body = whole.sliced(start, whole.lastIndexOf("};") - start).replace("//", "#");
    // A nested body turns each pair of braces into brackets, giving a list of lists. A flat body
    // has no braces left after the slicing.
    if (nested)
        body.replace('{', '[').replace('}', ']');
    // The font's own comment comes first and the opening line after it. The closing follows the
    // last number line directly, so it ends the list or call.
    return "# 5x7 font\n" + opening + '\n' + body + closing + '\n';
}

// The template as a MicroPython dict keyed by character.
QByteArray pythonDict()
{
    QByteArray dict = "FONT = {\n";
    // Starts from the flat Python font with an empty opening and closing. Every number line then
    // begins with four spaces and ends in a comment that names its code.
    for (const QByteArray &line : pythonFont("", "").split('\n')) {
        const qsizetype comment = line.indexOf("# ");
        // Skips the header comment, the empty opening line and any other line that is not an
        // indented glyph line with a comment.
        if (!line.startsWith("    ") || comment < 0)
            continue;
        // The first word after "# " is the decimal code, so "# 65 A" gives 65, and char(65) is
        // 'A'.
        const char code = char(line.sliced(comment + 2).split(' ').constFirst().toInt());
        // A quote or a backslash needs a backslash in front of it inside the single-quoted Python
        // key. Every other code is written as itself.
        const QByteArray sign = code == '\'' || code == '\\' ? "\\" + QByteArray(1, code) : QByteArray(1, code);
        // The numbers lie between the four-space indent and the comment. Trimmed, and with the
        // trailing comma cut, "    0x7E, 0x09, 0x09, 0x09, 0x7E, # 65 A" becomes "    'A': [0x7E,
        // 0x09, 0x09, 0x09, 0x7E],".
        dict += "    '" + sign + "': [" + line.sliced(4, comment - 4).trimmed().chopped(1) + "],\n";
    }
    return dict + "}\n";
}

// The glyph that the edit tests write over a character. It has seven rows of five columns and an
// empty last row, so it changes lamps in several columns of any layout.
const Glyph kArrow = glyphFromArt({"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "....."});

// The template in layout, with header bytes of no meaning before it.
QByteArray templateInLayout(const ByteLayout &layout, bool descenders)
{
    QList<int> header;
    // Header values follow i * 37 % 200. Skip 3 gives 0, 37, 74, and skip 6 adds 111, 148, 185.
    for (int i = 0; i < layout.skip; ++i)
        header.append(i * 37 % 200);
    // The fixture takes the descenders and the layout's own first code, so renderFont writes
    // exactly what the layout describes.
    const FontFixture font{"", layout,
                           {FontStyle::Language::C, "const uint8_t f[]", false, 0, {}, {},
                            fixtureForm(NumberForm::Radix::HexZeroX, true, false, 2), header},
                           descenders, layout.firstCode};
    return renderFont(font);
}

} // namespace

class TestTables : public QObject
{
    Q_OBJECT

private slots:
    // Each slot named X_data fills the rows that QTest feeds one at a time to slot X through
    // QFETCH. Slots without a _data partner run once.
    void cLiterals_data();
    void cLiterals();
    void cCharacters_data();
    void cCharacters();
    void findsTables_data();
    void findsTables();
    void placesAndForms_data();
    void placesAndForms();
    void placesAcrossCheckpoints();
    void recordsGainAndLoseNumbers_data();
    void recordsGainAndLoseNumbers();
    void proportionalFormsNameWhereTheirWidthsAre_data();
    void proportionalFormsNameWhereTheirWidthsAre();
    void shapeOfCArrays_data();
    void shapeOfCArrays();
    void lineNumbers();
    void tablesOfOneName();
    void preprocessorBranches_data();
    void preprocessorBranches();
    void conditions_data();
    void conditions();
    void manyBranchesGiveEightOtherTables();
    void editInsideTheBranchRead_data();
    void editInsideTheBranchRead();
    void guessTakesTheBranchBuilt_data();
    void guessTakesTheBranchBuilt();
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
    void appendedCharacterLeavesContinuedCommentOut();
    void whyNoInsertOrRemove_data();
    void whyNoInsertOrRemove();
    void formsOfRealFiles_data();
    void formsOfRealFiles();
    void guessesEveryFixture_data();
    void guessesEveryFixture();
    void guessesEveryLayout_data();
    void guessesEveryLayout();
    void guessPicksTheFont();
    void guessFollowsConstraints();
    void guessWithoutAscii();
    void codesTheFileNames_data();
    void codesTheFileNames();
    void codesInNames_data();
    void codesInNames();
    void codesFoundOnceFollowTheLayout_data();
    void codesFoundOnceFollowTheLayout();
    void rankedStartsWithTheGuess_data();
    void rankedStartsWithTheGuess();
    void rankedOffersOtherReadings();
    void judgesWhatIsShown_data();
    void judgesWhatIsShown();
    void glyphsSpreadOverTables_data();
    void glyphsSpreadOverTables();
    void glyphEditRewritesItsNumbers();
    void glyphWords();
    void widthBesideTheRows_data();
    void widthBesideTheRows();
    void nearlyWidthBesideTheRows_data();
    void nearlyWidthBesideTheRows();
    void fixedFontsReadNoWidths_data();
    void fixedFontsReadNoWidths();
    void fixedLayoutsReadNoWidths_data();
    void fixedLayoutsReadNoWidths();
    void widthBesideTheRowsEdits_data();
    void widthBesideTheRowsEdits();
    void looksInverted_data();
    void looksInverted();
    void proportionalForms_data();
    void proportionalForms();
    void proportionalEdits_data();
    void proportionalEdits();
    void words_data();
    void words();
    void wrongWords_data();
    void wrongWords();
    void packedFontsRead_data();
    void packedFontsRead();
    void packedGlyphTooLargeStaysAsRead_data();
    void packedGlyphTooLargeStaysAsRead();
    void packedFormNowhereElse_data();
    void packedFormNowhereElse();
};

// The third column checks that the form taken from a literal keeps its prefix, letter case and
// padding when another value is written in it. For example, "0x001F" keeps four digits and gives
// "0x005A", and "0X1f" keeps the capital X with small digits.
void TestTables::cLiterals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");      // -1: not a literal
    QTest::addColumn<QByteArray>("again");  // the value 0x5A written in its form

    QTest::newRow("hex, small x, capitals") << "0x1F"_ba << 0x1F << "0x5A"_ba;
    QTest::newRow("hex, capital X, small letters") << "0X1f"_ba << 0x1F << "0X5a"_ba;
    QTest::newRow("hex, four digits") << "0x001F"_ba << 0x1F << "0x005A"_ba;
    // 0x5A is 90, which is 132 in octal, so the form written with the leading zero gives "0132".
    QTest::newRow("octal") << "037"_ba << 037 << "0132"_ba;
    QTest::newRow("octal with padding") << "0007"_ba << 7 << "0132"_ba;
    QTest::newRow("octal zero") << "00"_ba << 0 << "0132"_ba;
    QTest::newRow("binary") << "0b101"_ba << 5 << "0b1011010"_ba;
    QTest::newRow("binary, capital B, eight digits") << "0B00000101"_ba << 5 << "0B01011010"_ba;
    QTest::newRow("decimal") << "31"_ba << 31 << "90"_ba;
    QTest::newRow("zero") << "0"_ba << 0 << "90"_ba;
    // 8 is no octal digit, so the whole literal is refused rather than read as decimal.
    QTest::newRow("octal with an 8 is no number") << "08"_ba << -1 << QByteArray();
    QTest::newRow("a name") << "x1"_ba << -1 << QByteArray();
    QTest::newRow("assembler hex is no C") << "0FFH"_ba << -1 << QByteArray();
    QTest::newRow("hex without digits") << "0x"_ba << -1 << QByteArray();
    // Arduino's B prefix is read as binary, up to eight digits, as the next two rows show.
    QTest::newRow("Arduino binary") << "B101"_ba << 5 << "B1011010"_ba;
    QTest::newRow("Arduino binary, eight digits") << "B00000101"_ba << 5 << "B01011010"_ba;
    QTest::newRow("Arduino binary has no nine digits") << "B000000101"_ba << -1 << QByteArray();
    // "B12" holds a digit that is not binary, so it stays a name.
    QTest::newRow("a name starting with B") << "B12"_ba << -1 << QByteArray();
}

// Character literals of exactly one byte, escapes included. Literals of two characters, of a
// multi-byte letter, beyond a byte, empty or left open give no value.
void TestTables::cCharacters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");  // -1: no character of one byte

    QTest::newRow("letter") << "'F'"_ba << int('F');
    QTest::newRow("space") << "' '"_ba << 32;
    QTest::newRow("hex escape") << "'\\x41'"_ba << 0x41;
    QTest::newRow("octal escape") << "'\\101'"_ba << 0101;
    QTest::newRow("zero") << "'\\0'"_ba << 0;
    QTest::newRow("newline") << "'\\n'"_ba << 10;
    QTest::newRow("quote") << "'\\''"_ba << 39;
    QTest::newRow("backslash") << "'\\\\'"_ba << 92;
    QTest::newRow("two letters") << "'ab'"_ba << -1;
    // The two bytes between the quotes encode one letter in UTF-8, and they count as two
    // characters.
    QTest::newRow("a UTF-8 letter") << "'\xC3\x84'"_ba << -1;
    QTest::newRow("beyond a byte") << "'\\x100'"_ba << -1;
    QTest::newRow("empty") << "''"_ba << -1;
    QTest::newRow("left open") << "'A"_ba << -1;
}

void TestTables::cCharacters()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    const auto number = SourceFile::parseCCharacter(text);
    // parseCCharacter returns an optional. An empty one is mapped to -1 to match the column.
    QCOMPARE(number ? number->value : -1, value);
}

void TestTables::cLiterals()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QFETCH(QByteArray, again);
    const auto number = SourceFile::parseCNumber(text);
    // A literal parses exactly when the row gives a value of 0 or more. Rows of -1 stop after this
    // check.
    QCOMPARE(number.has_value(), value >= 0);
    if (!number)
        return;
    QCOMPARE(number->value, value);
    // Formatting the parsed value in the parsed form must give the text back byte for byte, so
    // rewriting an unchanged number never alters the file.
    QCOMPARE(SourceFile::formatNumber(number->value, number->form), text);
    QCOMPARE(SourceFile::formatNumber(0x5A, number->form), again);
}

// Each row gives a source and the summary() lines expected. Tables are named after the array or
// label, or "Zeile N" for unlabelled assembler runs and fragments, where N is the line of their
// first value.
void TestTables::findsTables_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("tables");

    // The braces in the first comment line hold numbers, yet they are not taken as a table.
    QTest::newRow("flat C array with PROGMEM and comments")
        << "// Kopf { 1, 2 }\n#include <avr/pgmspace.h>\nstatic const unsigned char font[] PROGMEM = {\n"
           "    0x00, 0x00, 0x00, 0x00, 0x00, // space\n    0x00, 0x00, 0x5F, 0x00, 0x00, /* ! */\n};\n"_ba
        << QStringList{u"font:0,0,0,0,0,0,0,95,0,0"_s};
    // Every C literal form of cLiterals_data mixes in one table, and the u and UL suffixes do not
    // change the values.
    QTest::newRow("two-dimensional, every literal form, suffixes")
        << "const uint8_t glyphs[2][5] = {\n  {0x1f, 0X1F, 017, 0b11, 31u},\n  {255UL, 0, 1, 2, 3},\n};"_ba
        << QStringList{u"glyphs:31,31,15,3,31,255,0,1,2,3"_s};
    QTest::newRow("any element type, nested in a function")
        << "void f(void) {\n  uint16_t small[] = {1, 2, 3, 4, 5};\n  int x = 3;\n}\n"_ba << QStringList{u"small:1,2,3,4,5"_s};
    QTest::newRow("two arrays in one declaration")
        << "char a[] = {1,2,3,4,5}, b[5] = {6,7,8,9,10};"_ba << QStringList{u"a:1,2,3,4,5"_s, u"b:6,7,8,9,10"_s};
    // One value over 255 drops the whole array, not just that value. The uint16_t element type
    // alone does not, as the previous row shows.
    QTest::newRow("values above a byte are no byte table")
        << "const uint16_t big[] = {1, 2, 300, 4, 5};\nconst uint8_t ok[] = {1,2,3,4,5};"_ba
        << QStringList{u"ok:1,2,3,4,5"_s};
    // Each of these arrays has one entry that is no plain literal, and that is enough to reject
    // it.
    QTest::newRow("names, casts and negatives are no table")
        << "int a[] = {X, 1, 2, 3, 4};\nint b[] = {(int)1, 2, 3, 4, 5};\nint c[] = {-1, 2, 3, 4, 5};"_ba << QStringList();
    // Four values are too few. The smallest table found in these rows has five.
    QTest::newRow("too short for a character") << "int a[] = {1, 2, 3, 4};"_ba << QStringList();
    QTest::newRow("a struct is no array") << "struct s x = {1, 2, 3, 4, 5};"_ba << QStringList();
    QTest::newRow("braces in strings, characters and comments")
        << "const char *s = \"= {1,2,3,4,5}\"; char c = '{';\n/* x[] = {1,2,3,4,5} */\nint t[] = {5,4,3,2,1};"_ba
        << QStringList{u"t:5,4,3,2,1"_s};
    QTest::newRow("a preprocessor line is no table")
        << "#define FONT { 1, 2, 3, 4, 5 }\n#define X(a) a[] = {1,2,3,4,5}\nint y[] = {1,2,3,4,5};"_ba
        << QStringList{u"y:1,2,3,4,5"_s};
    QTest::newRow("comparison is no initializer") << "if (a[1] == {1,2,3,4,5}) ;"_ba << QStringList();
    // A label names the table, here "FONT", and the RET line closes the run.
    QTest::newRow("assembler: five values per line, label, comments")
        << "; Kopf\nFONT:\tDB 00H,00H,00H,00H,00H ; 32\n\tDB 00h,00h,5Fh,00h,00h ; 33\n\tRET\n"_ba
        << QStringList{u"FONT:0,0,0,0,0,0,0,95,0,0"_s};
    // A run goes on across lines of any length, the directive's case does not matter, and $ marks
    // hex.
    QTest::newRow("assembler: .byte lines of 16 across characters, any case")
        << "font:\n  .BYTE $01,$02,$03,$04,$05,$06,$07,$08\n  .byte $09,$0a\n"_ba
        << QStringList{u"font:1,2,3,4,5,6,7,8,9,10"_s};
    // The unlabelled run is named after the line it starts on, here the first. The blank line and
    // the comment line between the two DEFB lines do not split it.
    QTest::newRow("assembler: blank and comment lines stay inside the run")
        << "\tdefb 1,2,3\n\n; mitten drin\n\tDEFB 4,5,6\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5,6"_s};
    QTest::newRow("assembler: a label starts a table of its own")
        << "A:\tDB 1,2,3,4,5\nB\tDB 6,7,8,9,10\n"_ba << QStringList{u"A:1,2,3,4,5"_s, u"B:6,7,8,9,10"_s};
    // Any other instruction ends a run, and so does a DB of nothing but a string. Each following
    // DB begins a table named after its own line: the third and the fifth here.
    QTest::newRow("assembler: other lines end the run")
        << "\tDB 1,2,3,4,5\n\tLD A,1\n\tDB 6,7,8,9,10\n\tDB \"text\"\n\tDB 1,2,3,4,5\n"_ba
        << QStringList{u"Zeile 1:1,2,3,4,5"_s, u"Zeile 3:6,7,8,9,10"_s, u"Zeile 5:1,2,3,4,5"_s};
    // Inside a run, each value that is no byte takes one place with the value 0. Here these are a
    // character, 300, an expression, and a quoted string that holds a comma. Later values
    // therefore keep their positions, and with them their character codes.
    QTest::newRow("assembler: values that are no byte keep their place in the run")
        << "\tDB 6,7,8,9,10\n\tDB 'A',1,2,3,4\n\tDB 300,1,2,3,4,5\n\tDB 1 + 2, \"a,b\", 7 ; c\n"_ba
        << QStringList{u"Zeile 1:6,7,8,9,10,0,1,2,3,4,0,1,2,3,4,5,0,0,7"_s};
    // AVR's .db takes 0x numbers, and CR LF line ends count as one break.
    QTest::newRow("assembler: AVR .db with 0x, CRLF")
        << ".db 0x01, 0x02, 0x03\r\n.db 0x04, 0x05\r\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5"_s};
    // In a struct initializer only the braces of the designated member are read, so .width = 5 is
    // not part of the table.
    QTest::newRow("struct: its designated member is the table")
        << "const font_t f = { .width = 5, .bitmap = { 1, 2, 3, 4, 5 } };"_ba << QStringList{u"bitmap:1,2,3,4,5"_s};
    // Only the first inner pair of braces is looked at. {1, 2} is too short, so no table is found
    // although the second pair has five values.
    QTest::newRow("struct: only the first pair of braces is looked at")
        << "struct s x = { {1, 2}, {3, 4, 5, 6, 7} };"_ba << QStringList();
    // Bare numbers in balanced braces count as a fragment. Its table starts on the line after the
    // comment.
    QTest::newRow("a fragment: numbers alone, braces balanced")
        << "// Kopf\n{1, 2, 3, 4, 5},\n{6, 7, 8, 9, 10},"_ba << QStringList{u"Zeile 2:1,2,3,4,5,6,7,8,9,10"_s};
    QTest::newRow("no fragment: a word among the numbers") << "1, 2, 3, 4, 5, x\n"_ba << QStringList();
    QTest::newRow("no fragment: a brace left open") << "{1, 2, 3, 4, 5,\n"_ba << QStringList();
    QTest::newRow("no fragment: a brace too many") << "1, 2, 3, 4, 5}, {6\n"_ba << QStringList();
    QTest::newRow("assembler: CR alone ends lines, as old Macintosh files have it")
        << "; Kopf\r\tDB 1,2,3\r\tDB 4,5 ; c\r\tRET\r\tDB 6,7,8,9,10\r"_ba
        << QStringList{u"Zeile 2:1,2,3,4,5"_s, u"Zeile 5:6,7,8,9,10"_s};
    // The lone CR ends a line and the CR LF pair ends one more, so the three DB lines form one run
    // from the first line.
    QTest::newRow("assembler: a stray CR among LF lines ends its line")
        << "\tDB 1,2,3\r\tDB 4,5\r\n\tDB 6\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5,6"_s};
    // The 1000-byte // comment must end at its lone CR, or t would be read as part of the comment.
    QTest::newRow("C: a long // comment ends at a lone CR")
        << "// "_ba + QByteArray(1000, 'x') + "\rint t[] = {1,2,3,4,5};\r// \r\nint u[] = {6,7,8,9,10};"_ba
        << QStringList{u"t:1,2,3,4,5"_s, u"u:6,7,8,9,10"_s};
    // The UTF-8 byte-order mark before the first label is passed over, so the label reads "font".
    QTest::newRow("assembler: a byte-order mark before the first line's label")
        << "\xEF\xBB\xBF" "font:\tDB 1,2,3,4,5\n"_ba << QStringList{u"font:1,2,3,4,5"_s};
    // Labels may hold UTF-8 letters, and a label without a colon still names its table.
    QTest::newRow("assembler: a UTF-8 label, with and without a colon")
        << "f\xC3\xB6nt:\tDB 1,2,3,4,5\nst\xC3\xBC" "ck DB 6,7,8,9,10\n"_ba
        << QStringList{u"fönt:1,2,3,4,5"_s, u"stück:6,7,8,9,10"_s};
    QTest::newRow("C: a UTF-8 name") << "const unsigned char f\xC3\xB6nt[] = {1,2,3,4,5};"_ba
                                     << QStringList{u"fönt:1,2,3,4,5"_s};
    // RETLW lines give one value each and DT lines several, whatever their case. "return" ends the
    // run.
    QTest::newRow("assembler: PIC RETLW and DT lines")
        << "font\n\tretlw 0x01\n\tRETLW 0x02 ; c\n\tretlw 3\n\tdt 4, 5\n\treturn\n"_ba
        << QStringList{u"font:1,2,3,4,5"_s};
    // C block comments between assembler lines, on their own lines or indented, do not break the
    // run.
    QTest::newRow("assembler: C block comments between the lines, as GNU as reads them")
        << "font:\n/* 32\n *  .....\n */\n\t.byte 1,2,3\n  /* 33 */ \n\t.byte 4,5\n"_ba
        << QStringList{u"font:1,2,3,4,5"_s};
    // Quoted semicolons are values, not the start of a comment. ';' and ";" each take a place of
    // 0, as in the row before.
    QTest::newRow("assembler: a semicolon in quotes is no comment")
        << "\tDB 1,2,3,4,5\n\tDB ';', 6, \";\", 7 ; c\n"_ba << QStringList{u"Zeile 1:1,2,3,4,5,0,6,0,7"_s};
    // A thousand empty lines run the line scanner over input that holds no tables at all.
    QTest::newRow("nothing: blank lines") << QByteArray(1000, '\n') << QStringList();
}

void TestTables::findsTables()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, tables);
    QCOMPARE(summary(FoundTables::scan(source)), tables);
}

// A number without letters takes its case from the first number of its own kind that has letters
// in the table. So 0x00 follows 0x1F and writes 0xAB, while 0x2du keeps its own small letters.
// Character literals are written again as hex in that case.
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
    QTest::newRow("C, characters and Arduino binary among numbers")
        << "int t[] = { 0x0a, 'A', B101, '\\x41', 7 };"_ba
        << QList<QByteArray>{"0x0a", "'A'", "B101", "'\\x41'", "7"}
        << QList<QByteArray>{"0xab", "0xab", "B10101011", "0xab", "171"};
    // Assembler hex that starts with a letter gets a leading 0: 0FFH gives 0ABH, and 0ah gives
    // 0abh. The $ and 0x forms need none.
    QTest::newRow("assembler forms")
        << "\tDB 0FFH,$07,%101\n\tdb 0x1f ; c\n\tDB 9, 0ah\n"_ba
        << QList<QByteArray>{"0FFH", "$07", "%101", "0x1f", "9", "0ah"}
        << QList<QByteArray>{"0ABH", "$AB", "%10101011", "0xab", "171", "0abh"};
    // The PIC forms keep their radix letter and its case. 0xAB needs all eight binary digits, so
    // B'101' comes out as B'10101011'.
    QTest::newRow("PIC assembler forms")
        << "font\n\tretlw b'01111110'\n\tRETLW H'7E'\n\tretlw h'0f'\n\tdt D'126', .126, d'007', B'101'\n"_ba
        << QList<QByteArray>{"b'01111110'", "H'7E'", "h'0f'", "D'126'", ".126", "d'007'", "B'101'"}
        << QList<QByteArray>{"b'10101011'", "H'AB'", "h'ab'", "D'171'", ".171", "d'171'", "B'10101011'"};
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
    // places(0, size) asks for all places at once. The loop checks each of them against the text
    // at its offset and against the single-place lookup.
    const QList<NumberPlace> places = table.places(0, table.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        // Offset and length cut exactly the literal out of the source, without its suffix: "0x2du"
        // gives "0x2d".
        QCOMPARE(source.sliced(places[i].offset, places[i].length), written[i]);
        QCOMPARE(SourceFile::formatNumber(0xAB, places[i].form), formatted[i]);
        QCOMPARE(table.place(i).offset, places[i].offset);
    }
}

// A width-prefixed record (width, then its columns) in the middle of a
// table, written with other values: the numbers that stay keep their
// forms, added ones follow on the line, and the text around is kept.
void TestTables::recordsGainAndLoseNumbers_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QList<int>>("now");
    QTest::addColumn<QByteArray>("expected");

    // The record under test is the second one: width 0x03 and three columns, after the one-column
    // record 0x01, 0x7F. The trailing 0x01, 0x40 and the comment must come through unchanged.
    const QByteArray c = "const uint8_t f[] = {\n  0x01, 0x7F,\n  0x03, 0x1f, 0x11, 0x1F, // c\n  0x01, 0x40\n};\n";
    QTest::newRow("as read") << c << QList<int>{3, 0x1F, 0x11, 0x1F} << c;
    // The width becomes 4, written in the form of the width's own place. The extra 0x04 joins the
    // line before the comment, in the form of the record's last number.
    QTest::newRow("one column more")
        << c << QList<int>{4, 0x1F, 0x11, 0x1F, 0x04}
        << QByteArray("const uint8_t f[] = {\n  0x01, 0x7F,\n  0x04, 0x1f, 0x11, 0x1F, 0x04, // c\n  0x01, 0x40\n};\n");
    // The third column goes, together with its separator. The second column's new value 0x10
    // replaces 0x11 in that number's own place.
    QTest::newRow("one column less, the last changed")
        << c << QList<int>{2, 0x1F, 0x10}
        << QByteArray("const uint8_t f[] = {\n  0x01, 0x7F,\n  0x02, 0x1f, 0x10, // c\n  0x01, 0x40\n};\n");
    // A width of 0 leaves only the width number, with the comment still after it.
    QTest::newRow("width 0")
        << c << QList<int>{0} << QByteArray("const uint8_t f[] = {\n  0x01, 0x7F,\n  0x00, // c\n  0x01, 0x40\n};\n");
    // Here the record starts the run: width 2 with two columns, then a tab and a comment.
    const QByteArray assembler = "font:\n\tdb 2,0FH,0FH\t; i\n\tdb 1,40H\n";
    // The two new columns are written as 00H, the form of the last number 0FH, and joined by ","
    // as the source joins them.
    QTest::newRow("assembler, two more")
        << assembler << QList<int>{4, 0x0F, 0x0F, 0, 0}
        << QByteArray("font:\n\tdb 4,0FH,0FH,00H,00H\t; i\n\tdb 1,40H\n");
}

void TestTables::recordsGainAndLoseNumbers()
{
    QFETCH(QByteArray, source);
    QFETCH(QList<int>, now);
    QFETCH(QByteArray, expected);

    const ByteTable table = FoundTables::scan(source).table(0);
    const bool assembler = table.kind() == ByteTable::Kind::Assembler;
    // In C the record starts at index 2, past the one-column record, and spans its width plus
    // three columns. The assembler record starts at 0 and spans its width plus two.
    const qsizetype first = assembler ? 0 : 2;
    const qsizetype size = assembler ? 3 : 4;
    RecordText record;
    record.places = table.places(first, size);
    // In C the anchor is the end of the literal before the record, 0x7F at index 1. In assembler
    // it is the offset of the record's own first number.
    record.anchor = assembler ? record.places.first().offset : table.place(first - 1).literalEnd();
    // Numbers added past the old end take the form of the last place.
    record.form = record.places.last().form;
    record.separator = assembler ? "," : ", ";
    // The old values let appendRecord tell which numbers changed and leave the rest as written.
    QList<int> was;
    for (qsizetype i = first; i < first + size; ++i)
        was.append(table.value(i));
    QByteArray out;
    // appendRecord copies source from offset 0 into out, with the record rewritten, and returns
    // where copying must go on. The untouched tail is then appended.
    const qsizetype cursor = appendRecord(out, source, 0, record, now, was);
    out += QByteArrayView(source).sliced(cursor);
    QCOMPARE(out, expected);
}

// What an export of a proportional font starts from: its widths kept as its
// file keeps them.
void TestTables::proportionalFormsNameWhereTheirWidthsAre_data()
{
    // Each row gives the source, whether the table is a C array, and where the widths live, as the
    // layout of a reading reports them.
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("cArray");
    QTest::addColumn<SetSource::TableLayout::Widths>("widths");

    using W = SetSource::TableLayout::Widths;
    using L = WidthFixtures::Language;
    // Records in C give each glyph's width before its columns.
    QTest::newRow("records in C") << WidthFixtures::records(L::C, "'F', 1, 65, 72, 7", 65, 72) << true
                                  << W::BeforeColumns;
    QTest::newRow("a width table in assembler") << WidthFixtures::widthTable(L::Db, 0, 7, 65, 8) << false
                                                << W::InHeaderTable;
    // A width-table header that fixes every width at 5 yields a font that keeps no widths.
    QTest::newRow("a fixed-width font behind such a header keeps none")
        << WidthFixtures::widthTable(L::C, 5, 7, 65, 8) << true << W::None;
    QTest::newRow("rows with an advance byte") << kAdvanceC << true << W::Beside;
}

void TestTables::proportionalFormsNameWhereTheirWidthsAre()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, cArray);
    QFETCH(SetSource::TableLayout::Widths, widths);

    // "font" only names the file in messages. QVERIFY2 prints the reading error if there is one.
    const SourceReading::Result read = SourceReading::read(source, u"font"_s);
    QVERIFY2(read.source, qPrintable(read.error));
    const std::optional<SetSource::TableLayout> layout = read.source->tableLayout();
    QVERIFY(layout);
    QCOMPARE(layout->cArray, cArray);
    QCOMPARE(layout->widths, widths);
}

void TestTables::placesAcrossCheckpoints()
{
    // 100 numbers, some with comments and line breaks between them: every
    // place is found from the nearest checkpoint alike.
    QByteArray source = "const uint8_t t[] = {\n";
    // offsets records where each number starts, taken before the number is appended, for
    // comparison with place(i) later.
    QList<qsizetype> offsets;
    for (int i = 0; i < 100; ++i) {
        // A block-comment line goes before every seventh number (0, 7, 14, …), which moves later
        // numbers off any even spacing.
        if (i % 7 == 0)
            source += "  /* " + QByteArray::number(i) + " */\n";
        offsets.append(source.size());
        // Each number has two hex digits, and every third one (0, 3, 6, …) has a u suffix, so the
        // literals differ in length too.
        source += "0x" + QByteArray::number(i, 16).rightJustified(2, '0') + (i % 3 == 0 ? "u, " : ", ");
        // After every fifth number (indices 4, 9, 14, …) a line comment ends the line.
        if (i % 5 == 4)
            source += "// Zeile\n";
    }
    source += "};\n";
    const ByteTable table = FoundTables::scan(source).table(0);
    QCOMPARE(table.size(), 100);
    for (int i = 0; i < 100; ++i) {
        // Each of the 100 places must match its recorded offset, wherever it falls between
        // checkpoints.
        QCOMPARE(table.place(i).offset, offsets[i]);
        QCOMPARE(table.value(i), quint8(i));
    }
    // Asking for 70 places from 30 reaches index 99. The offset of that last place must be the
    // last one recorded.
    const QList<NumberPlace> tail = table.places(30, 70);
    QCOMPARE(tail.constLast().offset, offsets.constLast());
}

// groupSize is the number of values in each innermost pair of braces. It is 0 where pairs differ
// in size or numbers stand beside pairs. size is the text in the first brackets.
void TestTables::shapeOfCArrays_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("groupSize");
    QTest::addColumn<QString>("size");  // "-" for no brackets at all
    QTest::addColumn<bool>("preprocessor");

    QTest::newRow("flat") << "int a[10] = {1,2,3,4,5,6,7,8,9,10};"_ba << 1 << 10 << u"10"_s << false;
    QTest::newRow("two-dimensional") << "int a[ 2 ][5] = {{1,2,3,4,5},{6,7,8,9,10}};"_ba << 2 << 5 << u"2"_s << false;
    // The first brackets of "[][5]" are empty, so size is empty while groupSize still reads 5.
    QTest::newRow("size left open") << "int a[][5] = {{1,2,3,4,5},{6,7,8,9,10},};"_ba << 2 << 5 << QString() << false;
    QTest::newRow("size as an expression") << "int a[N*5] = {1,2,3,4,5};"_ba << 1 << 5 << u"N*5"_s << false;
    QTest::newRow("groups of unlike size") << "int a[][5] = {{1,2,3,4,5},{6,7,8}};"_ba << 2 << 0 << QString() << false;
    QTest::newRow("numbers beside groups") << "int a[] = {1,2,3,{4,5}};"_ba << 1 << 0 << QString() << false;
    // The condition X is unknown, and the build's reading takes the first branch. The flat table
    // then holds five values, and groupSize is 5.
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
    // sizeText must be present in every row here. QString() and an empty string compare equal, so
    // empty brackets match a QString() column.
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
    // indexOf finds tables by name. The unlabelled assembler table answers only to "Zeile 5".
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
    // The bare name is ambiguous and finds nothing. A wrong line finds nothing, and a unique name
    // answers only without a suffix.
    QCOMPARE(tables.indexOf(u"font"_s), -1);
    QCOMPARE(tables.indexOf(u"font@3"_s), -1);
    QCOMPARE(tables.indexOf(u"other@6"_s), -1);
    // The guess names the table it took, and that name reads the same table.
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables, {});
    LayoutConstraints named;
    named.table = tables.name(guess.table);
    // Constraining the guess to the name it reported must give the same table.
    QCOMPARE(LayoutGuess::guess(tables, named).table, guess.table);
}

void TestTables::preprocessorBranches_data()
{
    QTest::addColumn<QByteArray>("source");
    // "name:values" for each table found, in order; "-" before one a plain
    // build of the file does not compile.
    QTest::addColumn<QStringList>("tables");

    QTest::newRow("#if 0, #else")
        << "int f[] = {\n1,2,3,4,5,\n#if 0 /* alt */\n9,9,9,9,9,\n#else\n6,7,8,9,10,\n#endif // neu\n};\n"_ba
        << QStringList{u"f:1,2,3,4,5,6,7,8,9,10"_s, u"-f@3:1,2,3,4,5,9,9,9,9,9"_s};
    // The file's own #define makes BIG known, so the build takes the #ifdef branch.
    QTest::newRow("#ifdef of the file's own #define")
        << "#define BIG\nint f[] = {\n#ifdef BIG\n1,2,3,4,5,\n#else\n6,7,8,9,10,\n#endif\n};\n"_ba
        << QStringList{u"f:1,2,3,4,5"_s, u"-f@5:6,7,8,9,10"_s};
    QTest::newRow("#ifdef after #undef")
        << "#define BIG\n#undef BIG\nint f[] = {\n#ifdef BIG\n1,2,3,4,5,\n#else\n6,7,8,9,10,\n#endif\n};\n"_ba
        << QStringList{u"f:6,7,8,9,10"_s, u"-f@4:1,2,3,4,5"_s};
    // #ifndef WIDE holds, so WIDE becomes 1. !(WIDE > 0) is then false, and the build takes #else.
    QTest::newRow("#ifndef X, #define X 1, then #if on X")
        << "#ifndef WIDE\n#define WIDE 1\n#endif\nint f[] = {\n#if !(WIDE > 0)\n1,2,3,4,5,\n#else\n6,7,8,9,10,\n"
           "#endif\n};\n"_ba
        << QStringList{u"f:6,7,8,9,10"_s, u"-f@5:1,2,3,4,5"_s};
    // __AVR__ is set only by a build and SMALL is unknown, so the condition is undecided and the
    // first branch is taken.
    QTest::newRow("a macro only the build can pass: the first branch")
        << "int f[] = {\n#if defined(__AVR__) || SMALL\n1,2,3,4,5,\n#else\n6,7,8,9,10,\n#endif\n};\n"_ba
        << QStringList{u"f:1,2,3,4,5"_s, u"-f@4:6,7,8,9,10"_s};
    // The #undef and #define under #if 0 are skipped, so BIG stays 0 and #if BIG takes #else.
    QTest::newRow("a #define in a branch not taken counts not")
        << "#define BIG 0\n#if 0\n#undef BIG\n#define BIG 1\n#endif\nint f[] = {\n#if BIG\n1,2,3,4,5,\n#else\n"
           "6,7,8,9,10,\n#endif\n};\n"_ba
        << QStringList{u"f:6,7,8,9,10"_s, u"-f@7:1,2,3,4,5"_s};
    // SIZE 2 takes the #elif. The #if branch and the #else branch become the readings named at the
    // lines of their directives.
    QTest::newRow("#elif")
        << "#define SIZE 2\nint f[] = {\n#if SIZE == 1\n1,2,3,4,5,\n#elif SIZE == 2\n6,7,8,9,10,\n#else\n"
           "11,12,13,14,15,\n#endif\n};\n"_ba
        << QStringList{u"f:6,7,8,9,10"_s, u"-f@3:1,2,3,4,5"_s, u"-f@7:11,12,13,14,15"_s};
    QTest::newRow("nested")
        << "#define BIG 1\nint f[] = {\n1,2,3,4,5,\n#if BIG\n#ifdef THIN\n10,11,12,13,14,\n#else\n20,21,22,23,24,\n"
           "#endif\n#else\n30,31,32,33,34,\n#endif\n};\n"_ba
        << QStringList{u"f:1,2,3,4,5,10,11,12,13,14"_s, u"-f@10:1,2,3,4,5,30,31,32,33,34"_s,
                       u"-f@7:1,2,3,4,5,20,21,22,23,24"_s};
    // A branch without #else gives an empty alternative, named at the line of its #endif.
    QTest::newRow("an #if without #else")
        << "int f[] = {\n1,2,3,4,5,\n#ifdef MORE\n6,7,8,9,10,\n#endif\n};\n"_ba
        << QStringList{u"f:1,2,3,4,5,6,7,8,9,10"_s, u"-f@5:1,2,3,4,5"_s};
    // Two separate declarations give two tables, each named by its own line. The one under #ifdef
    // BIG is outside the build because BIG was undefined, and the tables follow source order.
    QTest::newRow("whole fonts around the declarations")
        << "#undef BIG\n#ifdef BIG\nconst unsigned char font[] = {1,2,3,4,5};\n#else\n"
           "const unsigned char font[] = {6,7,8,9,10};\n#endif\n"_ba
        << QStringList{u"-font@3:1,2,3,4,5"_s, u"font@5:6,7,8,9,10"_s};
    QTest::newRow("directives inside comments and strings count not")
        << "const char *s = \"x\\\n#if 0\";\nint f[] = {\n1,2,3,4,5, /*\n#if 0\n*/ 6,7,8,9,10,\n// #else\n};\n"
           "int g[] = {\n#if 0\n/*\n#endif\n*/\n9,9,9,9,9,\n#endif\n1,2,3,4,5,\n};\n"_ba
        << QStringList{u"f:1,2,3,4,5,6,7,8,9,10"_s, u"g:1,2,3,4,5"_s, u"-g@10:9,9,9,9,9,1,2,3,4,5"_s};
    // The #if stands between the "=" and the brace, so the readings are whole initializers. g,
    // after the #endif, is not affected.
    QTest::newRow("branches between = and {")
        << "int f[] =\n#if 0\n{9,9,9,9,9};\n#else\n{1,2,3,4,5};\n#endif\nint g[] = {6,7,8,9,10};\n"_ba
        << QStringList{u"f:1,2,3,4,5"_s, u"-f@2:9,9,9,9,9"_s, u"g:6,7,8,9,10"_s};
    // The branch holds only a comment. Its reading would equal the build's values, so no second
    // table appears.
    QTest::newRow("a branch of nothing but comments is no other table")
        << "int f[] = {\n1,2,3,4,5,\n#ifdef OLD\n// nichts\n#endif\n};\n"_ba << QStringList{u"f:1,2,3,4,5"_s};
}

void TestTables::preprocessorBranches()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, tables);
    const FoundTables found = FoundTables::scan(source);
    QStringList result;
    for (qsizetype i = 0; i < found.count(); ++i) {
        const ByteTable table = found.table(i);
        QStringList values;
        for (const char value : table.values())
            values.append(QString::number(quint8(value)));
        // A leading "-" marks readings outside the build, in the row's own format.
        result.append((table.inBuild() ? u""_s : u"-"_s) + found.name(i) + u':' + values.join(u','));
        // Every name, plain or with a suffix, must find its own index again.
        QCOMPARE(found.indexOf(found.name(i)), i);
    }
    QCOMPARE(result, tables);
}

void TestTables::conditions_data()
{
    QTest::addColumn<QByteArray>("defines");
    QTest::addColumn<QByteArray>("condition");
    QTest::addColumn<bool>("first");  // whether a build takes the first branch

    QTest::newRow("0") << QByteArray() << "0"_ba << false;
    QTest::newRow("1, with comments") << QByteArray() << "1 /* an */ // aus"_ba << true;
    QTest::newRow("a value") << "#define X 2\n"_ba << "X"_ba << true;
    // A backslash at the end of the line carries the condition on to the next line. X > 2 with X
    // as 2 is false.
    QTest::newRow("a comparison, continued on the next line") << "#define X 2\n"_ba << "X \\\n > 2"_ba << false;
    QTest::newRow("arithmetic in parentheses") << "#define W 5\n"_ba << "(W + 1) * 2 == 12"_ba << true;
    // X expands to Y, and Y to 0, so X is false.
    QTest::newRow("a macro naming a macro") << "#define Y 0\n#define X Y\n"_ba << "X"_ba << false;
    QTest::newRow("defined X and a value") << "#define X 1\n"_ba << "defined X && X < 2"_ba << true;
    QTest::newRow("!defined after #undef") << "#define X\n#undef X\n"_ba << "!defined(X)"_ba << true;
    // A name that was #undef'd counts as 0, as in C.
    QTest::newRow("a name after #undef is 0") << "#undef X\n"_ba << "X"_ba << false;
    // A known true side settles "||", and a known false side settles "&&", whatever the unknown
    // name would be.
    QTest::newRow("|| with a known true side") << "#define X 1\n"_ba << "UNKNOWN || X"_ba << true;
    QTest::newRow("&& with a known false side") << "#define X 0\n"_ba << "UNKNOWN && X"_ba << false;
    QTest::newRow("unknown: the first branch") << QByteArray() << "UNKNOWN && 1"_ba << true;
    // A function-like macro is not expanded. The condition stays undecided, and the first branch
    // is taken.
    QTest::newRow("a function macro: the first branch") << "#define F(a) 0\n"_ba << "F(1)"_ba << true;
    QTest::newRow("not understood: the first branch") << QByteArray() << "1 +"_ba << true;
}

// Which branch a build takes, on the file's own macros.
void TestTables::conditions()
{
    QFETCH(QByteArray, defines);
    QFETCH(QByteArray, condition);
    QFETCH(bool, first);
    // The condition is put between two five-value branches after the defines. So value 0 shows
    // which branch a reading took: 1 for the first, 6 for #else.
    const QByteArray source = defines + "int f[] = {\n#if " + condition + "\n1,2,3,4,5,\n#else\n6,7,8,9,10,\n#endif\n};\n";
    const FoundTables tables = FoundTables::scan(source);
    QCOMPARE(tables.count(), 2);
    // With one declaration the build's reading is table 0 and the other branch is table 1.
    QCOMPARE(tables.table(0).value(0), first ? 1 : 6);
    QCOMPARE(tables.table(1).value(0), first ? 6 : 1);
}

void TestTables::manyBranchesGiveEightOtherTables()
{
    // An #ifdef around every character: the build's reading and eight others.
    QByteArray source = "int f[] = {\n";
    // Twenty characters, each under an #ifdef of an unknown macro. The build takes every first
    // branch and reads all 100 values.
    for (int character = 0; character < 20; ++character)
        source += "#ifdef C" + QByteArray::number(character) + "\n1,2,3,4,5,\n#endif\n";
    source += "};\n";
    const FoundTables tables = FoundTables::scan(source);
    // Each other reading leaves out one character's five values, leaving 95. Only eight such
    // readings are kept, so the count is 1 + 8.
    QCOMPARE(tables.count(), 9);
    QCOMPARE(tables.table(0).size(), 100);
    QVERIFY(tables.table(0).inBuild());
    for (qsizetype i = 1; i < tables.count(); ++i) {
        QCOMPARE(tables.table(i).size(), 95);
        QVERIFY(!tables.table(i).inBuild());
    }
}

void TestTables::editInsideTheBranchRead_data()
{
    QTest::addColumn<qsizetype>("table");
    // Table 0 is the build's reading, the #else branch. Table 1 is the #if 0 branch.
    QTest::newRow("the branch a build takes") << qsizetype(0);
    QTest::newRow("the other branch") << qsizetype(1);
}

// A lamp change rewrites numbers of the branch read only: the other branch
// and the directive lines stay byte for byte, and undo gives the file back.
void TestTables::editInsideTheBranchRead()
{
    QFETCH(qsizetype, table);
    // Each branch 40 numbers: their places are found again from checkpoints
    // on both sides of the branch passed over.
    QByteArray source = "const uint8_t font[] = {\n  0x00, 0x00, 0x00, 0x00, 0x00,\n#if 0\n";
    // Appends eight lines of five hex numbers counting up from "from": 0x10 to 0x37 for the #if 0
    // branch, and 0x40 to 0x67 for #else.
    const auto branch = [&source](int from) {
        for (int line = 0; line < 8; ++line) {
            source += "  ";
            for (int i = 0; i < 5; ++i)
                source += "0x" + QByteArray::number(from + line * 5 + i, 16).rightJustified(2, '0') + ", ";
            source += '\n';
        }
    };
    branch(0x10);
    source += "#else\n";
    branch(0x40);
    source += "#endif\n  0x01, 0x02, 0x03, 0x04, 0x05,\n};\n";
    const FoundTables found = FoundTables::scan(source);
    QCOMPARE(found.count(), 2);
    TableSource font = readOrFail<TableSource>(found, table, columnsLayout());
    // Five shared values, forty in the branch and five more make 50 values: ten characters of five
    // columns.
    QCOMPARE(font.characterCount(), 10);
    const TableSource asRead = readOrFail<TableSource>(found, table, columnsLayout());
    for (qsizetype i = 0; i < font.characterCount(); ++i)
        font.setCharacter(i, font.character(i).inverted());
    const QByteArray written = font.write();
    const QList<QByteArray> before = source.split('\n');
    const QList<QByteArray> after = written.split('\n');
    QCOMPARE(after.size(), before.size());
    const qsizetype branchLine = table == 0 ? 12 : 3;  // of the branch read, from 0
    for (qsizetype line = 0; line < before.size(); ++line) {
        const bool read = line == 1 || line == 21 || (line >= branchLine && line < branchLine + 8);
        QVERIFY2((after[line] != before[line]) == read, before[line].constData());
    }
    const FoundTables rescanned = FoundTables::scan(written);
    QCOMPARE(rescanned.count(), 2);
    const TableSource reread = readOrFail<TableSource>(rescanned, table, columnsLayout());
    QCOMPARE(reread.characters(), font.characters());
    const TableSource other = readOrFail<TableSource>(rescanned, 1 - table, columnsLayout());
    // Characters 0 and 9 come from the shared lines, which the edit rewrote. Only characters 1 to
    // 8 of the other branch must be as before.
    for (qsizetype i = 1; i < 9; ++i)
        QCOMPARE(other.character(i), readOrFail<TableSource>(found, 1 - table, columnsLayout()).character(i));
    for (qsizetype i = 0; i < font.characterCount(); ++i)
        font.setCharacter(i, asRead.character(i));
    QCOMPARE(font.write(), source);
    QString why;
    // A preprocessor line inside the table rules out inserting or removing characters, and this is
    // the reason given.
    QVERIFY(!font.canInsertOrRemove(&why));
    QCOMPARE(why, u"In der Tabelle stehen Präprozessorzeilen."_s);
}

void TestTables::guessTakesTheBranchBuilt_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("name");  // of the table the guess takes

    // The template's digits drawn twice: in a branch the build passes over
    // as lit blocks, in the branch it takes as they are.
    QByteArray inside = fontFixture("columns_flat.c");
    // zero is the start of the line that holds "// 48 0". afterNine is the start of the line after
    // "// 57 9".
    const qsizetype zero = inside.lastIndexOf('\n', inside.indexOf("// 48 0")) + 1;
    const qsizetype afterNine = inside.indexOf('\n', inside.indexOf("// 57 9")) + 1;
    QByteArray blocks;
    for (int digit = 0; digit < 10; ++digit)
        blocks += "    0x7f, 0x7f, 0x7f, 0x7f, 0x7f,\n";
    // The later position is filled first, so inserting "#endif" there leaves zero still valid for
    // the second insertion.
    inside.insert(afterNine, "#endif\n");
    // The build skips #if 0 and reads the original digits under #else. The ten lines of 0x7f
    // belong to the other reading.
    inside.insert(zero, "#if 0 /* alte Ziffern */\n" + blocks + "#else\n");
    // A single declaration keeps its plain name for the build's reading.
    QTest::newRow("#if 0 inside the table") << inside << u"font5x7"_s;

    const QByteArray font = fontFixture("columns_flat.c");
    const QByteArray twice = "#ifdef BIG\n" + font + "#else\n" + font + "#endif\n";
    // The name's suffix is the line of the fixture's fifth line. With n newline-ended lines in the
    // fixture, the second copy begins on line n + 4, after "#undef BIG", "#ifdef BIG", n lines and
    // "#else". Its fifth line is n + 8, that is second + 1.
    const int second = int(font.count('\n')) + 7;
    QTest::newRow("whole fonts, the second built")
        << "#undef BIG\n" + twice << u"font5x7@%1"_s.arg(second + 1);
    QTest::newRow("whole fonts, the first built, defined so")
        << "#ifndef BIG\n#define BIG 1\n#endif\n#if BIG\n" + font + "#else\n" + font + "#endif\n"
        << u"font5x7@%1"_s.arg(9);
}

void TestTables::guessTakesTheBranchBuilt()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, name);
    const FoundTables tables = FoundTables::scan(source);
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables);
    QCOMPARE(tables.name(guess.table), name);
    QCOMPARE(guess.layout, columnsLayout());
    QCOMPARE(guess.certainty, LayoutGuess::Certainty::Sure);
    const TableSource read = readOrFail<TableSource>(tables, guess.table, guess.layout);
    // The read gives the template's 96 characters, the same as those of the fixture read alone.
    QCOMPARE(read.characterCount(), 96);
    QCOMPARE(read.characters(), readTable(fontFixture("columns_flat.c"), columnsLayout()).characters());
}

void TestTables::fixturesAreTheTemplate_data() { addFixtureRows(); }

void TestTables::fixturesAreTheTemplate()
{
    // The font fixtures are the template rendered, nothing else.
    QFETCH(int, fixture);
    const FontFixture font = fontFixtures().at(fixture);
    // The template rendered in each fixture's layout and style must equal the stored file, byte
    // for byte.
    COMPARE_GOLDEN(renderFont(font), u"../fixtures/fonts/"_s + QLatin1StringView(font.file));
}

// Uses the same rows, one per font fixture, as fixturesAreTheTemplate_data.
void TestTables::readsEveryLayout_data() { addFixtureRows(); }

void TestTables::readsEveryLayout()
{
    QFETCH(int, fixture);
    const FontFixture font = fontFixtures().at(fixture);
    const QByteArray bytes = fontFixture(font.file);
    const FoundTables tables = FoundTables::scan(bytes);
    // Each fixture holds exactly one table.
    QCOMPARE(tables.count(), 1);
    TableSource source = readTable(bytes, font.layout);
    const CharacterSet expected = fixtureCharacters(font);
    QCOMPARE(source.characters(), expected);
    // Rendered with descenders, six characters of the template carry lamps in the eighth row;
    // without descenders, none do.
    QCOMPARE(source.characters().eighthRowCount(), font.descenders ? 6 : 0);
    // Reading and writing without an edit gives the file back.
    QCOMPARE(source.write(), bytes);
    // Every character set to itself, as an editor would after an undo.
    for (qsizetype i = 0; i < source.characterCount(); ++i)
        source.setCharacter(i, source.character(i).inverted().inverted());
    QCOMPARE(source.write(), bytes);
}

void TestTables::refusesTableWithoutCharacter()
{
    const QByteArray bytes = "int t[] = {1, 2, 3, 4, 5, 6, 7};";
    // Seven values cannot hold one character of eight row bytes. The read fails with a message
    // that names the table.
    const auto rows = TableSource::read(FoundTables::scan(bytes), 0, fixtureLayout(ByteLayout::Orientation::Rows, 4, 8, true));
    QVERIFY(!rows.source);
    QCOMPARE(rows.error, u"„Eingabe“: Die Tabelle „t“ enthält in diesem Aufbau kein ganzes Zeichen."_s);
    ByteLayout skipping = columnsLayout();
    // With three header bytes, four values are left for five column bytes. With two, five are
    // left: exactly one character.
    skipping.skip = 3;
    QVERIFY(!TableSource::read(FoundTables::scan(bytes), 0, skipping).source);
    skipping.skip = 2;
    QCOMPARE(TableSource::read(FoundTables::scan(bytes), 0, skipping).source->characterCount(), 1);
}

void TestTables::refusesTableWithOddValue_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("value");
    const auto assembler = [](const char *row, const QByteArray &value) {
        QTest::newRow(row) << "font:\tDB 1,2,3,4,5\n\tDB 6,7,"_ba + value + ",9,10 ; 33\n\tDB 11,12,13,14,15\n"_ba
                           << u"font.asm"_s << 15 << 2 << value;
    };
    assembler("negative", "-1"_ba);
    assembler("above a byte", "$1FF"_ba);
    assembler("a character", "'A'"_ba);
    assembler("a string with a comma", "\"a,b\""_ba);
    // Twenty digits overflow any byte and must not wrap into one.
    assembler("twenty digits", "12345678901234567890"_ba);
    // Only \x escapes of a MicroPython byte string are numbers.
    const auto byteString = [](const char *row, const QByteArray &value) {
        QTest::newRow(row) << "font = bytearray(b'\\x00\\x00\\x00\\x00\\x00\\x00\\x00" + value + "\\x00\\x00')\n"
                           << u"font.py"_s << 10 << 1 << value;
    };
    byteString("a plain character in a byte string", "_"_ba);
    byteString("a digit in a byte string", "7"_ba);
    byteString("another escape in a byte string", "\\n"_ba);
}

void TestTables::refusesTableWithOddValue()
{
    // One odd value neither splits the table nor shifts the codes after it: the table is refused, naming it.
    QFETCH(QByteArray, source);
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(int, line);
    QFETCH(QByteArray, value);
    // The scan keeps every entry, so size counts the odd value too.
    const FoundTables tables = FoundTables::scan(source);
    QCOMPARE(tables.count(), 1);
    QCOMPARE(tables.table(0).size(), size);
    // The file name is passed for the message, which names file, line and the value's text.
    const TableSource::ReadResult read = TableSource::read(tables, 0, columnsLayout(), file);
    QVERIFY(!read.source);
    QCOMPARE(read.error, u"„%1“: Zeile %2: %3 ist kein Byte – die Tabelle „font“ wird nicht gelesen, damit kein Zeichen "
                         "einen falschen Code bekommt."_s.arg(file).arg(line).arg(QString::fromLatin1(value)));
}

void TestTables::leftAlone()
{
    const QByteArray bytes = "const uint8_t other[] = {1,2,3,4,5};\n"
                             "const uint8_t font[] = {\n  6, 5, 7,\n  1,2,3,4,5,\n  6,7,8,9,10,\n  11,12\n};\n"
                             "\tDB 1,2,3,4,5,6\n";
    ByteLayout layout = columnsLayout();
    layout.skip = 3;
    // Reads table 1, the font, skipping three header bytes. 3 + 2 × 5 of its 15 values leaves two
    // after the last whole character.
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

    // Each row reads its fixture in that fixture's own layout. The changed lines are listed as "-"
    // before and "+" after.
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
    // With lit = 0 and two characters on a line, only the line's second half, A's five columns,
    // changes.
    QTest::newRow("decimal, lit = 0, bit 7 kept")
        << u"columns_msb6_low.c"_s << layoutOf("columns_msb6_low.c")
        << QList<QByteArray>{"-    193, 190, 162, 170, 195, 192, 183, 183, 183, 192,",
                             "+    193, 190, 162, 170, 195, 239, 223, 129, 223, 239,"};
    // With eight bytes a line across characters, A's seven row bytes straddle two lines, and both
    // are rewritten.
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
    // A's index counts from the layout's first code, so 65 - 32 = 33 where codes start at 32.
    const qsizetype a = 'A' - layout.firstCode;
    source.setCharacter(a, source.character(a).withLampsOf(kArrow));
    // changedLines must list exactly the lines that hold A's numbers.
    QCOMPARE(changedLines(bytes, source.write()), changed);
    const auto reread = TableSource::read(FoundTables::scan(source.write()), 0, layout);
    QCOMPARE(reread.source->characters(), source.characters());
    // Setting A back to a glyph freshly read restores every byte.
    source.setCharacter(a, readTable(bytes, layout).character(a));
    QCOMPARE(source.write(), bytes);
}
void TestTables::lampSwitchChangesOneBit_data()
{
    QTest::addColumn<ByteLayout>("layout");

    using O = ByteLayout::Orientation;
    // For both polarities: rows with column 1 in bit 4 or bit 0, seven or eight bytes; columns
    // with row 1 in bit 0, 6 or 7, with and without an eighth row, each also with a spacer byte.
    for (const bool high : {true, false}) {
        const char *polarity = high ? "active high" : "active low";
        for (const int bit : {4, 0}) {
            for (const int bytes : {7, 8})
                QTest::addRow("rows, column 1 in bit %d, %d bytes, %s", bit, bytes, polarity)
                    << fixtureLayout(O::Rows, bit, bytes, high);
        }
        for (const int bit : {0, 6, 7}) {
            for (const bool eighth : {true, false}) {
                // Row 1 in bit 6 without an eighth row is left out of the rows.
                if (bit == 6 && !eighth)
                    continue;
                ByteLayout layout = fixtureLayout(O::Columns, bit, 7, high);
                layout.columnEighthRow = eighth;
                QTest::addRow("columns, row 1 in bit %d, %s, %s", bit, eighth ? "eighth row" : "no eighth row", polarity)
                    << layout;
                // A sixth byte that is no lamp: a spacer stays as it was read.
                layout.spacer = true;
                QTest::addRow("columns, row 1 in bit %d, %s, spacer, %s", bit, eighth ? "eighth row" : "no eighth row",
                              polarity)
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
    // The table holds one character: the first bytesPerCharacter bytes of the pattern, as
    // two-digit hex.
    for (int i = 0; i < layout.bytesPerCharacter(); ++i)
        numbers.append(u"0x%1"_s.arg(int(kPattern[std::size_t(i)]), 2, 16, QChar(u'0')));
    const QByteArray bytes = "const unsigned char font[] = {" + numbers.join(u", "_s).toUtf8() + "};\n";
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            // The table is read afresh for every lamp, so exactly one lamp differs from the source
            // when it is written.
            TableSource source = readTable(bytes, layout);
            Glyph glyph = source.character(0);
            glyph.setLit(row, column, !glyph.lit(row, column));
            source.setCharacter(0, glyph);
            const FoundTables rescan = FoundTables::scan(source.write());
            const QByteArrayView written = rescan.table(0).values();
            // placeOf gives the byte and the bit that hold lamp (row, column) in this layout.
            const auto place = layout.placeOf(row, column);
            QVERIFY(place);
            for (int i = 0; i < layout.bytesPerCharacter(); ++i) {
                // Only that byte may differ, and only by that bit: a place at byte 0, bit 0 would
                // turn 0xAA into 0xAB. Bits of no lamp, of a spacer or of an eighth row keep the
                // pattern.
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

    // $09 is rewritten in capitals after the capital $1F numbers, although a small 0x1f comes
    // first. Case is taken from numbers of the same kind.
    QTest::newRow("$ among capital $, a small 0x first")
        << "\tDB $09,0x1f,$1F,$1F,$1F,$1F,$1F\n"_ba << "\tDB $0B,0x1f,$1F,$1F,$1F,$1F,$1F\n"_ba;
    QTest::newRow("0x among small 0x, a capital $ first")
        << "\tDB 0x09,$1F,0x1f,0x1f,$1F,$1F,$1F\n"_ba << "\tDB 0x0b,$1F,0x1f,0x1f,$1F,$1F,$1F\n"_ba;
    // No $ number has letters, so capitals are used despite the small 0x1f.
    QTest::newRow("$ without letters of its kind, a small 0x first")
        << "\tDB $09,0x1f,$10,$10,$10,$10,$10\n"_ba << "\tDB $0B,0x1f,$10,$10,$10,$10,$10\n"_ba;
    QTest::newRow("C, no letters at all")
        << "const unsigned char f[] = {0x09, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};\n"_ba
        << "const unsigned char f[] = {0x0B, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};\n"_ba;
    // A small letter later in the table still sets small case for the rewritten number.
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
    // Row bytes with column 1 in bit 4 put column 4 in bit 1. Lighting lamp (1, 4) adds 0x02 to
    // the first byte: 0x09 becomes 0x0B.
    const ByteLayout layout = fixtureLayout(ByteLayout::Orientation::Rows, 4, 7, true);
    TableSource source = readTable(before, layout);
    Glyph glyph = source.character(0);
    glyph.setLit(1, 4, true);
    source.setCharacter(0, glyph);
    QCOMPARE(source.write(), after);
}

void TestTables::insertAndRemove_data()
{
    // Each source holds the three characters 32, 33 and 34. golden names the file that the final
    // state is compared with.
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
    // Every one of these sources allows inserting and removing characters.
    QVERIFY(table.canInsertOrRemove());
    const Glyph space = table.character(0);
    const Glyph exclamation = table.character(1);
    const Glyph quoteGlyph = table.character(2);
    const Glyph corner = glyphFromArt({"#...."});

    table.setCharacter(1, kArrow);  // space, arrow, quote
    table.insertCharacter(0, corner);  // corner, space, arrow, quote
    table.insertCharacter(4, kArrow);  // corner, space, arrow, quote, arrow
    const QByteArray inserted = table.write();
    // removeCharacter returns what it took out of the text. Passing that back to insertCharacter
    // restores the text as it stood, not a freshly formatted version.
    const SetSource::Taken quote = table.removeCharacter(3);  // corner, space, arrow, arrow
    const SetSource::Taken arrow = table.removeCharacter(2);  // corner, space, arrow
    const QByteArray removed = table.write();
    table.insertCharacter(1, exclamation);  // corner, !, space, arrow
    QCOMPARE(table.characters().glyphs, (QList<Glyph>{corner, exclamation, space, kArrow}));
    COMPARE_GOLDEN(table.write(), golden);
    // Rescanned, the written text reads the same four characters.
    const auto reread = TableSource::read(FoundTables::scan(table.write()), 0, columnsLayout());
    QVERIFY(reread.source);
    QCOMPARE(reread.source->characters(), table.characters());

    // Undone in turn: the removed characters come back byte for byte.
    table.removeCharacter(1);
    // Undoing the last insertion gives the text as it was after the two removals.
    QCOMPARE(table.write(), removed);
    // Inserting again with the taken text gives the state after the insertions, byte for byte.
    table.insertCharacter(2, kArrow, arrow);
    table.insertCharacter(3, quoteGlyph, quote);
    QCOMPARE(table.write(), inserted);
    table.removeCharacter(4);
    table.removeCharacter(0);
    table.setCharacter(1, exclamation);
    // The remaining undo steps bring back the untouched source.
    QCOMPARE(table.write(), source);
    // And done again.
    table.setCharacter(1, kArrow);
    table.insertCharacter(0, corner);
    table.insertCharacter(4, kArrow);
    // Redoing gives the same text as the first time.
    QCOMPARE(table.write(), inserted);
    table.removeCharacter(3);
    table.removeCharacter(2);
    table.insertCharacter(1, exclamation);
    COMPARE_GOLDEN(table.write(), golden);
}

// A comment carried on by a backslash is left out of what an appended
// character copies, its second line too.
void TestTables::appendedCharacterLeavesContinuedCommentOut()
{
    // The first character's // comment ends in a backslash before CR LF, which carries it on to
    // the next line. That line holds no numbers.
    const QByteArray source = "const uint8_t font[] = {\n    0x00, 0x00, 0x00, 0x00, 0x00, // 32 \\\r\n    fr\xFChere Fassung\r\n"
                              "    0x00, 0x00, 0x5F, 0x00, 0x00  // 33\n};\n"_ba;
    TableSource table = readTable(source, columnsLayout());
    QCOMPARE(table.characters().glyphs.size(), 2);
    table.insertCharacter(2, kArrow);
    // The appended character goes after the last one with a four-space indent. The old last line
    // gains a comma and a CR LF, and "// 33" stays at the end. Neither line of the continued
    // comment is copied.
    QCOMPARE(table.write(), "const uint8_t font[] = {\n    0x00, 0x00, 0x00, 0x00, 0x00, // 32 \\\r\n    fr\xFChere Fassung\r\n"
                            "    0x00, 0x00, 0x5F, 0x00, 0x00,\r\n    0x04, 0x02, 0x3F, 0x02, 0x04  // 33\n};\n"_ba);
}

void TestTables::whyNoInsertOrRemove_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QString>("reason");  // empty: both allowed

    QTest::newRow("flat C") << "int t[] = {1,2,3,4,5};"_ba << 0 << QString();
    QTest::newRow("assembler") << "\tDB 1,2,3,4,5\n"_ba << 0 << QString();
    // Three header bytes might hold the number of characters, so the count may not change.
    QTest::newRow("header bytes") << "\tDB 1,2,3,4,5,6,7,8\n"_ba << 3
                                  << u"Vor den Zeichen stehen Kopfbytes, die ihre Anzahl enthalten können."_s;
    QTest::newRow("values before the table in its struct")
        << "const font_t f = { 5, 7, {1,2,3,4,5} };"_ba << 0
        << u"Vor der Tabelle stehen Werte, die die Anzahl ihrer Zeichen enthalten können."_s;
    // A struct whose only value is the table allows both.
    QTest::newRow("a struct's table alone") << "const font_t f = { {1,2,3,4,5} };"_ba << 0 << QString();
    QTest::newRow("preprocessor line") << "int t[] = {\n1,2,3,4,5,\n#ifdef X\n6,7,8,9,10,\n#endif\n};"_ba << 0
                                       << u"In der Tabelle stehen Präprozessorzeilen."_s;
    QTest::newRow("three dimensions") << "int t[1][2][5] = {{{1,2,3,4,5},{6,7,8,9,10}}};"_ba << 0
                                      << u"Die Tabelle hat mehr als zwei Dimensionen."_s;
    // Each brace pair holds 10 values, while a character of columnsLayout has 5.
    QTest::newRow("two characters a pair of braces")
        << "int t[][10] = {{1,2,3,4,5,6,7,8,9,10}};"_ba << 0
        << u"Die geschweiften Klammern der Tabelle fassen je 10 Werte, ein Zeichen hat 5."_s;
    QTest::newRow("braces of unlike size") << "int t[][5] = {{1,2,3,4,5},{6,7,8}};"_ba << 0
                                           << u"Die geschweiften Klammern der Tabelle fassen ungleich viele Werte."_s;
    QTest::newRow("size as an expression") << "int t[N*5] = {1,2,3,4,5};"_ba << 0
                                           << u"Die Größe „N*5“ in den eckigen Klammern ist keine Zahl."_s;
    // The suffix u still leaves 5 a number.
    QTest::newRow("size with a suffix") << "int t[5u] = {1,2,3,4,5};"_ba << 0 << QString();
    QTest::newRow("designated initializers")
        << "int t[][5] = {['A'] = {1,2,3,4,5}, ['B'] = {6,7,8,9,10}};"_ba << 0
        << u"Die Zeichen tragen ihre Codes als Schlüssel ([65] = …)."_s;
    QTest::newRow("MicroPython list") << "font = [1, 2, 3, 4, 5]\n"_ba << 0 << QString();
    QTest::newRow("MicroPython bytes of a list") << "font = bytes([1, 2, 3, 4, 5])\n"_ba << 0 << QString();
    QTest::newRow("MicroPython list of lists")
        << "font = [[1, 2, 3, 4, 5], [6, 7, 8, 9, 10]]\n"_ba << 0 << u"Die Zeichen stehen in eigenen Klammern."_s;
    // A dict keyed by character carries each code as its key, like designated initializers in C.
    QTest::newRow("MicroPython dict") << "FONT = {'A': [1, 2, 3, 4, 5], 'B': [6, 7, 8, 9, 10]}\n"_ba << 0
                                      << u"Die Zeichen tragen ihre Codes als Schlüssel ('A': …)."_s;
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
    // Asked without a pointer for the reason, the answer must be the same.
    QCOMPARE(table.canInsertOrRemove(&why), reason.isEmpty());
    QCOMPARE(why, reason);
    QCOMPARE(table.canInsertOrRemove(), reason.isEmpty());
}

void TestTables::formsOfRealFiles_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("tables");     // found in the file
    QTest::addColumn<QString>("words");  // the guess, for the font's table
    QTest::addColumn<int>("count");      // numbers in the font's table
    QTest::addColumn<QString>("note");   // among the skipped lines, where one is expected
    // Lamp (1, 2) of "A" switched off: the text around the one number that
    // changes, before and after; column 2 of "A" is 0x09.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    using R = NumberForm::Radix;
    // The words every row expects except those without a table. Each of these rows reads 480
    // numbers: 96 characters of five columns.
    const QString words = u"columns,lsb-top,active-high,skip=0,first=32,table=%1"_s;
    // a and aOff are A's first two columns in the nested form. flatA holds all five plus the
    // comment, since the text must occur exactly once in the file.
    const QByteArray a = "{0x7E, 0x09,";
    const QByteArray aOff = "{0x7E, 0x08,";
    const QByteArray flatA = "0x7E, 0x09, 0x09, 0x09, 0x7E, // 65 A";
    const QByteArray flatAOff = "0x7E, 0x08, 0x09, 0x09, 0x7E, // 65 A";

    // Declarations.
    QTest::newRow("name in a macro's parentheses, no brackets")
        << cFont("GLCDFONTDECL(System5x7)") << 1 << words.arg(u"System5x7") << 480 << QString() << a << aOff;
    QTest::newRow("name before a section macro, no brackets")
        << cFont("const uint8_t FONT5X7 SECTION(\".rodata\")", false) << 1 << words.arg(u"FONT5X7") << 480 << QString()
        << flatA << flatAOff;
    QTest::newRow("attributes around a declared array")
        << cFont("__attribute__((aligned(4))) const uint8_t font[] __attribute__((section(\".rodata.f[0]\")))") << 1
        << words.arg(u"font") << 480 << QString() << a << aOff;
    QTest::newRow("type with a namespace")
        << cFont("const Lib::fontType_t PROGMEM font[]") << 1 << words.arg(u"font") << 480 << QString() << a << aOff;
    // The two replacements wrap the flat body into a struct: " 5, 7, 32, {" before it and " }"
    // after. The three values ahead of the table are reported as skipped.
    QTest::newRow("struct holding the table after header numbers")
        << replaced(replaced(cFont("const font_t f", false), " = {\n", " = { 5, 7, 32, {\n"), "\n};\n", "\n} };\n") << 1
        << words.arg(u"f") << 480 << u"3 Werte vor der Tabelle bleiben, wie sie sind: 5, 7, 32"_s << flatA << flatAOff;
    QTest::newRow("size from a macro")
        << cFont("const uint8_t font[FONT_LEN]", false) << 1 << words.arg(u"font") << 480 << QString() << flatA << flatAOff;
    QTest::newRow("size as an expression")
        << cFont("const uint8_t font[(127 - 32 + 1) * 5]", false) << 1 << words.arg(u"font") << 480 << QString() << flatA
        << flatAOff;
    // The declared 128 rows exceed the 96 given, and the table is still read.
    QTest::newRow("fewer characters than declared")
        << cFont("const uint8_t font[128][5]") << 1 << words.arg(u"font") << 480 << QString() << a << aOff;
    QTest::newRow("a fragment without a declaration")
        << fragment() << 1 << words.arg(u"Zeile 2") << 480 << QString() << flatA << flatAOff;
    // names holds strings and widths has only three values. Of the arrays before the font, only
    // sizes, with five values, is found: two tables, and the font is guessed.
    QTest::newRow("among other arrays and code")
        << "static const char *names[] = {\"a\", \"b\"};\nint widths[3] = {1, 2, 3};\n"
               "void draw(int x) { if (x > 0) { x = 1; } }\nconst int sizes[] = {6, 7, 8, 9, 10};\n"
               + cFont("const uint8_t font[]") + "int main(void) { draw(font[0]); return 0; }\n"
        << 2 << words.arg(u"font") << 480 << QString() << a << aOff;

    // Lexing.
    QTest::newRow("braces, quotes and comment ends inside comments")
        << "const char quote = '\\'';\n/* { \" ' // } /* */\n/*/ { */\n"
               + replaced(replaced(cFont("const uint8_t font[]"), "// 65 A", "// 65 A } { \" ' */ '\\''"),
                          "}, // 66 B", "}, /* '{' **/ // 66 B")
        << 1 << words.arg(u"font") << 480 << QString() << a << aOff;
    // The backslash carries the comment on to the {0xFF, …} line, so that line is no character. In
    // the next row, the first comment hides the declaration of y in the same way, leaving one
    // table.
    const QByteArray continued = replaced(cFont("const uint8_t font[]"), "// 65 A\n",
                                          "// 65 A, früher: \\\n    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},\n");
    QTest::newRow("a line comment continued by a backslash")
        << "// int x[] = { \\\nint y[] = {1, 2, 3, 4, 5};\n" + continued << 1 << words.arg(u"font") << 480 << QString() << a
        << aOff;
    QTest::newRow("a line comment continued by a backslash, CRLF")
        << replaced(continued, "\n", "\r\n") << 1 << words.arg(u"font") << 480 << QString() << a << aOff;
    // Character literals replace hex numbers. The changed 0x09, written as '\t', comes back in hex
    // as 0x08, as placesAndForms_data shows for characters.
    QTest::newRow("character literals")
        << replaced(replaced(replaced(cFont("const uint8_t font[]"), "0x7E", "'~'"), "0x09", "'\\t'"), "0x41", "'\\x41'")
               .replace("0x20", "' '")
        << 1 << words.arg(u"font") << 480 << QString() << "{'~', '\\t',"_ba << "{'~', 0x08,"_ba;
    // ' ' - 32 is an expression, so the whole array is no table and nothing is read.
    QTest::newRow("a character literal in an expression is no number")
        << replaced(cFont("const uint8_t font[]"), "0x00, 0x00, 0x00, 0x00, 0x00}, // 32", "' ' - 32, 0, 0, 0, 0}, // 32")
        << 0 << QString() << 0 << QString() << QByteArray() << QByteArray();
    QTest::newRow("decimal only")
        << cFont("const uint8_t font[]", true, fixtureForm(R::Decimal, true, true, 0)) << 1 << words.arg(u"font") << 480
        << QString() << "{126, 9,"_ba << "{126, 8,"_ba;
    QTest::newRow("unpadded hex")
        << cFont("const uint8_t font[]", true, fixtureForm(R::HexZeroX, false, false, 1)) << 1 << words.arg(u"font")
        << 480 << QString() << "{0x7e, 0x9,"_ba << "{0x7e, 0x8,"_ba;
    QTest::newRow("unpadded 0b")
        << cFont("const uint8_t font[]", true, fixtureForm(R::BinaryZeroB, true, false, 1)) << 1 << words.arg(u"font")
        << 480 << QString() << "{0b1111110, 0b1001,"_ba << "{0b1111110, 0b1000,"_ba;
    // The Arduino form includes binary.h and writes B with all eight digits.
    QTest::newRow("Arduino's B literals")
        << "#include <binary.h>\n" + cFont("const byte font[]", true, fixtureForm(R::BinaryB, true, true, 8)) << 1
        << words.arg(u"font") << 480 << QString() << "{B01111110, B00001001,"_ba << "{B01111110, B00001000,"_ba;
    // Latin-1 bytes in comments do not stop the scan.
    QTest::newRow("Latin-1 comments")
        << replaced(replaced(cFont("const uint8_t font[]"), "Rasterling */", "Rasterling f\xFCr die Stra\xDF" "e */"),
                    "// 65 A", "// 65 A \xC4hnlich \xC0")
        << 1 << words.arg(u"font") << 480 << QString() << a << aOff;
    QTest::newRow("CRLF") << replaced(cFont("const uint8_t font[]"), "\n", "\r\n") << 1 << words.arg(u"font") << 480
                          << QString() << a << aOff;
    // chopped(1) takes off the final newline.
    QTest::newRow("no final newline") << cFont("const uint8_t font[]").chopped(1) << 1 << words.arg(u"font") << 480
                                      << QString() << a << aOff;
    QTest::newRow("a fragment without a final newline")
        << fragment().chopped(1) << 1 << words.arg(u"Zeile 2") << 480 << QString() << flatA << flatAOff;

    // PIC assembler: DT lines in MPASM's forms.
    const auto pic = [](const NumberForm &form) {
        return renderFont({"", columnsLayout(), {FontStyle::Language::Assembler, "", false, 0, "DT", "font", form, {}}});
    };
    QTest::newRow("PIC H'7E'") << pic(fixtureForm(R::PicHex, true, true, 2)) << 1 << words.arg(u"font") << 480 << QString()
                               << "DT H'7E',H'09',"_ba << "DT H'7E',H'08',"_ba;
    QTest::newRow("PIC b'01111110'") << pic(fixtureForm(R::PicBinary, true, false, 8)) << 1 << words.arg(u"font") << 480
                                     << QString() << "DT b'01111110',b'00001001',"_ba << "DT b'01111110',b'00001000',"_ba;
    QTest::newRow("PIC D'126'") << pic(fixtureForm(R::PicDecimal, true, true, 0)) << 1 << words.arg(u"font") << 480
                                << QString() << "DT D'126',D'9',"_ba << "DT D'126',D'8',"_ba;
    QTest::newRow("PIC .126") << pic(fixtureForm(R::DecimalDot, true, true, 0)) << 1 << words.arg(u"font") << 480
                              << QString() << "DT .126,.9,"_ba << "DT .126,.8,"_ba;
    // MicroPython.
    const QByteArray pythonA = "0x7E, 0x09, 0x09, 0x09, 0x7E, # 65 A";
    const QByteArray pythonAOff = "0x7E, 0x08, 0x09, 0x09, 0x7E, # 65 A";
    QTest::newRow("MicroPython list") << pythonFont("font = [", "]") << 1 << words.arg(u"font") << 480 << QString()
                                      << pythonA << pythonAOff;
    QTest::newRow("MicroPython bytes of a list")
        << pythonFont("FONT = bytes([", "])") << 1 << words.arg(u"FONT") << 480 << QString() << pythonA << pythonAOff;
    // The class line replaces the header comment, so the table is found indented.
    QTest::newRow("MicroPython bytearray of a tuple, indented")
        << replaced(pythonFont("    font5x7 = bytearray((", "))"), "# 5x7 font\n", "class Font:\n") << 1
        << words.arg(u"font5x7") << 480 << QString() << pythonA << pythonAOff;
    QTest::newRow("MicroPython list of lists")
        << pythonFont("font = [", "]", true) << 1 << words.arg(u"font") << 480 << QString() << "[0x7E, 0x09,"_ba
        << "[0x7E, 0x08,"_ba;
    QTest::newRow("MicroPython dict keyed by character")
        << pythonDict() << 1 << words.arg(u"FONT") << 480 << QString() << "'A': [0x7E, 0x09,"_ba << "'A': [0x7E, 0x08,"_ba;
    // The chain turns each flat number line into a byte string. ", # " and " # 127" close the
    // string before the comment, "0x" becomes "\x", the separators go, and "    \x" opens each
    // line with b'.
    QTest::newRow("MicroPython bytearray of byte strings")
        << replaced(replaced(replaced(replaced(replaced(pythonFont("font = bytearray(", ")"), ", # ", "' # "), " # 127",
                                                      "' # 127"),
                                             "0x", "\\x"),
                                    ", ", ""),
                           "    \\x", "    b'\\x")
        << 1 << words.arg(u"font") << 480 << QString() << "b'\\x7E\\x09\\x09\\x09\\x7E' # 65 A"_ba
        << "b'\\x7E\\x08\\x09\\x09\\x7E' # 65 A"_ba;
    // Five numbers in parentheses in C are a comma expression, not a tuple, so there is no table.
    QTest::newRow("a C comma expression is no MicroPython tuple")
        << "int f(void) {\n    int x;\n    x = (1, 2, 3, 4, 5);\n    return x;\n}\n"_ba << 0 << QString() << 0 << QString()
        << QByteArray() << QByteArray();
    QTest::newRow("MicroPython list beside code")
        << "import framebuf\nWIDTH = 5\nsizes = [1, 2, 3]\nnames = ['a', 'b', 'c', 'd', 'e']\n"
               + pythonFont("font = [", "]") + "def draw(x):\n    return font[x * 5]\n"
        << 1 << words.arg(u"font") << 480 << QString() << pythonA << pythonAOff;
}

// Fonts as firmware sources keep them: each is found and guessed, a lamp
// changes exactly its own number in its own form, and switching it back
// gives the file's bytes back.
void TestTables::formsOfRealFiles()
{
    QFETCH(QByteArray, source);
    QFETCH(int, tables);
    QFETCH(QString, words);
    QFETCH(int, count);
    QFETCH(QString, note);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const FoundTables found = FoundTables::scan(source);
    QCOMPARE(found.count(), tables);
    // SourceReading reads the file as a whole. Where no table exists it must give no source.
    SourceReading::Result read = SourceReading::read(source, u"font.c"_s);
    if (tables == 0) {
        QVERIFY(!read.source);
        return;
    }
    QVERIFY2(read.source, qPrintable(read.error));
    QCOMPARE(read.words, words);
    // read.table names the table chosen and its layout.
    QCOMPARE(found.table(read.table->table).size(), count);
    QStringList skipped;
    for (const SetSource::SkippedLine &line : read.source->skippedLines())
        skipped.append(line.reason);
    // note must be among the skipped lines exactly when the row gives one.
    QVERIFY2(skipped.contains(note) == !note.isEmpty(), qPrintable(skipped.join(u" / ")));

    SetSource &set = *read.source;
    const qsizetype a = 'A' - read.table->layout.firstCode;
    const Glyph original = set.characters().glyphs.at(a);
    Glyph glyph = original;
    // Lamp (1, 2) is row 1, bit 0, of column 2, so 0x09 turns into 0x08.
    glyph.setLit(1, 2, false);
    set.setCharacter(a, glyph);
    // before must occur exactly once, so the replace below touches only A's number.
    QCOMPARE(source.count(before), 1);
    QCOMPARE(set.write(), replaced(source, before, after));
    set.setCharacter(a, original);
    QCOMPARE(set.write(), source);
}

void TestTables::guessesEveryFixture_data() { addFixtureRows(); }

void TestTables::guessesEveryFixture()
{
    QFETCH(int, fixture);
    const FontFixture font = fontFixtures().at(fixture);
    const LayoutGuess::Guess guess = LayoutGuess::guess(FoundTables::scan(fontFixture(font.file)));
    QCOMPARE(guess.table, 0);
    // A mismatch here prints both layouts as descriptions, before the field-by-field comparison.
    QCOMPARE(ByteLayoutWords::describe(guess.layout), ByteLayoutWords::describe(font.layout));
    QCOMPARE(guess.layout, font.layout);
    QCOMPARE(guess.certainty, LayoutGuess::Certainty::Sure);
    // The reason of a sure guess starts with "Sicher: ".
    QVERIFY2(guess.reason.startsWith(u"Sicher: "_s), qPrintable(guess.reason));
}

void TestTables::guessesEveryLayout_data()
{
    QTest::addColumn<ByteLayout>("layout");
    QTest::addColumn<bool>("descenders");
    using O = ByteLayout::Orientation;
    // Descenders, polarity, three skips and two first codes, each over seven layouts, make 2 × 2 ×
    // 3 × 2 × 7 = 168 rows.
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
    // The template is rendered in the layout, header included, and then guessed from the scan
    // alone.
    const LayoutGuess::Guess guess = LayoutGuess::guess(FoundTables::scan(templateInLayout(layout, descenders)));
    // Compared as words, so skip and first code must match as well as the layout.
    QCOMPARE(ByteLayoutWords::words(guess.layout, u"f"_s), ByteLayoutWords::words(layout, u"f"_s));
    QCOMPARE(guess.certainty, LayoutGuess::Certainty::Sure);
}

void TestTables::guessPicksTheFont()
{
    // A lookup table of the same size before the font, and the font itself
    // turned upside down in another table: the upright font wins.
    QByteArray bytes = "const uint8_t sine[] = {";
    // 480 values of 127.5 + 127.5 · sin(i / 10), truncated to 0 to 255: the same count as the
    // font's 96 characters of five bytes.
    for (int i = 0; i < 480; ++i)
        bytes += QByteArray::number(int(127.5 + 127.5 * std::sin(i / 10.0))) + ", ";
    bytes += "};\n";
    bytes += fontFixture("columns_flat.c");
    const FoundTables tables = FoundTables::scan(bytes);
    QCOMPARE(tables.count(), 2);
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables);
    // The font, the second table, must win over the sine table.
    QCOMPARE(guess.table, 1);
    QCOMPARE(guess.layout, columnsLayout());
}

void TestTables::guessFollowsConstraints()
{
    const FoundTables tables = FoundTables::scan(fontFixture("columns_header.c"));
    LayoutConstraints constraints;
    // Skip 0 and first code 40 are forced on a fixture that has a header. The guess keeps both,
    // and is not sure.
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
    // Forcing rows onto this column font gives an Unsure guess.
    QCOMPARE(rows.certainty, LayoutGuess::Certainty::Unsure);

    constraints = {};
    constraints.table = u"nicht da"_s;
    const LayoutGuess::Guess none = LayoutGuess::guess(tables, constraints);
    // A table name that does not exist gives table -1.
    QCOMPARE(none.table, -1);
}

void TestTables::rankedStartsWithTheGuess_data() { addFixtureRows(); }

void TestTables::rankedStartsWithTheGuess()
{
    // The ranked list and the guess weigh alike: its first is the guess.
    QFETCH(int, fixture);
    const FoundTables tables = FoundTables::scan(fontFixture(fontFixtures().at(fixture).file));
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables);
    // Asks for up to three readings beyond the first.
    const QList<LayoutGuess::Guess> ranked = LayoutGuess::ranked(tables, {}, 3);
    QVERIFY(!ranked.isEmpty());
    QCOMPARE(ranked.first().table, guess.table);
    QCOMPARE(ranked.first().layout, guess.layout);
    QCOMPARE(ranked.first().certainty, guess.certainty);
    QCOMPARE(ranked.first().reason, guess.reason);
}

void TestTables::rankedOffersOtherReadings()
{
    // Rows read from a column font: no reading is sure, and the list offers
    // up to three more, each another reading that the constraints allow,
    // none of them sure of itself where the first is ahead.
    const FoundTables tables = FoundTables::scan(fontFixture("columns_header.c"));
    LayoutConstraints rows;
    rows.orientation = ByteLayout::Orientation::Rows;
    const QList<LayoutGuess::Guess> ranked = LayoutGuess::ranked(tables, rows, 3);
    // Asked for 3, the list holds the first reading and three others, four in all. Asked for 0, it
    // holds only the first.
    QCOMPARE(ranked.size(), 4);
    QCOMPARE(ranked.first().layout, LayoutGuess::guess(tables, rows).layout);
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        QVERIFY(ranked[i].layout.isRows());
        QVERIFY(ranked[i].certainty != LayoutGuess::Certainty::Sure);
        for (qsizetype j = 0; j < i; ++j)
            QVERIFY(ranked[i].layout != ranked[j].layout);
    }
    QCOMPARE(LayoutGuess::ranked(tables, rows, 0).size(), 1);
}

void TestTables::judgesWhatIsShown_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<LayoutGuess::Certainty>("certainty");
    const QString sure = u"Sicher: "_s;
    // Each expected reason is matched as a prefix of the judged reason.
    const QString nothingFits = u"Unsicher: In diesem Aufbau steht kein dunkles Leerzeichen mit „!“ danach, und der Vorschlag des Programms passt besser; bitte Aufbau und Vorschau prüfen."_s;
    const QString turned = u"Wahrscheinlich: Leerzeichen und „!“ sind gefunden, doch der Vorschlag des Programms passt besser; bitte die Vorschau prüfen."_s;
    using C = LayoutGuess::Certainty;
    QTest::newRow("the guess itself") << u"columns_flat.c"_s << QString() << sure << C::Sure;
    QTest::newRow("every lamp inverted") << u"columns_flat.c"_s << u"polarity"_s << nothingFits << C::Unsure;
    // Row 1 in bit 6 instead of bit 0 is judged Likely, with its own reason.
    QTest::newRow("upside down") << u"columns_flat.c"_s << u"bit"_s << turned << C::Likely;
    QTest::newRow("codes shifted by one") << u"columns_flat.c"_s << u"first"_s << nothingFits << C::Unsure;
    QTest::newRow("rows inverted") << u"rows8_hd44780.c"_s << u"polarity"_s << nothingFits << C::Unsure;
}

void TestTables::judgesWhatIsShown()
{
    // A reading other than the guess is judged for itself: a remembered
    // choice that shows every character inverted is not called sure.
    QFETCH(QString, file);
    QFETCH(QString, change);
    QFETCH(QString, reason);
    QFETCH(LayoutGuess::Certainty, certainty);
    const FoundTables tables = FoundTables::scan(fontFixture(file.toLatin1().constData()));
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables);
    ByteLayout shown = guess.layout;
    // "polarity" flips lit and dark, "bit" puts row 1 in bit 6, and "first" shifts every code up
    // by one.
    if (change == u"polarity"_s)
        shown.activeHigh = !shown.activeHigh;
    else if (change == u"bit"_s)
        shown.firstBit = 6;
    else if (change == u"first"_s)
        ++shown.firstCode;
    // judge takes the table and the layout shown, and keeps that layout as given.
    const LayoutGuess::Guess judged = LayoutGuess::judge(tables, guess.table, shown);
    QCOMPARE(judged.layout, shown);
    QVERIFY2(judged.reason.startsWith(reason), qPrintable(judged.reason));
    QCOMPARE(judged.certainty, certainty);
    // Judging the guess's own layout gives the guess's very reason.
    if (change.isEmpty())
        QCOMPARE(judged.reason, guess.reason);
}

void TestTables::guessWithoutAscii()
{
    // Ten digits alone, "0" to "9", lit = 0, 7 rows with column 1 in bit 0:
    // no space to go by, yet the unused bits and the density tell.
    const FontFixture font{"", fixtureLayout(ByteLayout::Orientation::Rows, 0, 7, false, 0, 48),
                           {FontStyle::Language::C, "const unsigned char digits[]", false, 7, {}, {},
                            fixtureForm(NumberForm::Radix::HexZeroX, true, false, 2), {}}};
    CharacterSet digits = SourceFile::templateSet();
    // Takes the ten glyphs from '0' on, counted from the template's first code.
    digits.glyphs = digits.glyphs.mid('0' - digits.firstCode, 10);
    QByteArray bytes = "const unsigned char digits[] = {\n";
    for (const Glyph &glyph : digits.glyphs) {
        std::array<quint8, ByteLayout::kMaxBytes> values{};
        // encode writes the glyph's bytes in the layout, and only the layout's seven bytes are
        // formatted.
        font.layout.encode(glyph, values.data());
        for (int i = 0; i < 7; ++i)
            bytes += SourceFile::formatNumber(values[std::size_t(i)], font.style.form) + ", ";
        bytes += '\n';
    }
    bytes += "};\n";
    const LayoutGuess::Guess guess = LayoutGuess::guess(FoundTables::scan(bytes));
    QVERIFY(guess.layout.isRows());
    QCOMPARE(guess.layout.rowBytes, 7);
    // Without a space to go by, the guess still finds rows of seven bytes and lit = 0, though not
    // for sure.
    QCOMPARE(guess.layout.activeHigh, false);
    QVERIFY(guess.certainty != LayoutGuess::Certainty::Sure);
}

void TestTables::codesTheFileNames_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("words");      // what is fixed of the layout
    QTest::addColumn<int>("firstCode");      // as guessed
    QTest::addColumn<QString>("used");       // the end of the guess's reason; empty: neither
    QTest::addColumn<QStringList>("notes");  // of the table read in the guessed layout
    QTest::addColumn<int>("count");

    // No first code is given, so the guess must find it. keys and comments are the ends of the
    // reasons expected.
    const QString columns = u"columns,lsb-top,active-high,skip=0"_s;
    const QString keys = u"Codes aus den Schlüsseln der Tabelle ([65] = …)."_s;
    const QString comments = u"Codes aus den Kommentaren."_s;
    const QByteArray a = "0x7E, 0x09, 0x09, 0x09, 0x7E";
    const QByteArray b = "0x7F, 0x49, 0x49, 0x49, 0x36";
    const QByteArray space = "0x00, 0x00, 0x00, 0x00, 0x00";
    const QByteArray bang = "0x00, 0x00, 0x5F, 0x00, 0x00";
    const QByteArray quote = "0x00, 0x07, 0x00, 0x07, 0x00";
    const auto c = [](const QByteArray &body) -> QByteArray { return "const uint8_t font[] = {\n" + body + "};\n"; };

    // Hex keys [0x41] and [0x42] give codes 65 and 66.
    QTest::newRow("designated initializers, hex keys")
        << QByteArray("const uint8_t font[128][5] = {\n  [0x41] = {" + a + "},\n  [0x42] = {" + b + "},\n};\n") << columns << 65
        << keys << QStringList() << 2;
    QTest::newRow("designated initializers, character keys")
        << QByteArray("const uint8_t font[][5] = {\n  ['A'] = {" + a + "},\n  ['B'] = {" + b + "}\n};\n") << columns << 65 << keys
        << QStringList() << 2;
    // Keys relative to the space: 'A' - ' ' and 'B' - 32 are 33 and 34, read as codes 65 and 66.
    QTest::newRow("designated initializers, keys counted from the space")
        << QByteArray("const uint8_t font[96][5] = {\n  ['A' - ' '] = {" + a + "}, ['B' - 32] = {" + b + "},\n};\n") << columns
        << 65 << keys << QStringList() << 2;
    QTest::newRow("comments after each glyph, quoted characters")
        << c("  " + a + ", // 'A'\n  " + b + ", // 'B'\n") << columns << 65 << comments << QStringList() << 2;
    QTest::newRow("block comments before each glyph")
        << c("  /* A */ " + a + ",\n  /* B */ " + b + ",\n") << columns << 65 << comments << QStringList() << 2;
    QTest::newRow("comment lines above each glyph")
        << c("  // A\n  " + a + ",\n  // B\n  " + b + ",\n") << columns << 65 << comments << QStringList() << 2;
    QTest::newRow("assembler, code and character")
        << "font:\n\tDB 7Eh,09h,09h,09h,7Eh ; 65 A\n\tDB 7Fh,49h,49h,49h,36h ; 66 B\n"_ba << columns << 65 << comments
        << QStringList() << 2;
    QTest::newRow("hex codes") << c("  " + a + ", // 0x41\n  " + b + ", // 0x42\n") << columns << 65 << comments
                               << QStringList() << 2;
    QTest::newRow("decimal codes") << c("  " + a + ", // 65\n  " + b + ", // 66\n") << columns << 65 << comments
                                   << QStringList() << 2;
    // A comment "// 0" names the digit '0', code 48, not code 0.
    QTest::newRow("lone digits are the digits")
        << c("  0x3E, 0x51, 0x49, 0x45, 0x3E, // 0\n  0x00, 0x42, 0x7F, 0x40, 0x00, // 1\n") << columns << 48 << comments
        << QStringList() << 2;
    // 65 and then 67 skip 66, so they are no run. The table's order from 32 is used, with a note
    // on the third line.
    QTest::newRow("codes that are no run: the table's order, said")
        << c("  " + a + ", // 65 A\n  " + b + ", // 67 C\n") << columns << 32 << QString()
        << QStringList{u"Zeile 3: Der Kommentar nennt Code 67; in der Reihenfolge der Tabelle hätte das Zeichen Code 66. "
                       "Die Codes der Datei sind keine lückenlose Folge: die Zeichen stehen in der Reihenfolge der "
                       "Tabelle ab Code 32."_s}
        << 2;
    // first=32 in the words wins over the comments, with a note.
    QTest::newRow("a first code given overrides the comments, said")
        << c("  " + a + ", // 65 A\n  " + b + ", // 66 B\n") << columns + u",first=32"_s << 32 << QString()
        << QStringList{u"Zeile 2: Der Kommentar nennt Code 65 für das 1. Zeichen; gelesen wird ab Code 32, nicht ab Code 65."_s}
        << 2;
    // A single comment among four characters names no code.
    QTest::newRow("one stray comment among many characters names none")
        << c("  " + space + ",\n  " + bang + ",\n  " + quote + ", // 7\n  " + a + ",\n") << columns << 32 << QString()
        << QStringList() << 4;
    // A comment on a line that holds two characters cannot be given to either of them.
    QTest::newRow("comments across characters name none")
        << c("  " + space + ", " + bang + ", // Zeile 1\n  " + quote + ",\n") << columns << 32 << QString()
        << QStringList() << 3;
    const QString dictKeys = u"Codes aus den Schlüsseln des Wörterbuchs ('A': …)."_s;
    QTest::newRow("MicroPython dict, character keys")
        << QByteArray("FONT = {\n    'A': [" + a + "],  # A\n    'B': bytes([" + b + "]),\n}\n") << columns << 65
        << dictKeys << QStringList() << 2;
    // '\'' is code 39 and "(" is 40.
    QTest::newRow("MicroPython dict, quote and double-quoted keys")
        << QByteArray("FONT = {\n    '\\'': [" + a + "],\n    \"(\": [" + b + "],\n}\n") << columns << 39 << dictKeys
        << QStringList() << 2;
    QTest::newRow("MicroPython dict, number keys") << QByteArray("FONT = {65: [" + a + "], 66: [" + b + "]}\n") << columns
                                                   << 65 << dictKeys << QStringList() << 2;
    QTest::newRow("MicroPython comments after each glyph")
        << QByteArray("font = [\n    " + a + ",  # 'A'\n    " + b + ",  # 'B'\n]\n") << columns << 65 << comments
        << QStringList() << 2;
    // With skip=4, the header's 0x41 gives first code 65 and 0x02 two characters.
    QTest::newRow("header: first code without a space")
        << c("  0x05, 0x07, 0x41, 0x02,\n  " + a + ",\n  " + b + ",\n") << u"columns,lsb-top,active-high,skip=4"_s << 65
        << u"Erster Code aus dem Kopf der Tabelle."_s << QStringList() << 2;
    // The header names code 33 (0x21) and ten characters (0x0A). The data holds three from the
    // space, so 32 and 3 are read, with two notes.
    QTest::newRow("header: count too large and first code off, the data followed")
        << c("  0x05, 0x07, 0x21, 0x0A,\n  " + space + ",\n  " + bang + ",\n  " + quote + ",\n")
        << u"columns,lsb-top,active-high,skip=4"_s << 32 << QString()
        << QStringList{u"Zeile 2: Der Kopf nennt 10 Zeichen, die Tabelle hat Werte für 3; gelesen werden die 3."_s,
                       u"Zeile 2: Der Kopf nennt Code 33 als ersten, die Zeichen stehen ab Code 32; gelesen wird ab Code 32."_s}
        << 3;
    // The header's count of 2 reads two of the three records, without a note.
    QTest::newRow("header: fewer characters than values")
        << c("  0x05, 0x07, 0x20, 0x02,\n  " + space + ",\n  " + bang + ",\n  " + quote + ",\n")
        << u"columns,lsb-top,active-high,skip=4"_s << 32 << QString() << QStringList() << 2;
}

void TestTables::codesTheFileNames()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, words);
    QFETCH(int, firstCode);
    QFETCH(QString, used);
    QFETCH(QStringList, notes);
    QFETCH(int, count);
    const FoundTables tables = FoundTables::scan(source);
    QCOMPARE(tables.count(), 1);
    // parse returns a variant. These words always parse to constraints.
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables, std::get<LayoutConstraints>(ByteLayoutWords::parse(words)));
    QCOMPARE(guess.table, 0);
    QCOMPARE(guess.layout.firstCode, firstCode);
    // Where no source of codes is used, the reason mentions neither comments, keys nor header.
    if (used.isEmpty())
        QVERIFY2(!guess.reason.contains(u" Codes aus"_s) && !guess.reason.contains(u"Kopf"_s), qPrintable(guess.reason));
    else
        QVERIFY2(guess.reason.endsWith(u' ' + used), qPrintable(guess.reason));
    TableSource table = readTable(source, guess.layout);
    QCOMPARE(table.readingNotes(), notes);
    QCOMPARE(table.characterCount(), count);
    // In place, byte for byte: an edit and its undo give the file back.
    QCOMPARE(table.write(), source);
    const Glyph before = table.character(0);
    table.setCharacter(0, kArrow);
    QVERIFY(table.write() != source);
    // Rescanning the edited text reads the arrow at character 0.
    QCOMPARE(TableSource::read(FoundTables::scan(table.write()), 0, guess.layout).source->character(0), kArrow);
    table.setCharacter(0, before);
    QCOMPARE(table.write(), source);
}

void TestTables::codesInNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("code");  // -1: none

    // The code is taken from the part after the underscore: a letter, hex, decimal, or the word
    // "space".
    QTest::newRow("a letter") << "font_A"_ba << 65;
    QTest::newRow("a small letter") << "glyph_z"_ba << 122;
    QTest::newRow("hex") << "char_0x41"_ba << 65;
    QTest::newRow("decimal") << "font5x7_65"_ba << 65;
    QTest::newRow("the space") << "font_space"_ba << 32;
    QTest::newRow("no underscore") << "fontA"_ba << -1;
    QTest::newRow("a word") << "font_data"_ba << -1;
}

void TestTables::codesInNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, code);
    QCOMPARE(NamedCodes::codeInName(name).value_or(-1), code);
}

// The guess and the reading share the codes a file names, found once: a
// table asked in another layout, or for fewer characters, is searched anew.
void TestTables::codesFoundOnceFollowTheLayout_data()
{
    QTest::addColumn<QByteArray>("source");
    // Asked in turn of one scan: table, header bytes, bytes per character
    // (5, 6 with a blank sixth, 7 rows) and characters.
    QTest::addColumn<AskedCodes>("asked");

    // The header has four bytes, then two characters, each with a quoted letter in its comment.
    const QByteArray header = "const uint8_t font[] = {\n  0x05, 0x07, 0x41, 0x02,\n"
                              "  0x7E, 0x09, 0x09, 0x09, 0x7E, // 'A'\n  0x7F, 0x49, 0x49, 0x49, 0x36, // 'B'\n};\n";
    QTest::newRow("with and without header bytes") << header << AskedCodes{{0, 4, 5, 2}, {0, 0, 5, 2}};
    QTest::newRow("seven bytes, then five")
        << "const uint8_t font[] = {\n  0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, // 'A'\n"
           "  0x1E, 0x11, 0x1E, 0x11, 0x11, 0x11, 0x1E, // 'B'\n};\n"_ba
        << AskedCodes{{0, 0, 7, 2}, {0, 0, 5, 2}};
    // {0, 4, 6, 1} asks for one six-byte character: five columns and a blank sixth byte as spacer.
    QTest::newRow("a blank sixth byte") << header << AskedCodes{{0, 4, 5, 2}, {0, 4, 6, 1}};
    QTest::newRow("all characters, then the first")
        << "const uint8_t font[] = {\n  0x7E, 0x09, 0x09, 0x09, 0x7E,\n  0x7F, 0x49, 0x49, 0x49, 0x36, // 66\n"
           "  0x3E, 0x41, 0x41, 0x41, 0x22, // 67\n};\n"_ba
        << AskedCodes{{0, 0, 5, 3}, {0, 0, 5, 1}};
    QTest::newRow("two tables") << "font_a:\n\tDB 7Eh,09h,09h,09h,7Eh ; 65 A\nfont_b:\n\tDB 7Fh,49h,49h,49h,36h ; 98 b\n"_ba
                                << AskedCodes{{0, 0, 5, 1}, {1, 0, 5, 1}};
}

void TestTables::codesFoundOnceFollowTheLayout()
{
    QFETCH(QByteArray, source);
    QFETCH(AskedCodes, asked);
    const FoundTables tables = FoundTables::scan(source);
    QStringList shared, searched;
    // Each std::array unpacks into table, skip, bytes and characters.
    for (const auto &[table, skip, bytes, characters] : asked) {
        ByteLayout layout = columnsLayout();
        layout.skip = skip;
        layout.spacer = bytes == 6;
        // Seven bytes per character means rows, with column 1 in bit 4.
        if (bytes == Glyph::kRows) {
            layout.orientation = ByteLayout::Orientation::Rows;
            layout.firstBit = 4;
        }
        // Checks that the flags set give the byte count the row asked for.
        QCOMPARE(layout.bytesPerCharacter(), bytes);
        // Each answer is summed up as first code, source text, and disagreements with the table in
        // this layout.
        const auto said = [&](const NamedCodes &named) -> QString {
            return QString::number(named.firstCode().value_or(-1)) + u' ' + named.sourceText() + u' '
                + named.disagreements(tables.table(table), layout).join(u' ');
        };
        // What the scan's namedCodes gives must equal a fresh NamedCodes::find for the same table,
        // layout and count.
        shared.append(said(tables.namedCodes(table, layout, characters)));
        searched.append(said(NamedCodes::find(tables.table(table), layout, characters)));
    }
    QCOMPARE(shared, searched);
}

// Small fonts written one glyph a name, as sketches and firmware keep them.
void TestTables::glyphsSpreadOverTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");  // one per character; empty: one table read as a font
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<QByteArray>("firstArt");  // the first character's seven rows
    QTest::addColumn<QString>("words");        // the layout read, as --read words

    const QByteArray heart = ".....\n.#.#.\n#####\n#####\n.###.\n..#..\n.....\n";
    const QByteArray smile = ".....\n.#.#.\n.....\n.....\n#...#\n.###.\n.....\n";
    const QByteArray letterA = "..#..\n.#.#.\n#...#\n#...#\n#####\n#...#\n#...#\n";
    const QByteArray arrow = "..#..\n.###.\n#.#.#\n..#..\n..#..\n..#..\n.....\n";
    // Three custom characters of eight row bytes each: heart over several lines in binary, smile
    // on one line, and bell in hex.
    const QByteArray lcd = R"(#include <LiquidCrystal.h>
byte heart[8] = {
  0b00000,
  0b01010,
  0b11111,
  0b11111,
  0b01110,
  0b00100,
  0b00000,
  0b00000
};
byte smile[8] = {0b00000, 0b01010, 0b00000, 0b00000, 0b10001, 0b01110, 0b00000, 0b00000};
byte bell[8] = {0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00};
)";
    // The characters follow declaration order, with codes from 0.
    QTest::newRow("LCD custom characters, eight row bytes")
        << lcd + "void setup() { lcd.createChar(0, heart); }\n"_ba << QStringList{u"heart"_s, u"smile"_s, u"bell"_s} << 0
        << heart << u"glyphs,rows,msb-left,bytes=8,active-high,skip=0,first=0"_s;
    // The table of pointers sets the order: smile, bell, heart.
    QTest::newRow("LCD custom characters with a table of pointers to them")
        << lcd + "byte *glyphs[] = {smile, bell, heart};\nvoid setup() { lcd.createChar(0, glyphs[0]); }\n"_ba
        << QStringList{u"smile"_s, u"bell"_s, u"heart"_s} << 0 << smile
        << u"glyphs,rows,msb-left,bytes=8,active-high,skip=0,first=0"_s;
    // The part of each name after the underscore gives codes 65 to 67.
    QTest::newRow("C arrays of five column bytes, codes in the names")
        << "static const uint8_t glyph_A[5] = {0x7C, 0x12, 0x11, 0x12, 0x7C};\n"
           "static const uint8_t glyph_B[5] = {0x7F, 0x49, 0x49, 0x49, 0x36};\n"
           "static const uint8_t glyph_C[5] = {0x3E, 0x41, 0x41, 0x41, 0x22};\n"_ba
        << QStringList{u"glyph_A"_s, u"glyph_B"_s, u"glyph_C"_s} << 65 << letterA
        << u"glyphs,columns,lsb-top,active-high,skip=0,first=65"_s;
    // A label alone on its line names the DB line below it.
    QTest::newRow("assembler labels")
        << "; Zeichen\nCHAR_A: DB 07CH,012H,011H,012H,07CH\nCHAR_B:\n\tDB 07FH,049H,049H,049H,036H\n"
           "CHAR_C: DB 03EH,041H,041H,041H,022H ; C\n"_ba
        << QStringList{u"CHAR_A"_s, u"CHAR_B"_s, u"CHAR_C"_s} << 65 << letterA
        << u"glyphs,columns,lsb-top,active-high,skip=0,first=65"_s;
    // The second argument of each call is the code, and the box call spans two lines.
    QTest::newRow("macro calls with a character as code")
        << "#define DEFCHAR(name, code, r1, r2, r3, r4, r5, r6, r7) /* ... */\n"
           "DEFCHAR(up, 'A', 0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x00)\n"
           "DEFCHAR(cross, 'B', 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x00)\n"
           "DEFCHAR(box,\n        'C', 0x1F, 0x11, 0x11, 0x11, 0x11, 0x1F, 0x00)\n"_ba
        << QStringList{u"up"_s, u"cross"_s, u"box"_s} << 65 << arrow
        << u"glyphs,rows,msb-left,bytes=7,active-high,skip=0,first=65"_s;
    QTest::newRow("macro calls with numbers as codes")
        << "DEFCHAR(up, 16, 0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x00);\n"
           "DEFCHAR(cross, 17, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x00);\n"_ba
        << QStringList{u"up"_s, u"cross"_s} << 16 << arrow << u"glyphs,rows,msb-left,bytes=7,active-high,skip=0,first=16"_s;
    // Each #define's list, with braces or without, is a glyph. WIDTH 5, with one value, is not.
    QTest::newRow("a #define per glyph")
        << "#define GLYPH_A 0x7C,0x12,0x11,0x12,0x7C\n#define GLYPH_B 0x7F,0x49,0x49,0x49,0x36 /* B */\n"
           "#define GLYPH_C { 0x3E, 0x41, 0x41, 0x41, 0x22 }\n#define WIDTH 5\n"_ba
        << QStringList{u"GLYPH_A"_s, u"GLYPH_B"_s, u"GLYPH_C"_s} << 65 << letterA
        << u"glyphs,columns,lsb-top,active-high,skip=0,first=65"_s;
    // The backslash carries the // comment on to the GLYPH_Z line, so that line is no glyph.
    QTest::newRow("a comment ending in a backslash hides the #define below it")
        << "// an old glyph, kept out \\\n#define GLYPH_Z 0x7F,0x7F,0x7F,0x7F,0x7F\n"
           "#define GLYPH_A 0x7C,0x12,0x11,0x12,0x7C\n#define GLYPH_B 0x7F,0x49,0x49,0x49,0x36\n"
           "#define GLYPH_C 0x3E,0x41,0x41,0x41,0x22\n"_ba
        << QStringList{u"GLYPH_A"_s, u"GLYPH_B"_s, u"GLYPH_C"_s} << 65 << letterA
        << u"glyphs,columns,lsb-top,active-high,skip=0,first=65"_s;
    // Next to two custom characters, a whole font is read as the font.
    QTest::newRow("a whole font beside two custom characters reads the font")
        << fontFixture("columns_flat.c") + "\n" + lcd.sliced(lcd.indexOf("byte smile")) << QStringList() << 32
        << QByteArray(".....\n.....\n.....\n.....\n.....\n.....\n.....\n")
        << u"columns,lsb-top,active-high,skip=0,first=32,table=font5x7"_s;
}

void TestTables::glyphsSpreadOverTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(int, firstCode);
    QFETCH(QByteArray, firstArt);
    QFETCH(QString, words);
    const SourceReading::Result read = SourceReading::read(bytes, u"glyphs.c"_s);
    QVERIFY2(read.source, qPrintable(read.error));
    QCOMPARE(read.words, words);
    const CharacterSet set = read.source->characters();
    QCOMPARE(set.firstCode, firstCode);
    QCOMPARE(artOf(set.glyphs.constFirst()), firstArt);
    // The row of the whole font: more than two characters, and no name for each.
    if (names.isEmpty()) {
        QVERIFY(set.glyphs.size() > 2);
        QCOMPARE(read.source->characterName(0), QString());
        return;
    }
    QCOMPARE(set.glyphs.size(), names.size());
    QStringList named;
    for (qsizetype i = 0; i < set.glyphs.size(); ++i)
        named.append(read.source->characterName(i));
    QCOMPARE(named, names);
    QString reason;
    // Glyphs under their own names fix their count, so none can be inserted or removed.
    QVERIFY(!read.source->canInsertOrRemove(&reason));
    QCOMPARE(reason, u"Jedes Zeichen steht unter seinem eigenen Namen in der Datei; ihre Anzahl legt die Datei fest."_s);
    QCOMPARE(read.source->write(), bytes);
    // The words read the same set again.
    SourceReading::Request request;
    // tablesOnly with the words as fixed constraints must read the same glyphs again.
    request.tablesOnly = true;
    request.fixed = std::get<LayoutConstraints>(ByteLayoutWords::parse(words));
    const SourceReading::Result again = SourceReading::read(bytes, u"glyphs.c"_s, request);
    QVERIFY2(again.source, qPrintable(again.error));
    QCOMPARE(again.source->characters().glyphs, set.glyphs);
}

// A lamp switched rewrites the one number it is in, in its own form; set
// back, the file is as read.
void TestTables::glyphEditRewritesItsNumbers()
{
    // GLYPH_C mixes binary, decimal, octal and a 0x number with a suffix.
    const QByteArray bytes = "#define GLYPH_A 0x7c,0x12,0x11,0x12,0x7c\n#define GLYPH_B 0x7F,0x49,0x49,0x49,0x36\n"
                             "CHARDEF(GLYPH_C, 0b00111110, 0b01000001, 65, 0101, 0x22u)\n"
                             "CHARDEF(GLYPH_D, 0x7F, 0x41, 0x41, 0x22, 0x1C)\n"_ba;
    const SourceReading::Result read = SourceReading::read(bytes, u"glyphs.h"_s);
    QVERIFY2(read.source, qPrintable(read.error));
    SetSource &source = *read.source;
    QCOMPARE(source.characterCount(), 4);
    const CharacterSet set = source.characters();
    Glyph a = set.glyphs[0];
    a.setLit(1, 1, true);  // column 1 gains row 1: 0x7c becomes 0x7d
    source.setCharacter(0, a);
    Glyph c = set.glyphs[2];
    c.setLit(4, 4, true);  // column 4 (octal 0101) gains row 4
    c.setLit(4, 5, true);  // column 5 (0x22u, no letter to tell the case) gains row 4
    source.setCharacter(2, c);
    // A's 0x7c gains bit 0 and becomes 0x7d. C's fourth column, octal 0101 (65), gains bit 3 for
    // row 4, giving 73, octal 0111. Its fifth, 0x22, gains 0x08 and becomes 0x2A, written in
    // capitals with the u kept.
    QCOMPARE(source.write(), QByteArray(bytes).replace("0x7c,0x12", "0x7d,0x12").replace("0101, 0x22u", "0111, 0x2Au"));
    QVERIFY(source.isModified());
    source.setCharacter(0, set.glyphs[0]);
    source.setCharacter(2, set.glyphs[2]);
    // Once both characters are set back, isModified reports no change.
    QVERIFY(!source.isModified());
    QCOMPARE(source.write(), "#define GLYPH_A 0x7c,0x12,0x11,0x12,0x7c\n#define GLYPH_B 0x7F,0x49,0x49,0x49,0x36\n"
                             "CHARDEF(GLYPH_C, 0b00111110, 0b01000001, 65, 0101, 0x22u)\n"
                             "CHARDEF(GLYPH_D, 0x7F, 0x41, 0x41, 0x22, 0x1C)\n"_ba);
}

void TestTables::glyphWords()
{
    // LCD layout: rows, column 1 in bit 4, eight bytes, active high, no header, codes from 0.
    const ByteLayout lcd = fixtureLayout(ByteLayout::Orientation::Rows, 4, 8, true, 0, 0);
    QCOMPARE(ByteLayoutWords::glyphWords(lcd), u"glyphs,rows,msb-left,bytes=8,active-high,skip=0,first=0"_s);
    const auto parsed = ByteLayoutWords::parse(ByteLayoutWords::glyphWords(lcd));
    QVERIFY(std::holds_alternative<LayoutConstraints>(parsed));
    QCOMPARE(std::get<LayoutConstraints>(parsed).glyphs, true);
    // The words parsed back must allow the very layout they came from.
    QVERIFY(std::get<LayoutConstraints>(parsed).allows(lcd));
    // Asked for, glyphs are read even beside a whole font; refused where none stand.
    SourceReading::Request request;
    request.tablesOnly = true;
    // The single word "glyphs" asks for named glyphs in any layout.
    request.fixed = std::get<LayoutConstraints>(ByteLayoutWords::parse(u"glyphs"_s));
    const QByteArray custom = "byte a[8] = {1, 2, 3, 4, 5, 6, 7, 8};\nbyte b[8] = {8, 7, 6, 5, 4, 3, 2, 1};\n"_ba;
    const SourceReading::Result both = SourceReading::read(fontFixture("columns_flat.c") + custom, u"f.c"_s, request);
    QVERIFY2(both.source, qPrintable(both.error));
    // Asked for, a and b are read although a whole font stands beside them.
    QCOMPARE(both.source->characterCount(), 2);
    QCOMPARE(both.source->characterName(1), u"b"_s);
    // The fixture alone has no named glyphs, so the reading is refused with this message.
    const SourceReading::Result none = SourceReading::read(fontFixture("columns_flat.c"), u"f.c"_s, request);
    QVERIFY(!none.source);
    QCOMPARE(none.error, u"„f.c“ enthält keine Zeichen, die je unter einem eigenen Namen in diesem Aufbau stehen."_s);
}



// Proportional fonts with the width beside each glyph's rows are read as
// such unasked: form, widths, codes and lamps.
void TestTables::widthBesideTheRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("shown");      // the character whose lamps are checked
    QTest::addColumn<QByteArray>("art");  // its seven rows
    // kept lists the indices that notEditable reports.
    QTest::addColumn<QList<int>>("kept");  // characters too large, kept as read

    QTest::newRow("advance byte after seven rows, C, column 1 in bit 4")
        << kAdvanceC << u"widths=advance,table=font"_s << QList<int>{3, 1, 3, 5} << 32 << 3
        << QByteArray(".#.#.\n#####\n.#.#.\n.#.#.\n#####\n.#.#.\n.....\n") << QList<int>{};
    QTest::newRow("advance byte after eight rows, assembler, column 1 in bit 7, codes in comments")
        << kAdvanceAsm << u"widths=advance,table=digits"_s << QList<int>{3, 3, 5} << 48 << 1
        << QByteArray(".#...\n##...\n.#...\n.#...\n.#...\n.#...\n###..\n") << QList<int>{2};
    QTest::newRow("width and height before the rows, C, codes in comments")
        << kSizedC << u"widths=sized,table=glyphs"_s << QList<int>{2, 1, 3, 5} << 32 << 1
        << QByteArray("#....\n#....\n#....\n#....\n#....\n.....\n#....\n") << QList<int>{};
    QTest::newRow("width and height before the rows, assembler, a glyph nine rows high")
        << kSizedAsm << u"widths=sized,table=letters"_s << QList<int>{3, 3, 2} << 65 << 0
        << QByteArray(".#...\n#.#..\n#.#..\n###..\n#.#..\n#.#..\n#.#..\n") << QList<int>{2};
    QTest::newRow("pointers to arrays that begin with their width, codes in the names, one named twice")
        << kPointers << u"widths=pointers"_s << QList<int>{3, 4, 3, 3} << 65 << 0
        << QByteArray(".#...\n#.#..\n#.#..\n###..\n#.#..\n#.#..\n#.#..\n") << QList<int>{3};
}

void TestTables::widthBesideTheRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, words);
    QFETCH(QList<int>, widths);
    QFETCH(int, firstCode);
    QFETCH(int, shown);
    QFETCH(QByteArray, art);
    QFETCH(QList<int>, kept);
    const SourceReading::Result read = SourceReading::read(bytes, u"font"_s);
    QVERIFY2(read.source, qPrintable(read.error));
    QCOMPARE(read.words, words);
    // A guess must come with the reading, and it must be sure.
    QVERIFY(read.guess);
    QVERIFY2(read.guess->reason.startsWith(u"Sicher: "_s), qPrintable(read.guess->reason));
    QVERIFY(read.source->storesWidths());
    const CharacterSet set = read.source->characters();
    QList<int> read_widths;
    for (const Glyph &glyph : set.glyphs)
        read_widths.append(glyph.width());
    QCOMPARE(read_widths, widths);
    QCOMPARE(set.firstCode, firstCode);
    QCOMPARE(artOf(set.glyphs.at(shown)), art);
    QList<int> notEditable;
    // notEditable returns a reason for each character that stays as read.
    for (qsizetype i = 0; i < read.source->characterCount(); ++i) {
        if (!read.source->notEditable(i).isEmpty())
            notEditable.append(int(i));
    }
    QCOMPARE(notEditable, kept);
    // Each character kept as read gives exactly one reading note.
    QCOMPARE(read.source->readingNotes().size(), kept.size());
    QVERIFY(!read.source->canInsertOrRemove());
    QCOMPARE(read.source->write(), bytes);
    // The words read it again.
    SourceReading::Request again;
    // Reading again with the words fixed must give the same set.
    again.fixed = std::get<LayoutConstraints>(ByteLayoutWords::parse(words));
    const SourceReading::Result reread = SourceReading::read(bytes, u"font"_s, again);
    QVERIFY2(reread.source, qPrintable(reread.error));
    QCOMPARE(reread.source->characters(), set);
}

// Tables that come close to a form with widths but break its structure
// somewhere are no proportional font.
void TestTables::nearlyWidthBesideTheRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row starts from a copy, because replace changes the array it is called on.
    QByteArray lit = kAdvanceC;
    // With column 1 in bit 4, 0x18 adds bit 3 (column 2) beside a glyph whose advance is 1.
    QTest::newRow("advance: a lamp past the width")
        << lit.replace("0x10, 0x10, 0x10, 0x10, 0x10, 0x00, 0x10, 1", "0x10, 0x10, 0x10, 0x10, 0x10, 0x00, 0x18, 1");
    QByteArray wide = kAdvanceC;
    QTest::newRow("advance: a width of 9") << wide.replace("0x00, 3,\n    0x10", "0x00, 9,\n    0x10");
    QByteArray shorter = kAdvanceC;
    // Dropping one "0x00, " leaves that record a row short.
    QTest::newRow("advance: one row too few") << shorter.replace("0x14, 0x14, 0x00, ", "0x14, 0x14, ");
    QByteArray high = kAdvanceAsm;
    QTest::newRow("advance: bit 7 and bit 4 variants both broken") << high.replace("40h,0C0h", "41h,0C0h");
    QByteArray untiled = kSizedC;
    QTest::newRow("sized: the last record one row short") << untiled.replace("0x11, 0x0E, //", "0x11, //");
    QByteArray unnamed = kPointers;
    // g_D names no array.
    QTest::newRow("pointers: a name without an array") << unnamed.replace("&g_C, g_A}", "&g_C, g_D}");
    QByteArray longer = kPointers;
    QTest::newRow("pointers: an array with a column more than its width")
        << longer.replace("{3, 0x3E, 0x41, 0x22}", "{3, 0x3E, 0x41, 0x22, 0x00}");
    QTest::newRow("pointers: eight-byte custom characters")
        << "byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};\nbyte smile[8] = {0, 10, 0, 0, 17, 14, 0, 0};\n"
           "byte *glyphs[] = {heart, smile};\n"_ba;
    QByteArray flat = kSizedAsm;
    QTest::newRow("sized: a height of 6") << flat.replace(".byte 3, 7, $C0", ".byte 3, 6, $C0");
}

void TestTables::nearlyWidthBesideTheRows()
{
    QFETCH(QByteArray, bytes);
    // WidthForms::find must find no form with widths in any of these.
    QCOMPARE(WidthForms::find(bytes, FoundTables::scan(bytes)).size(), 0);
}

// An edit rewrites only the numbers it changes, each in its own form: a
// lamp its row byte, a width the width byte and the rows' bits past it.
void TestTables::widthBesideTheRowsEdits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("edit");  // "lamp ROW COLUMN" or "width W"
    QTest::addColumn<QByteArray>("expected");

    const auto changed = [](QByteArray bytes, const char *from, const char *to) {
        return bytes.replace(from, to);
    };
    // With column 1 in bit 4, the sixth row byte gains 0x10.
    QTest::newRow("advance: a lamp switched on")
        << kAdvanceC << 1 << u"lamp 6 1"_s
        << changed(kAdvanceC, "0x10, 0x00, 0x10, 1", "0x10, 0x10, 0x10, 1");
    // Widening changes only the advance byte, from 1 to 4.
    QTest::newRow("advance: wider")
        << kAdvanceC << 1 << u"width 4"_s << changed(kAdvanceC, "0x10, 0x00, 0x10, 1", "0x10, 0x00, 0x10, 4");
    // Width 3 with column 1 in bit 4 keeps bits 4 to 2, mask 0x1C. So 0x0A becomes 0x08, and 0x1F
    // becomes 0x1C.
    QTest::newRow("advance: narrower, the rows' bits past it cleared")
        << kAdvanceC << 3 << u"width 3"_s
        << changed(kAdvanceC, "0x0A, 0x1F, 0x0A, 0x0A, 0x1F, 0x0A, 0x00, 5", "0x08, 0x1C, 0x08, 0x08, 0x1C, 0x08, 0x00, 3");
    // Width 0 clears every row byte and the advance.
    QTest::newRow("advance: width 0")
        << kAdvanceC << 2 << u"width 0"_s
        << changed(kAdvanceC, "0x14, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 3", "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0");
    // With column 1 in bit 7, width 2 keeps bits 7 and 6, mask 0xC0. 0E0h becomes 0C0h and 0A0h
    // becomes 080h, in the file's own form.
    QTest::newRow("advance, column 1 in bit 7: narrower")
        << kAdvanceAsm << 0 << u"width 2"_s
        << changed(kAdvanceAsm, "0E0h,0A0h,0A0h,0A0h,0A0h,0A0h,0E0h,00h,3", "0C0h,080h,080h,080h,080h,080h,0C0h,00h,2");
    QTest::newRow("advance, column 1 in bit 7: a glyph wider than 5 stays as read")
        << kAdvanceAsm << 2 << u"width 1"_s << kAdvanceAsm;
    QTest::newRow("sized: wider") << kSizedC << 1 << u"width 3"_s
                                  << changed(kSizedC, "    1, 7, 0x10", "    3, 7, 0x10");
    // The eighth row byte gains its lowest bit: 0x0E becomes 0x0F.
    QTest::newRow("sized: a lamp in the eighth row")
        << kSizedC << 3 << u"lamp 8 5"_s << changed(kSizedC, "0x01, 0x11, 0x0E, //", "0x01, 0x11, 0x0F, //");
    // Column 1 in bit 7 puts column 3 in bit 5 (0x20), so $40 becomes $60.
    QTest::newRow("sized, column 1 in bit 7: a lamp switched on")
        << kSizedAsm << 0 << u"lamp 1 3"_s << changed(kSizedAsm, "3, 7, $40, $A0", "3, 7, $60, $A0");
    QTest::newRow("sized: a glyph nine rows high stays as read") << kSizedAsm << 2 << u"width 1"_s << kSizedAsm;
    // Pointer arrays hold column bytes after the width, with row 1 in bit 0, so 0x7E becomes 0x7F.
    QTest::newRow("pointers: a lamp switched on")
        << kPointers << 0 << u"lamp 1 1"_s << changed(kPointers, "{3, 0x7E, 0x09", "{3, 0x7F, 0x09");
    // Widening from 3 to 4 adds a 0x00 column, and the bracket size goes from 4 to 5: the width
    // byte plus four columns.
    QTest::newRow("pointers: wider, and the size in brackets follows")
        << kPointers << 0 << u"width 4"_s
        << changed(kPointers, "g_A[4] = {3, 0x7E, 0x09, 0x7E}", "g_A[5] = {4, 0x7E, 0x09, 0x7E, 0x00}");
    QTest::newRow("pointers: narrower, over lines")
        << kPointers << 1 << u"width 2"_s << changed(kPointers, "4, 0x7F, 0x49, 0x49, 0x36\n", "2, 0x7F, 0x49\n");
    // Width 0 leaves only the width: {0}.
    QTest::newRow("pointers: width 0") << kPointers << 2 << u"width 0"_s
                                       << changed(kPointers, "{3, 0x3E, 0x41, 0x22}", "{0}");
    // Index 3 names an array already named before. It stays as read, and the file does not change.
    QTest::newRow("pointers: an array named a second time is edited at its first")
        << kPointers << 3 << u"width 1"_s << kPointers;
}

void TestTables::widthBesideTheRowsEdits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, index);
    QFETCH(QString, edit);
    QFETCH(QByteArray, expected);
    const SourceReading::Result read = SourceReading::read(bytes, u"font"_s);
    QVERIFY2(read.source, qPrintable(read.error));
    const Glyph before = read.source->characters().glyphs.at(index);
    const QStringList words = edit.split(u' ');
    Glyph after = before;
    // "lamp R C" toggles one lamp; "width W" goes through withWidth.
    if (words.constFirst() == u"lamp"_s)
        after.setLit(words[1].toInt(), words[2].toInt(), !before.lit(words[1].toInt(), words[2].toInt()));
    else
        after = before.withWidth(words[1].toInt());
    read.source->setCharacter(index, after);
    QCOMPARE(read.source->write(), expected);
    // isModified holds exactly when the text changed.
    QCOMPARE(read.source->isModified(), expected != bytes);
    read.source->setCharacter(index, before);
    QCOMPARE(read.source->write(), bytes);
}

// Every fixed-width font of the fixtures, and the template in every
// layout, is no form with widths.
void TestTables::fixedFontsReadNoWidths_data() { addFixtureRows(); }

void TestTables::fixedFontsReadNoWidths()
{
    QFETCH(int, fixture);
    const QByteArray bytes = fontFixture(fontFixtures().at(fixture).file);
    QCOMPARE(WidthForms::find(bytes, FoundTables::scan(bytes)).size(), 0);
}

// Reuses the 168 rows of guessesEveryLayout_data.
void TestTables::fixedLayoutsReadNoWidths_data() { guessesEveryLayout_data(); }

void TestTables::fixedLayoutsReadNoWidths()
{
    QFETCH(ByteLayout, layout);
    QFETCH(bool, descenders);
    const QByteArray bytes = templateInLayout(layout, descenders);
    QCOMPARE(WidthForms::find(bytes, FoundTables::scan(bytes)).size(), 0);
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
    // A default glyph inverted, every lamp lit, takes the place of the space.
    litBlockFirst.glyphs[0] = Glyph().inverted();
    CharacterSet mostlyLit;
    mostlyLit.glyphs = {Glyph(Glyph::RowCodes{1, 1, 1, 1, 1, 1, 1}), Glyph(Glyph::RowCodes{2, 2, 2, 2, 2, 2, 2})};
    CharacterSet negativeLetters = negative;
    // The 26 letters from 'A' of the negative: no space to go by.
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
    QTest::newRow("columns with a spacer byte")
        << u"columns,msb-top=7,spacer,active-low,skip=0,first=32,table=font"_s
        << fixtureLayout(ByteLayout::Orientation::Columns, 7, 7, false, 0, 32, true)
        << u"5 Spaltenbytes und 1 Leerbyte je Zeichen, Zeile 1 im Bit 7 (Zeile 8 im Bit 0), Lampe an = 0-Bit, ab Code 32"_s;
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
    // Layout to words and back, and to a description, all for the same layout.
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
    // The words fix the polarity, so the other one must be refused.
    QVERIFY(!constraints.allows(other));
    // A spacer in the words must be matched by a spacer in the layout.
    if (layout.spacer) {
        other = layout;
        other.spacer = false;
        QVERIFY(!constraints.allows(other));
    }
}

void TestTables::wrongWords_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("message");  // empty: fine

    // Case and blanks around words are ignored.
    QTest::newRow("any case, blanks") << u" Columns , LSB-TOP "_s << QString();
    QTest::newRow("bit words imply the orientation") << u"lsb-left,active-low"_s << QString();
    QTest::newRow("unknown word") << u"columns,upside-down"_s
                                  << u"„upside-down“ ist kein Wort für den Aufbau (rows, columns, msb-top, lsb-top, "
                                     "spacer, msb-left, lsb-left, active-high, active-low, bytes=7|8, skip=N, first=N, "
                                     "table=NAME, glyphs, widths=FORM)."_s;
    QTest::newRow("rows and a column word") << u"rows,lsb-top"_s << u"„rows“ und „lsb-top“ schließen einander aus."_s;
    // The message names the two words in the order given.
    QTest::newRow("glyphs and a table") << u"glyphs,table=font"_s << u"„glyphs“ und „table=font“ schließen einander aus."_s;
    QTest::newRow("a table and glyphs") << u"table=font,glyphs"_s << u"„table=font“ und „glyphs“ schließen einander aus."_s;
    QTest::newRow("glyphs with a layout") << u"glyphs,rows,bytes=8"_s << QString();
    QTest::newRow("both polarities") << u"active-high,active-low"_s
                                     << u"„active-high“ und „active-low“ schließen einander aus."_s;
    QTest::newRow("bytes with columns") << u"columns,bytes=8"_s << u"„columns“ und „bytes=8“ schließen einander aus."_s;
    QTest::newRow("a spacer is for columns") << u"rows,spacer"_s << u"„rows“ und „spacer“ schließen einander aus."_s;
    // Rows take only seven or eight bytes.
    QTest::newRow("five row bytes") << u"bytes=5"_s << u"„bytes=5“ ist kein Wort für den Aufbau (rows, columns, msb-top, "
                                                       "lsb-top, spacer, msb-left, lsb-left, active-high, active-low, bytes=7|8, "
                                                       "skip=N, first=N, table=NAME, glyphs, widths=FORM)."_s;
    QTest::newRow("negative skip") << u"skip=-1"_s << u"„skip=-1“ ist kein Wort für den Aufbau (rows, columns, msb-top, "
                                                      "lsb-top, spacer, msb-left, lsb-left, active-high, active-low, bytes=7|8, "
                                                      "skip=N, first=N, table=NAME, glyphs, widths=FORM)."_s;
}

void TestTables::wrongWords()
{
    QFETCH(QString, words);
    QFETCH(QString, message);
    // parse gives either constraints or the message as a QString.
    const auto parsed = ByteLayoutWords::parse(words);
    if (message.isEmpty())
        QVERIFY(std::holds_alternative<LayoutConstraints>(parsed));
    else
        QCOMPARE(std::get<QString>(parsed), message);
}

void TestTables::proportionalForms_data()
{
    using WidthFixtures::Language;
    using WidthFixtures::glyphOf;
    using WidthFixtures::widthOf;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("words");  // empty: no proportional form is taken
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("widths");
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<QString>("note");   // among the reading notes, or the refusal

    // The glyphs of codes first..last in a form with widths (shift: the bit
    // of row 1).
    const auto glyphs = [](int first, int last, int shift = 0, int height = 8, bool widths = true, int width = 0) {
        CharacterSet set;
        set.firstCode = first;
        for (int code = first; code <= last; ++code)
            set.glyphs.append(glyphOf(code, width > 0 ? width : widthOf(code), shift, height, widths));
        return set;
    };
    const QString wide = u"2 Zeichen sind breiter als 5 Spalten und bleiben, wie sie sind: „W“, Zeichen 137."_s;
    const auto records = [](Language language, const QByteArray &head, int first, int last) {
        return WidthFixtures::records(language, head, first, last);
    };
    const auto widthTable = [](Language language, int fixed, int height, int first, int count) {
        return WidthFixtures::widthTable(language, fixed, height, first, count);
    };
    const QString recordsWords = u"widths=records,table=font"_s;
    const QString tableWords = u"widths=widthtable,table=font"_s;

    // 256 records from code 0 are read without a header.
    QTest::newRow("records without a header, C") << records(Language::C, {}, 0, 255) << recordsWords
        << u"Breite vor jedem Zeichen, ohne Kopf: 256 Zeichen ab Code 0."_s << true << glyphs(0, 255) << wide;
    QTest::newRow("records without a header, .byte") << records(Language::Byte, {}, 0, 255) << recordsWords
        << u"Breite vor jedem Zeichen, ohne Kopf: 256 Zeichen ab Code 0."_s << true << glyphs(0, 255) << wide;
    QTest::newRow("records, header 'F', 1 as a character, C")
        << records(Language::C, "'F', 1, 32, 126, 7", 32, 126) << recordsWords
        << u"Breite vor jedem Zeichen, Kopf 'F', 1: Codes 32 bis 126."_s << true << glyphs(32, 126, 0, 7)
        << u"1 Zeichen ist breiter als 5 Spalten und bleibt, wie es ist: „W“."_s;
    // The header in hex reads as 'F', 1 because 0x46 is 'F'. 0x41 and 0x48 give codes 65 to 72.
    QTest::newRow("records, header 0x46, 1, C") << records(Language::C, "0x46, 0x01, 0x41, 0x48, 0x08", 65, 72)
        << recordsWords << u"Breite vor jedem Zeichen, Kopf 'F', 1: Codes 65 bis 72."_s << true << glyphs(65, 72)
        << QString();
    QTest::newRow("records, header 'F', 1, DB") << records(Language::Db, "'F', 1, 48, 57, 7", 48, 57)
        << recordsWords << u"Breite vor jedem Zeichen, Kopf 'F', 1: Codes 48 bis 57."_s << true
        << glyphs(48, 57, 0, 7) << QString();
    // With 'F', 2, codes take two bytes: 0x00, 0xFA is 250 and 0x01, 0x04 is 260. Codes 250 to 255
    // are shown, and the five from 256 to 260 stay in the file.
    QTest::newRow("records, header 'F', 2 past code 255, C")
        << records(Language::C, "'F', 2, 0x00, 0xFA, 0x01, 0x04, 8", 250, 260) << recordsWords
        << u"Breite vor jedem Zeichen, Kopf 'F', 2: Codes 250 bis 260."_s << true << glyphs(250, 255)
        << u"5 Zeichen mit Codes über 255 bleiben in der Datei, wie sie sind, und werden nicht gezeigt."_s;
    // shift 1 puts row 1 in bit 1, so the height of 7 sits at the bottom of the byte.
    QTest::newRow("width table, height 7 at the bottom, C") << widthTable(Language::C, 0, 7, 32, 96) << tableWords
        << u"Kopf mit Breitentabelle: 96 Zeichen ab Code 32, 7 Zeilen hoch."_s << true << glyphs(32, 127, 1, 7)
        << u"1 Zeichen ist breiter als 5 Spalten und bleibt, wie es ist: „W“."_s;
    QTest::newRow("width table, height 8, .byte") << widthTable(Language::Byte, 0, 8, 65, 10) << tableWords
        << u"Kopf mit Breitentabelle: 10 Zeichen ab Code 65, 8 Zeilen hoch."_s << true << glyphs(65, 74) << QString();
    // A fixed width of 5 keeps no widths.
    QTest::newRow("width table, fixed 5 x 7, DB") << widthTable(Language::Db, 5, 7, 32, 20) << tableWords
        << u"Kopf einer Schrift mit fester Breite 5: 20 Zeichen ab Code 32, 7 Zeilen hoch."_s << false
        << glyphs(32, 51, 0, 7, false, 5) << QString();
    QTest::newRow("width table, fixed 4 x 6, C") << widthTable(Language::C, 4, 6, 48, 10) << tableWords
        << u"Kopf einer Schrift mit fester Breite 4: 10 Zeichen ab Code 48, 6 Zeilen hoch."_s << false
        << glyphs(48, 57, 0, 6, false, 4)
        << u"Jedes Zeichen der Schrift ist 4 Spalten breit: Lampen in Spalte 5 speichert die Datei nicht."_s;
    // Twelve rows are more than the eight read, so the reading is refused with this message.
    QTest::newRow("width table, 12 rows high: refused") << widthTable(Language::C, 0, 12, 65, 4) << QString()
        << QString() << false << CharacterSet()
        << u"„font.c“: Die Schrift in der Tabelle „font“ ist 12 Zeilen hoch; gelesen werden Schriften bis 8 Zeilen."_s;

    // Not proportional fonts: what the fixed-width guess makes of them stays.
    for (const FontFixture &font : fontFixtures()) {
        QTest::addRow("a fixed-width font: %s", font.file)
            << fontFixture(font.file) << QString() << QString() << false << CharacterSet() << QString();
    }
    // The template in every layout, with header bytes of no meaning before it.
    using O = ByteLayout::Orientation;
    // The header values for skip 7 are 0, 37, 74, 111, 148, 185 and 22.
    for (const int skip : {0, 5, 6, 7}) {
        for (const ByteLayout &layout : {fixtureLayout(O::Columns, 0, 7, true, skip, 0),
                                         fixtureLayout(O::Columns, 7, 7, false, skip, 32),
                                         fixtureLayout(O::Rows, 4, 8, true, skip, 32)}) {
            QList<int> header;
            for (int i = 0; i < skip; ++i)
                header.append(i * 37 % 200);
            const FontFixture font{"", layout,
                                   {FontStyle::Language::C, "const uint8_t f[]", false, 0, {}, {},
                                    fixtureForm(NumberForm::Radix::HexZeroX, true, false, 2), header},
                                   false, layout.firstCode};
            QTest::addRow("a fixed-width font: %s", qPrintable(ByteLayoutWords::words(layout, u"f"_s)))
                << renderFont(font) << QString() << QString() << false << CharacterSet() << QString();
        }
    }
    // One byte after the last record breaks the form.
    QByteArray extra = records(Language::C, "'F', 1, 65, 72, 8", 65, 72);
    extra.replace("};", "    0x00,\n};");
    QTest::newRow("records with a byte after the last") << extra << QString() << QString() << false << CharacterSet()
                                                        << QString();
    // The header names codes 65 to 80, but records exist only for 65 to 72.
    QTest::newRow("records fewer than the header's codes") << records(Language::C, "'F', 1, 65, 80, 8", 65, 72)
        << QString() << QString() << false << CharacterSet() << QString();
    QByteArray odd = records(Language::Db, "'F', 1, 48, 57, 7", 48, 57);
    // A word replaces one operand behind the 'F' header.
    odd.replace("$15", "ZEILE");
    QTest::newRow("records behind 'F' with another operand that is no byte") << odd << QString() << QString() << false
                                                                             << CharacterSet() << QString();
    // 255 records from code 1 without a header are not taken, unlike the 256 from code 0.
    QTest::newRow("255 records without a header") << records(Language::C, {}, 1, 255) << QString() << QString()
                                                  << false << CharacterSet() << QString();
}

void TestTables::proportionalForms()
{
    // Each proportional form in C and assembler, with each of its headers:
    // read by its structure alone, and never a table that lacks it.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, words);
    QFETCH(QString, reason);
    QFETCH(bool, widths);
    QFETCH(CharacterSet, set);
    QFETCH(QString, note);
    const SourceReading::Result read = SourceReading::read(bytes, u"font.c"_s);
    // A refusal row: no source, and the error must equal note.
    if (words.isEmpty() && !note.isEmpty()) {
        QVERIFY(!read.source);
        QCOMPARE(read.error, note);
        return;
    }
    // A row that is no proportional font: whatever is read, the words must not name a widths form.
    if (words.isEmpty()) {
        QVERIFY2(!read.words.startsWith(u"widths="_s), qPrintable(read.words));
        return;
    }
    QVERIFY2(read.source, qPrintable(read.error));
    QCOMPARE(read.words, words);
    QVERIFY(read.guess);
    QCOMPARE(read.guess->reason, reason);
    QCOMPARE(read.source->storesWidths(), widths);
    const CharacterSet characters = read.source->characters();
    QCOMPARE(characters.firstCode, set.firstCode);
    QCOMPARE(characters.glyphs.size(), set.glyphs.size());
    // Glyphs are compared one at a time, so a failure names the code.
    for (qsizetype i = 0; i < set.glyphs.size(); ++i)
        QVERIFY2(characters.glyphs[i] == set.glyphs[i], qPrintable(u"Code %1"_s.arg(set.firstCode + i)));
    const QStringList notes = read.source->readingNotes();
    QVERIFY2(note.isEmpty() ? notes.isEmpty() : notes.contains(note), qPrintable(notes.join(u" / "_s)));
    QCOMPARE(read.source->write(), bytes);
    QVERIFY(!read.source->isModified());
}

void TestTables::proportionalEdits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("width");   // -1: a lamp switched, row 3 of column 2
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("refused");  // why the character is not edited

    // Header 'F', 1 with codes 65 to 67, then width and columns of A (3 columns), B (2) and C (7).
    const QByteArray records = "const uint8_t font[] = {\n"
                               "    'F', 1, 65, 67, 7,\n"
                               "    3, 0x7E, 0x09, 0x7E, // A\n"
                               "    2, 0x7F, 0x49, // B\n"
                               "    7, 0x3E, 0x41, 0x41, 0x41, 0x41, 0x41, 0x22, // C\n"
                               "};\n";
    // In the DB form, B has width 0 and C has width 1.
    const QByteArray recordsDb = "font:\tdb 'F',1,65,67,7\n"
                                 "\tdb 3,$7e,$09,$7e ; A\n"
                                 "\tdb 0 ; B\n"
                                 "\tdb 1,$3e ; C\n";
    // A six-byte header, the widths 3, 2 and 1, then each character's columns on its own line.
    const QByteArray table = "const uint8_t font[] = {\n"
                             "    0x00, 0x10, 5, 7, 65, 3,\n"
                             "    3, 2, 1,\n"
                             "    0xFC, 0x12, 0xFC,\n"
                             "    0xFE, 0x92,\n"
                             "    0x7C,\n"
                             "};\n";
    // Row 3 is bit 2 in column 2, so 0x09 gains 0x04 and becomes 0x0D.
    QTest::newRow("records: a lamp") << records << 0 << -1 << "3, 0x7E, 0x09,"_ba << "3, 0x7E, 0x0D,"_ba << QString();
    // Widening from 3 to 5 adds two 0x00 columns.
    QTest::newRow("records: wider") << records << 0 << 5 << "3, 0x7E, 0x09, 0x7E,"_ba
                                    << "5, 0x7E, 0x09, 0x7E, 0x00, 0x00,"_ba << QString();
    QTest::newRow("records: narrower") << records << 1 << 1 << "2, 0x7F, 0x49,"_ba << "1, 0x7F,"_ba << QString();
    QTest::newRow("records: to 0") << records << 1 << 0 << "2, 0x7F, 0x49,"_ba << "0,"_ba << QString();
    // C is 7 columns wide, more than the 5 shown, so it cannot be edited.
    QTest::newRow("records: wider than 5, kept") << records << 2 << 3 << QByteArray() << QByteArray()
                                                 << u"„C“ ist 7 Spalten breit und bleibt, wie es ist."_s;
    // $0d is written small, like $7e in the same table.
    QTest::newRow("records, db: a lamp") << recordsDb << 0 << -1 << "$09"_ba << "$0d"_ba << QString();
    // From width 0 to 2: two zero columns in the file's form.
    QTest::newRow("records, db: from 0 wider") << recordsDb << 1 << 2 << "db 0 ;"_ba << "db 2,$00,$00 ;"_ba
                                               << QString();
    QTest::newRow("records, db: wider") << recordsDb << 2 << 3 << "db 1,$3e ;"_ba << "db 3,$3e,$00,$00 ;"_ba
                                        << QString();
    // With rows from bit 1, row 3 is bit 3 (0x08), so 0x12 becomes 0x1A.
    QTest::newRow("width table: a lamp (rows from bit 1)") << table << 0 << -1 << "0xFC, 0x12,"_ba << "0xFC, 0x1A,"_ba
                                                           << QString();
    // B's width entry goes from 2 to 3, and a 0x00 column is appended to its line.
    QTest::newRow("width table: wider") << table << 1 << 3 << "3, 2, 1,\n    0xFC, 0x12, 0xFC,\n    0xFE, 0x92,"_ba
                                        << "3, 3, 1,\n    0xFC, 0x12, 0xFC,\n    0xFE, 0x92, 0x00,"_ba << QString();
    // C's width entry goes from 1 to 0, and its 0x7C line is removed.
    QTest::newRow("width table: to 0") << table << 2 << 0 << "3, 2, 1,\n    0xFC, 0x12, 0xFC,\n    0xFE, 0x92,\n    0x7C,"_ba
                                       << "3, 2, 0,\n    0xFC, 0x12, 0xFC,\n    0xFE, 0x92,"_ba << QString();
}

void TestTables::proportionalEdits()
{
    // A lamp changes only its own number; a width change rewrites the
    // record and its width; the character set back gives the bytes back.
    QFETCH(QByteArray, bytes);
    QFETCH(int, index);
    QFETCH(int, width);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, refused);
    const SourceReading::Result read = SourceReading::read(bytes, u"font.c"_s);
    QVERIFY2(read.source, qPrintable(read.error));
    SetSource &set = *read.source;
    // notEditable is empty for an editable character. Otherwise it gives the reason, and the row
    // ends there.
    QCOMPARE(set.notEditable(index), refused);
    if (!refused.isEmpty())
        return;
    const Glyph original = set.characters().glyphs.at(index);
    Glyph glyph = original;
    if (width < 0)
        glyph.setLit(3, 2, !glyph.lit(3, 2));
    else
        glyph = glyph.withWidth(width);
    set.setCharacter(index, glyph);
    // before must occur exactly once, so the replace below names only this character's numbers.
    QCOMPARE(bytes.count(before), 1);
    QCOMPARE(set.write(), QByteArray(bytes).replace(before, after));
    // The set must report the edited glyph.
    QCOMPARE(set.characters().glyphs.at(index), glyph);
    QVERIFY(set.isModified());
    set.setCharacter(index, original);
    QCOMPARE(set.write(), bytes);
    QVERIFY(!set.isModified());
}

void TestTables::packedFontsRead_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<QStringList>("pictures");  // cellArt() of each character

    const QByteArray tiny = fontFixture("packed_tiny.h");
    const QStringList tinyPictures{
        u"///////"_s,
        u".#/.#/.#/.#/.#/../.#/.."_s,
        u"#.#/#.#/.../.../.../.../.../..."_s,
        u".#.#./.#.#./#####/.#.#./#####/.#.#./.#.#./....."_s,
        // Too large: what falls inside the cell.
        u"..###/##..#/####./#####/..###/##..#/####./#####"_s,
        u"..../..../..../..../.###/#..#/.###/...#"_s,
    };
    // Codes 0x20 to 0x25 give the six pictures.
    QTest::newRow("as drawn") << tiny << u"widths=packed,table=TinyBitmaps"_s << 0x20 << tinyPictures;
    QTest::newRow("CR LF line ends") << replaced(tiny, "\n", "\r\n") << u"widths=packed,table=TinyBitmaps"_s << 0x20
                                     << tinyPictures;
    // The casts are removed, and the header's 0x20, 0x25, 8 is written as 32, 37, 8.
    QTest::newRow("pointers without casts, decimal codes")
        << replaced(replaced(tiny, "(uint8_t  *)", ""), "(GFXglyph *)TinyGlyphs,\n  0x20, 0x25, 8",
                    "TinyGlyphs, 32, 37, 8")
        << u"widths=packed,table=TinyBitmaps"_s << 32 << tinyPictures;
    // The records come before the bitmap array, and the codes 65 to 66 are given in hex.
    QTest::newRow("two codes from 65, hex records, the record array first")
        << QByteArray("static const GFXglyph g[] = {{0x0000, 0x02, 0x03, 0x03, 0x00, -0x03},\n"
                      "  {0x0001, 1, 1, 2, 0x01, 0x00}};\n"
                      "static const uint8_t b[] = {0xD4, 0x80, 0x00, 0x00, 0x00};\n"
                      "const GFXfont f = {(uint8_t *) b, (GFXglyph *) g, 65, 66, 4};\n")
        << u"widths=packed,table=b"_s << 65
        << QStringList{u"../../../../##/.#/.#/.."_s, u"../../../../../../../.#"_s};
}

// The packed form is read unasked, each glyph placed in the cell by its
// offsets with the width of its box's right edge.
void TestTables::packedFontsRead()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, words);
    QFETCH(int, firstCode);
    QFETCH(QStringList, pictures);

    // An empty request fixes nothing.
    const SourceReading::Result read = SourceReading::read(source, u"f.h"_s, {});
    QVERIFY2(read.source, qPrintable(read.error));
    QCOMPARE(read.words, words);
    QVERIFY(read.source->storesWidths());
    // A packed font allows no inserting or removing.
    QVERIFY(!read.source->canInsertOrRemove());
    const CharacterSet set = read.source->characters();
    QCOMPARE(set.firstCode, firstCode);
    QStringList art;
    for (const Glyph &glyph : set.glyphs)
        art.append(cellArt(glyph));
    QCOMPARE(art, pictures);
    QCOMPARE(read.source->write(), source);
}

void TestTables::packedGlyphTooLargeStaysAsRead_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("reason");  // empty: editable

    QTest::newRow("the space, no pixels") << 0 << QString();
    QTest::newRow("'#', five columns wide") << 3 << QString();
    // Index 4 is code 0x20 + 4 = 36, '$': six columns and nine rows do not fit the cell.
    QTest::newRow("'$', six columns and nine rows")
        << 4
        << u"Zeichen 36 „$“ (6 × 9 Punkte bei xOffset 0, yOffset -8) passt nicht in die Zelle von 5 × 8 und bleibt, "
           "wie es gelesen wurde."_s;
    QTest::newRow("'%', down into the eighth row") << 5 << QString();
}

void TestTables::packedGlyphTooLargeStaysAsRead()
{
    QFETCH(int, index);
    QFETCH(QString, reason);
    const SourceReading::Result read = SourceReading::read(fontFixture("packed_tiny.h"), u"f.h"_s, {});
    QVERIFY2(read.source, qPrintable(read.error));
    QCOMPARE(read.source->notEditable(index), reason);
    // The reading notes sum up the characters that stay as read.
    QVERIFY(read.source->readingNotes().contains(
        u"1 Zeichen passt nicht in die Zelle von 5 × 8 und bleibt, wie es gelesen wurde: Zeichen 36 „$“."_s));
}

void TestTables::packedFormNowhereElse_data()
{
    QTest::addColumn<QByteArray>("source");
    for (const FontFixture &font : fontFixtures())
        QTest::newRow(font.file) << fontFixture(font.file);
    const QByteArray tiny = fontFixture("packed_tiny.h");
    // 0x26 asks for seven codes, but there are six records.
    QTest::newRow("a record fewer than the codes") << replaced(tiny, "0x20, 0x25, 8", "0x20, 0x26, 8");
    // An offset of 15 instead of 14 reaches pixels past the end of the bitmap array.
    QTest::newRow("pixels past the bitmap array") << replaced(tiny, "{    14,   4,", "{    15,   4,");
    // An offset of 1 instead of 2 makes two records share bytes.
    QTest::newRow("records sharing bytes") << replaced(tiny, "{     2,   5,", "{     1,   5,");
    // Removing one number leaves a record of five.
    QTest::newRow("records of five numbers") << replaced(tiny, ",    0,   -3 }", ",   -3 }");
    // 0x1FC is more than a byte.
    QTest::newRow("the bitmap array is no table of bytes") << replaced(tiny, "0xFC, 0x79", "0x1FC, 0x79");
    // "Other" names no record array.
    QTest::newRow("a record array that is not there") << replaced(tiny, "(GFXglyph *)TinyGlyphs", "(GFXglyph *)Other");
    // The first code is an expression, not a number.
    QTest::newRow("an expression for the first code")
        << QByteArray("static const GFXglyph g[] = {{0x0000, 0x02, 0x03, 0x03, 0x00, -0x03},\n"
                      "  {0x0001, 1, 1, 2, 0x01, 0x00}};\n"
                      "static const uint8_t b[] = {0xD4, 0x80, 0x00, 0x00, 0x00};\n"
                      "const GFXfont f = {(uint8_t *) b, (GFXglyph *) g, 'A' - 'A' + 65, 66, 4};\n");
    // A struct of two arrays and four numbers has the shape of the font's struct, but not its
    // content.
    QTest::newRow("a struct of other numbers")
        << QByteArray("const uint8_t a[] = {1, 2, 3, 4, 5, 6};\nconst int b[][6] = {{0, 1, 1, 1, 0, 0}};\n"
                      "const struct s x = {a, b, 1, 2, 3, 4};\n");
}

// Only a file with the whole structure reads as the packed form: no other
// font, and no file that breaks it anywhere.
void TestTables::packedFormNowhereElse()
{
    QFETCH(QByteArray, source);
    // find is asked for the form named "packed" and must give nothing.
    QCOMPARE(WidthForms::find(source, FoundTables::scan(source), u"packed"_s).size(), 0);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, with no GUI, and runs every private slot of
// TestTables.
QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
