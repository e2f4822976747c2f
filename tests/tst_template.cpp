// SPDX-License-Identifier: MIT
// The set behind "Neu aus Vorlage": complete, readable, and as drawn.
#include "Golden.h"
#include "GlyphArt.h"
#include "charset/TemplateSource.h"
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Looks up a character's glyph by its offset from the set's first code. A character below the
// first code or past the last gives a negative or too-large index, and QList::value then returns a
// default-constructed Glyph instead of failing.
Glyph glyphOf(const CharacterSet &set, char character) { return set.glyphs.value(character - set.firstCode); }

// Counts the lamps lit in one glyph and dark in the other. This is a Hamming distance over the
// kRows by kColumns grid; a glyph compared with itself gives 0.
int differingLamps(const Glyph &a, const Glyph &b)
{
    int count = 0;
    // Rows and columns are counted from 1 up to and including kRows and kColumns, which is how
    // Glyph::lit is addressed here.
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column)
            count += a.lit(row, column) != b.lit(row, column);
    }
    return count;
}

// At least this many lamps apart: one stray lamp is easily missed on a
// real display.
constexpr int kClearlyDifferent = 3;

} // namespace

class TestTemplate : public QObject
{
    Q_OBJECT

private slots:
    void readsAsAComplete96Set();
    void glyphsAreDistinctAndOnlyTheBlankIsDark();
    void lookAlikesDiffer_data();
    void lookAlikesDiffer();
    void descendersReachTheBottomRow_data();
    void descendersReachTheBottomRow();
    void picturesAsDrawn();
};

void TestTemplate::readsAsAComplete96Set()
{
    // A null source means the template bytes did not parse; the reader's error text then becomes
    // the failure message.
    const auto result = AssemblerSource::read(templateSourceBytes());
    QVERIFY2(result.source, qPrintable(result.error));
    QCOMPARE(result.source->characterCount(), 96);
    // An empty list of skipped lines means the reader took every line of the template source and
    // dropped none.
    QVERIFY(result.source->skippedLines().isEmpty());
    const CharacterSet set = SourceFile::templateSet();
    QVERIFY(set.isAscii96());
    // The set the program offers must equal what reading the template source yields, so the two
    // cannot drift apart.
    QCOMPARE(set, result.source->characters());
    // In the code line's form: the bits that drive no lamp are set.
    for (const Glyph &glyph : set.glyphs) {
        // Each row code is masked with the complement of kLampBits. Whatever bits remain must read
        // exactly 0xE0, in every row of every glyph.
        for (const quint8 code : glyph.rowCodes())
            QCOMPARE(code & ~Glyph::kLampBits, 0xE0);
    }
}

void TestTemplate::glyphsAreDistinctAndOnlyTheBlankIsDark()
{
    const CharacterSet set = SourceFile::templateSet();
    // The text picture serves as the key, so two glyphs with the same lamps give the same key and
    // are caught at the later code.
    QSet<QByteArray> pictures;
    for (qsizetype index = 0; index < set.glyphs.size(); ++index) {
        const QByteArray art = artOf(set.glyphs[index]);
        QVERIFY2(!pictures.contains(art), qPrintable(u"code %1 repeats another glyph"_s.arg(set.code(index))));
        pictures.insert(art);
        // isDark must be true for the space character and false for every other code.
        QCOMPARE(set.glyphs[index].isDark(), set.code(index) == ' ');
    }
}

void TestTemplate::lookAlikesDiffer_data()
{
    QTest::addColumn<char>("first");
    QTest::addColumn<char>("second");

    QTest::newRow("zero and O") << '0' << 'O';
    QTest::newRow("one and l") << '1' << 'l';
    QTest::newRow("one and I") << '1' << 'I';
    QTest::newRow("l and I") << 'l' << 'I';
    QTest::newRow("l and |") << 'l' << '|';
    QTest::newRow("O and Q") << 'O' << 'Q';
    QTest::newRow("O and D") << 'O' << 'D';
    QTest::newRow("B and 8") << 'B' << '8';
    QTest::newRow("S and 5") << 'S' << '5';
    QTest::newRow("Z and 2") << 'Z' << '2';
    QTest::newRow("o and 0") << 'o' << '0';
    QTest::newRow("g and q") << 'g' << 'q';
}

void TestTemplate::lookAlikesDiffer()
{
    QFETCH(char, first);
    QFETCH(char, second);

    const CharacterSet set = SourceFile::templateSet();
    // Passes only when the two glyphs differ in at least kClearlyDifferent lamps. A pair differing
    // in one or two lamps fails.
    QVERIFY(differingLamps(glyphOf(set, first), glyphOf(set, second)) >= kClearlyDifferent);
}

void TestTemplate::descendersReachTheBottomRow_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("topRow");  // where the letter begins

    // These lowercase descenders begin at row 3, the x-height row, and must also reach the bottom
    // row.
    QTest::newRow("g") << 'g' << 3;
    QTest::newRow("p") << 'p' << 3;
    QTest::newRow("q") << 'q' << 3;
    QTest::newRow("y") << 'y' << 3;
    // The dot of j sits in row 1, so nothing above it is required to be dark.
    QTest::newRow("j, with its dot") << 'j' << 1;
}

void TestTemplate::descendersReachTheBottomRow()
{
    QFETCH(char, letter);
    QFETCH(int, topRow);

    // Seven rows leave no room below the line; the tail takes the bottom
    // row while the body stays at the x-height of a, o, u (row 3).
    const Glyph glyph = glyphOf(SourceFile::templateSet(), letter);
    // Reports whether any column of the given 1-based row is lit.
    const auto rowLit = [&glyph](int row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            if (glyph.lit(row, column))
                return true;
        }
        return false;
    };
    // For g, with topRow 3, rows 1 and 2 must be dark, row 3 lit, and row kRows lit. For j the
    // loop does not run at all.
    for (int row = 1; row < topRow; ++row)
        QVERIFY(!rowLit(row));
    QVERIFY(rowLit(topRow));
    QVERIFY(rowLit(Glyph::kRows));
}

void TestTemplate::picturesAsDrawn()
{
    const CharacterSet set = SourceFile::templateSet();
    QByteArray pictures;
    for (qsizetype index = 0; index < set.glyphs.size(); ++index) {
        // Each entry is the decimal code, then a space and the character itself when
        // printableAscii yields one, then the glyph's picture on its own lines.
        pictures += QByteArray::number(set.code(index));
        if (const auto ascii = set.printableAscii(index))
            pictures += ' ' + QByteArray(1, *ascii);
        pictures += '\n' + artOf(set.glyphs[index]) + '\n';
    }
    // The whole text must match the stored golden file, so any change to a single lamp of any
    // glyph shows up as a diff.
    COMPARE_GOLDEN(pictures, u"template_pictures.txt"_s);
}

QTEST_GUILESS_MAIN(TestTemplate)
#include "tst_template.moc"
