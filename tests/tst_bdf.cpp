// SPDX-License-Identifier: MIT
// BDF fonts: the export as bdftopcf reads it, and fonts read over a range
// of codes and edited in place, only the changed glyphs' rows rewritten.
#include "FontFixtures.h"
#include "GlyphArt.h"
#include "Golden.h"
#include "export/BdfExport.h"
#include "sourcefile/bdf/BdfSource.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Tests reading, editing and exporting BDF fonts through BdfSource and BdfExport. Each test reads
// a font with readOrFail, either the template fixture or a small font built in place. It may then
// change glyphs with setCharacter and compares write() with the expected bytes, often through
// changedLines so that only the rewritten lines are named. An untouched font must write back byte
// for byte, and a glyph put back as it was read must restore the original text. Where bdftopcf was
// found when configuring, exports and edited fonts are also handed to it to check that it accepts
// them.
Q_DECLARE_METATYPE(Glyph)

namespace {

// The report's lines of a font.
QStringList messagesOf(const BdfSource &source)
{
    QStringList messages;
    // Comparisons see only each entry's message(), in the order skippedLines() gives them.
    for (const auto &line : source.skippedLines())
        messages.append(line.message());
    return messages;
}

// An arrow pointing up, with a dark seventh row. In a cell 5 wide its rows are the hex bytes 20,
// 70, A8, 20, 20, 20, then 00 for rows 7 and 8, as the expected outputs below show: "..#.." is
// 0010 0000, 0x20, and "#.#.#" is 1010 1000, 0xA8.
const Glyph kArrow = glyphFromArt({"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "....."});

// bdftopcf's verdict: nothing when it turned the font into a PCF file.
std::optional<QString> bdftopcfRefuses(const QByteArray &font)
{
#ifdef RASTERLING_BDFTOPCF
    // The path of bdftopcf comes from the build. Without it the program stays empty, and every
    // caller skips first through SKIP_WITHOUT_BDFTOPCF.
    const QString program = QStringLiteral(RASTERLING_BDFTOPCF);
#else
    const QString program;
#endif
    // The temporary folder and both files in it are removed when the function returns, so each
    // call starts afresh.
    QTemporaryDir folder;
    QFile file(folder.filePath(u"font.bdf"_s));
    // A short write counts as a refusal, so a half-written font is never handed to bdftopcf.
    if (!file.open(QIODevice::WriteOnly) || file.write(font) != font.size())
        return u"not written"_s;
    file.close();
    QProcess process;
    process.start(program, {u"-o"_s, folder.filePath(u"font.pcf"_s), file.fileName()});
    process.waitForFinished();
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    // Any of three signs refuses the font: a non-zero exit code, any text on standard error even
    // with exit code 0, or a PCF file of size 0, which QFile also reports when the file was never
    // made. The error text is preferred as the reason; otherwise the exit code is named.
    if (process.exitCode() != 0 || !errors.isEmpty() || QFile(folder.filePath(u"font.pcf"_s)).size() == 0)
        return errors.isEmpty() ? u"exit %1"_s.arg(process.exitCode()) : errors;
    return std::nullopt;
}

} // namespace

class TestBdf : public QObject
{
    Q_OBJECT

private slots:
    void exportIsReadByBdftopcf();
    void exportReadsBack();
    void fixtureIsTheTemplate();
    void readsTheFixture();
    void report();
    void editRewritesOnlyItsRows_data();
    void editRewritesOnlyItsRows();
    void rewrittenRowTakesTheFontsCase_data();
    void rewrittenRowTakesTheFontsCase();
    void missingCodeGetsAGlyph();
    void editedFontsAreReadByBdftopcf();
    void lineEndingsAndRange();
    void unusualGlyphsEdited();
    void boxAfterTheGlyphs();
    void refused_data();
    void refused();
    void noInsertOrRemove();
    void faultyGlyphsNamed_data();
    void faultyGlyphsNamed();
    void glyphWithoutEndCharDrawnOnce();
    void lineEndsAndMarks_data();
    void lineEndsAndMarks();
    void leftAloneGlyphsTellWhatAnEditReplaces();
};

#ifndef RASTERLING_BDFTOPCF
// Skips the calling test at its start when no bdftopcf was configured; with one, the macro expands
// to nothing.
#define SKIP_WITHOUT_BDFTOPCF() QSKIP("bdftopcf was not found when configuring (Debian: xfonts-utils)")
#else
#define SKIP_WITHOUT_BDFTOPCF()
#endif

void TestBdf::exportIsReadByBdftopcf()
{
    SKIP_WITHOUT_BDFTOPCF();
    // The descenders variant is used so that the export carries lamps of the eighth row as well.
    FontFixture descenders{};
    descenders.descenders = true;
    const CharacterSet set = fixtureCharacters(descenders);
    const QByteArray font = BdfExport::exportSet(set, u"Vor-lage"_s);
    const auto refused = bdftopcfRefuses(font);
    QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
    // The golden file holds only 'f' and 'g'. mid() takes them from index 'f' minus firstCode, and
    // firstCode moves to 'f' so they keep their codes.
    CharacterSet slice = set;
    slice.glyphs = set.glyphs.mid('f' - set.firstCode, 2);
    slice.firstCode = 'f';
    COMPARE_GOLDEN(BdfExport::exportSet(slice), u"export_two.bdf"_s);
}

void TestBdf::exportReadsBack()
{
    // Every lamp, the eighth row too, comes back; codes beyond ASCII as well.
    FontFixture descenders{};
    descenders.descenders = true;
    CharacterSet set = fixtureCharacters(descenders);
    // firstCode 0x2500 puts every code beyond ASCII. The read range up to 0x2500 + 95 is inclusive
    // and must cover exactly the set's glyphs, or the comparison below fails.
    set.firstCode = 0x2500;
    const BdfSource source = readOrFail<BdfSource>(BdfExport::exportSet(set), 0x2500, 0x2500 + 95);
    QCOMPARE(source.characters(), set);
    QVERIFY(source.skippedLines().isEmpty());
}

void TestBdf::fixtureIsTheTemplate()
{
    // Ties the template fixture to renderBdf(): if either changes alone, this comparison fails.
    COMPARE_GOLDEN(renderBdf(), u"../fixtures/fonts/template.bdf"_s);
}

void TestBdf::readsTheFixture()
{
    const QByteArray bytes = fixtureBytes(u"fonts/template.bdf"_s);
    const BdfSource source = readOrFail<BdfSource>(bytes);
    FontFixture descenders{};
    descenders.descenders = true;
    CharacterSet expected = fixtureCharacters(descenders);
    expected.glyphs.removeLast();  // the range ends at "~"
    expected.glyphs['}' - 32] = Glyph();  // missing
    expected.glyphs['~' - 32] = Glyph();  // too wide, left alone
    QCOMPARE(source.characters(), expected);
    // Six glyphs of the template light the eighth row, so it must have been read below the
    // baseline.
    QCOMPARE(source.characters().eighthRowCount(), 6);
    // Nothing was edited, so write() must return the very bytes read, the skipped '~' included.
    QCOMPARE(source.write(), bytes);
}

void TestBdf::report()
{
    const BdfSource source = readOrFail<BdfSource>(fixtureBytes(u"fonts/template.bdf"_s));
    // For the template, only the too-wide '~' is reported. The message names the font's line of
    // its STARTCHAR, its code, its name and both sizes.
    QCOMPARE(messagesOf(source), QStringList{u"Zeile 1228: Zeichen 126 „char126“ (6 × 2 Punkte) passt nicht in 5 × 8"_s});
    // Lines of the font count from 1, and each message names the glyph's STARTCHAR line: b's is
    // the tenth, c's the sixteenth. b repeats code 65 and gives way to a; c's box asks for two
    // rows but gives one.
    const QByteArray doubled = "STARTFONT 2.1\nFONTBOUNDINGBOX 5 8 0 -1\nCHARS 2\n"
                               "STARTCHAR a\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"
                               "STARTCHAR b\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"
                               "STARTCHAR c\nENCODING 66\nBBX 1 2 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n";
    const BdfSource flawed = readOrFail<BdfSource>(doubled);
    QCOMPARE(messagesOf(flawed), (QStringList{u"Zeile 10: Zeichen 65 „b“ steht doppelt in der Schrift; es gilt das erste"_s,
                                  u"Zeile 16: Zeichen 66 „c“ hat 1 Bitmap-Zeile statt 2"_s}));
}

void TestBdf::editRewritesOnlyItsRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Glyph>("glyph");  // with the lamps of the arrow, or as given
    // What changedLines must return: each removed line of the font marked '-', each added one '+',
    // in order.
    QTest::addColumn<QList<QByteArray>>("changed");

    // Only H's bottom row changes, from "#...#" to "#.#.#", so its byte goes from 88 to A8 and the
    // BBX stays.
    QTest::newRow("in its box: its own rows in their digits")
        << int('H') << glyphFromArt({"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#.#.#"})
        << QList<QByteArray>{"-88", "+A8"};
    // Only o's bottom row changes, from ".###." to ".##..", that is from 70 to 60.
    QTest::newRow("small hex stays small") << int('o') << glyphFromArt({".....", ".....", ".###.", "#...#", "#...#", "#...#", ".##.."})
                                           << QList<QByteArray>{"-70", "+60"};
    // The template's first row of '#' is 51: 50 for its lamps plus bit 0, which lies past the five
    // columns in bits 7..3. Darkening the row clears 50 and keeps that bit, giving 01.
    QTest::newRow("the bit beyond the width stays")
        << int('#') << glyphFromArt({".....", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."})
        << QList<QByteArray>{"-51", "+01"};
    // '!' is one column wide at x = 2, and the arrow does not fit that box. The whole glyph
    // therefore takes the cell's box 5 8 0 -1 with eight rows, the last one 00.
    QTest::newRow("out of its box: the cell as box")
        << int('!') << kArrow
        << QList<QByteArray>{"-BBX 1 7 2 0", "-BITMAP", "-80", "-80", "-80", "-80", "-80", "-00", "-80",
                             "+BBX 5 8 0 -1", "+BITMAP", "+20", "+70", "+A8", "+20", "+20", "+20", "+00", "+00"};
    // The space has a box of 0 x 0. One lamp at row 1, column 1 gives it the cell box, with 80 in
    // its first row.
    QTest::newRow("the space, without a box")
        << int(' ') << glyphFromArt({"#"})
        << QList<QByteArray>{"-BBX 0 0 0 0", "-BITMAP", "+BBX 5 8 0 -1", "+BITMAP", "+80", "+00", "+00", "+00", "+00",
                             "+00", "+00", "+00"};
    // '~' was left alone when read, being too wide; drawing over it replaces its box and rows with
    // the cell's.
    QTest::newRow("a glyph left alone, drawn over")
        << int('~') << kArrow
        << QList<QByteArray>{"-BBX 6 2 0 3", "-BITMAP", "-64", "-98", "+BBX 5 8 0 -1", "+BITMAP", "+20", "+70", "+A8",
                             "+20", "+20", "+20", "+00", "+00"};
}

void TestBdf::editRewritesOnlyItsRows()
{
    QFETCH(int, code);
    QFETCH(Glyph, glyph);
    QFETCH(QList<QByteArray>, changed);
    const QByteArray bytes = fixtureBytes(u"fonts/template.bdf"_s);
    BdfSource source = readOrFail<BdfSource>(bytes);
    // The font is read without a range, so glyph indexes count from BdfSource::kFirstPrintable.
    const qsizetype index = code - BdfSource::kFirstPrintable;
    const Glyph before = source.character(index);
    source.setCharacter(index, glyph);
    QCOMPARE(changedLines(bytes, source.write()), changed);
    // Reading the written bytes again must give the new glyph and leave every other glyph as it
    // was.
    const BdfSource again = readOrFail<BdfSource>(source.write());
    QCOMPARE(again.character(index), glyph);
    for (qsizetype other = 0; other < source.characterCount(); ++other) {
        if (other != index)
            QCOMPARE(again.character(other), source.character(other));
    }
    // Putting back the glyph read restores the original bytes exactly, even for '~', which was
    // read as a dark glyph.
    source.setCharacter(index, before);
    QCOMPARE(source.write(), bytes);
}

void TestBdf::rewrittenRowTakesTheFontsCase_data()
{
    QTest::addColumn<bool>("smallLetters");  // every bitmap row of the font written in small letters
    QTest::addColumn<QList<QByteArray>>("changed");

    // The new bottom row "####." is F0, and its F follows the letter case of the font's other
    // rows.
    QTest::newRow("capitals") << false << QList<QByteArray>{"-70", "+F0"};
    QTest::newRow("small letters") << true << QList<QByteArray>{"-70", "+f0"};
}

// A row without letters that gains some takes the font's letter case, not
// capitals whatever the font: "o" has no letter in any of its rows.
void TestBdf::rewrittenRowTakesTheFontsCase()
{
    QFETCH(bool, smallLetters);
    QFETCH(QList<QByteArray>, changed);
    QList<QByteArray> lines = fixtureBytes(u"fonts/template.bdf"_s).split('\n');
    // Matches only a whole line of capital hex digits, so keywords such as ENDCHAR stay and only
    // bitmap rows are lowered.
    const QRegularExpression bitmapRow(u"\\A[0-9A-F]+\\z"_s);
    for (QByteArray &line : lines) {
        if (smallLetters && bitmapRow.match(QString::fromLatin1(line)).hasMatch())
            line = line.toLower();
    }
    // split and join keep every line end, so without small letters the bytes are the fixture
    // unchanged.
    const QByteArray bytes = lines.join('\n');
    BdfSource source = readOrFail<BdfSource>(bytes);
    const qsizetype index = 'o' - BdfSource::kFirstPrintable;
    source.setCharacter(index, glyphFromArt({".....", ".....", "####.", "#...#", "#...#", "#...#", ".###."}));
    QCOMPARE(changedLines(bytes, source.write()), changed);
}

void TestBdf::missingCodeGetsAGlyph()
{
    const QByteArray bytes = fixtureBytes(u"fonts/template.bdf"_s);
    BdfSource source = readOrFail<BdfSource>(bytes);
    source.setCharacter('}' - BdfSource::kFirstPrintable, kArrow);
    const QByteArray written = source.write();
    // The new glyph stands before "~", in the cell, with the widths of the
    // font's first glyph, and the count follows.
    QByteArray expected = bytes;
    // Writing a glyph for a missing code adds a STARTCHAR block, so CHARS rises by one.
    expected.replace("CHARS 96\n", "CHARS 97\n");
    // The new block is named from its code in hex: uni007D for 125.
    expected.replace("STARTCHAR char126\n", "STARTCHAR uni007D\nENCODING 125\nSWIDTH 720 0\nDWIDTH 6 0\nBBX 5 8 0 -1\n"
                                            "BITMAP\n20\n70\nA8\n20\n20\n20\n00\n00\nENDCHAR\nSTARTCHAR char126\n");
    QCOMPARE(written, expected);
    QCOMPARE(readOrFail<BdfSource>(written).character('}' - BdfSource::kFirstPrintable), kArrow);
}

void TestBdf::editedFontsAreReadByBdftopcf()
{
    SKIP_WITHOUT_BDFTOPCF();
    BdfSource source = readOrFail<BdfSource>(fixtureBytes(u"fonts/template.bdf"_s));
    // One glyph of each kind: the space without a box, '!' with a narrow box, the missing '}', the
    // too-wide '~', and 'H', which fits its own box.
    for (const char c : {' ', '!', '}', '~', 'H'})
        source.setCharacter(c - BdfSource::kFirstPrintable, kArrow);
    const auto refused = bdftopcfRefuses(source.write());
    QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
}

void TestBdf::lineEndingsAndRange()
{
    // CRLF throughout, a font of 5 x 7 cells, a range of three codes.
    QByteArray bytes = "STARTFONT 2.1\r\nFONTBOUNDINGBOX 5 7 0 0\r\nCHARS 1\r\n"
                       "STARTCHAR A\r\nENCODING 66\r\nSWIDTH 500 0\r\nDWIDTH 5 0\r\nBBX 5 7 0 0\r\nBITMAP\r\n"
                       "F8\r\n00\r\n00\r\n00\r\n00\r\n00\r\n88\r\nENDCHAR\r\nENDFONT\r\n";
    // The range 65 to 67 is inclusive: three glyphs, of which only 66, at index 1, is in the font.
    BdfSource source = readOrFail<BdfSource>(bytes, 65, 67);
    QCOMPARE(source.characterCount(), 3);
    QCOMPARE(source.characters().firstCode, 65);
    QCOMPARE(artOf(source.character(1)), artOf(glyphFromArt({"#####", ".....", ".....", ".....", ".....", ".....", "#...#"})));
    // Code 67 is missing, so this adds a glyph and CHARS becomes 2, while code 65 stays missing
    // and unwritten. The added block takes the CRLF endings, the 5 x 7 cell as box, and SWIDTH 500
    // and DWIDTH 5 from the font's first glyph.
    source.setCharacter(2, glyphFromArt({"", "", "", "", "", "", "#"}));
    // The top row becomes "####.", F0, in place, as the box 5 7 0 0 still holds the glyph.
    source.setCharacter(1, glyphFromArt({"####.", "", "", "", "", "", "#...#"}));
    QCOMPARE(source.write(), QByteArray("STARTFONT 2.1\r\nFONTBOUNDINGBOX 5 7 0 0\r\nCHARS 2\r\n"
                                        "STARTCHAR A\r\nENCODING 66\r\nSWIDTH 500 0\r\nDWIDTH 5 0\r\nBBX 5 7 0 0\r\n"
                                        "BITMAP\r\nF0\r\n00\r\n00\r\n00\r\n00\r\n00\r\n88\r\nENDCHAR\r\n"
                                        "STARTCHAR uni0043\r\nENCODING 67\r\nSWIDTH 500 0\r\nDWIDTH 5 0\r\n"
                                        "BBX 5 7 0 0\r\nBITMAP\r\n00\r\n00\r\n00\r\n00\r\n00\r\n00\r\n80\r\nENDCHAR\r\n"
                                        "ENDFONT\r\n"));
}

void TestBdf::unusualGlyphsEdited()
{
    // ATTRIBUTES between BBX and BITMAP stay when the box grows; a glyph
    // without a box is written anew when drawn over, not lost.
    const QByteArray bytes = "STARTFONT 2.1\nFONTBOUNDINGBOX 5 8 0 -1\nCHARS 2\n"
                             "STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nATTRIBUTES 0000\nBITMAP\n80\nENDCHAR\n"
                             "STARTCHAR B\nENCODING 66\nBITMAP\nENDCHAR\nENDFONT\n";
    // A's box grows to the cell. B, which has no box, is written as a new block named uni0042,
    // with SWIDTH 720 and DWIDTH 6.
    BdfSource source = readOrFail<BdfSource>(bytes, 65, 66);
    source.setCharacter(0, kArrow);
    source.setCharacter(1, kArrow);
    QCOMPARE(source.write(), QByteArray("STARTFONT 2.1\nFONTBOUNDINGBOX 5 8 0 -1\nCHARS 2\n"
                                        "STARTCHAR A\nENCODING 65\nBBX 5 8 0 -1\nATTRIBUTES 0000\nBITMAP\n"
                                        "20\n70\nA8\n20\n20\n20\n00\n00\nENDCHAR\n"
                                        "STARTCHAR uni0042\nENCODING 66\nSWIDTH 720 0\nDWIDTH 6 0\nBBX 5 8 0 -1\n"
                                        "BITMAP\n20\n70\nA8\n20\n20\n20\n00\n00\nENDCHAR\nENDFONT\n"));
}

// Guards that a glyph is read and written in the one cell of the font's
// FONTBOUNDINGBOX, even where that line stands after the glyph.
void TestBdf::boxAfterTheGlyphs()
{
    // Its one row at y = 1 is the box's lowest, the display's row 7.
    const QByteArray bytes = "STARTFONT 2.1\nCHARS 1\nSTARTCHAR A\nENCODING 65\nBBX 5 1 0 1\nBITMAP\n80\nENDCHAR\n"
                             "FONTBOUNDINGBOX 5 7 0 1\nENDFONT\n";
    const Glyph rowSeven = glyphFromArt({"", "", "", "", "", "", "#"});
    BdfSource source = readOrFail<BdfSource>(bytes, 65, 66);
    QCOMPARE(artOf(source.character(0)), artOf(rowSeven));
    // The new glyph goes before ENDFONT, after the box, and both read back
    // where they were drawn.
    const Glyph edited = glyphFromArt({"", "", "", "", "", "", "##"});
    // Two lamps in the bottom row still fit A's box 5 1 0 1, so only its bitmap row changes, from
    // 80 to C0.
    source.setCharacter(0, edited);
    source.setCharacter(1, kArrow);
    const QByteArray written = source.write();
    // CHARS rises to 2 for the glyph added for code 66.
    QVERIFY(written.startsWith("STARTFONT 2.1\nCHARS 2\nSTARTCHAR A\nENCODING 65\nBBX 5 1 0 1\nBITMAP\nC0\nENDCHAR\n"));
    BdfSource again = readOrFail<BdfSource>(written, 65, 66);
    QCOMPARE(artOf(again.character(0)), artOf(edited));
    QCOMPARE(artOf(again.character(1)), artOf(kArrow));
}

void TestBdf::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("no BDF") << "const int x[] = {1};\n"_ba << u"„Eingabe“ ist keine BDF-Schrift: STARTFONT fehlt."_s;
    QTest::newRow("no bounding box") << "STARTFONT 2.1\nCHARS 0\nENDFONT\n"_ba
                                     << u"„Eingabe“ ist keine BDF-Schrift: FONTBOUNDINGBOX fehlt."_s;
    // The repeat on the fourth line matches the first box and is accepted. Only the third,
    // different box is refused, and the message names its line, 5, and the line of the first box,
    // 2.
    QTest::newRow("a second, different bounding box")
        << "STARTFONT 2.1\nFONTBOUNDINGBOX 5 8 0 -1\nCHARS 0\nFONTBOUNDINGBOX 5 8 0 -1\nFONTBOUNDINGBOX 5 7 0 0\nENDFONT\n"_ba
        << u"„Eingabe“, Zeile 5: zweite FONTBOUNDINGBOX, anders als die in Zeile 2."_s;
    QTest::newRow("a box of 0 x 0")
        << "STARTFONT 2.1\nFONTBOUNDINGBOX 0 0 0 0\nCHARS 0\nENDFONT\n"_ba
        << u"„Eingabe“, Zeile 2: die FONTBOUNDINGBOX ist 0 × 0 Punkte groß und hält kein Zeichen."_s;
    QTest::newRow("a box without four numbers")
        << "STARTFONT 2.1\nFONTBOUNDINGBOX 5 8\nCHARS 0\nENDFONT\n"_ba
        << u"„Eingabe“, Zeile 2: die FONTBOUNDINGBOX hat nicht vier Zahlen."_s;
    // The _ba literal keeps the NUL byte written in the string, and that byte marks the input as
    // binary.
    QTest::newRow("binary") << "STARTFONT 2.1\n\0"_ba << u"„Eingabe“ ist keine Textdatei (enthält Nullbytes)."_s;
}

void TestBdf::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // A refused font gives no source, only the error text.
    const auto result = BdfSource::read(bytes);
    QVERIFY(!result.source);
    QCOMPARE(result.error, error);
}

void TestBdf::noInsertOrRemove()
{
    const BdfSource source = readOrFail<BdfSource>(fixtureBytes(u"fonts/template.bdf"_s));
    QVERIFY(!source.canInsertOrRemove());
    QString reason;
    QVERIFY(!source.canInsertOrRemove(&reason));
    QCOMPARE(reason,
             u"In einer BDF-Schrift gehört jedes Zeichen zu seinem Code; es kann nicht eingefügt oder entfernt werden."_s);
}

namespace {

// A font of a cell 5 wide and 8 tall with the glyphs given, each a line.
QByteArray fontOf(const QByteArray &box, const QList<QByteArray> &glyphs)
{
    // CHARS is the number of glyph texts given, whether or not each is well formed.
    return "STARTFONT 2.1\nFONTBOUNDINGBOX " + box + "\nCHARS " + QByteArray::number(glyphs.size()) + "\n"
         + glyphs.join() + "ENDFONT\n";
}

// The cell starts at y = -1, so its lowest row, the eighth, lies below the baseline and y = 0 is
// row 7.
const QByteArray kCell = "5 8 0 -1";
// "B", one lamp in row 7, column 1: the glyph after each faulty one, read as it is.
const QByteArray kGlyphB = "STARTCHAR B\nENCODING 66\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n";
const Glyph kLampB = glyphFromArt({"", "", "", "", "", "", "#"});

} // namespace

void TestBdf::faultyGlyphsNamed_data()
{
    QTest::addColumn<QByteArray>("bytes");  // "A" at line 4, then "B"
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<Glyph>("b");

    // The faulty A always comes first, from the fourth line on, and kGlyphB after it must still
    // read as kLampB.
    const auto withA = [](const QByteArray &a) { return fontOf(kCell, {a, kGlyphB}); };
    // What is said of "A" at line 4.
    const auto aIs = [](const QString &why) { return QStringList{u"Zeile 4: Zeichen 65 „A“"_s + why}; };
    QTest::newRow("larger than 5 x 8")
        << withA("STARTCHAR A\nENCODING 65\nBBX 6 9 0 -1\nBITMAP\n" + QByteArray("FC\n").repeated(9) + "ENDCHAR\n")
        << aIs(u" (6 × 9 Punkte) passt nicht in 5 × 8"_s) << kLampB;
    // x = -1 puts A's box one column left of the cell, which starts at x = 0.
    QTest::newRow("left of the cell")
        << withA("STARTCHAR A\nENCODING 65\nBBX 1 1 -1 0\nBITMAP\n80\nENDCHAR\n")
        << QStringList{u"Zeile 4: Zeichen 65 „A“ (1 × 1 Punkte bei x = -1, y = 0) liegt außerhalb der Zelle "
                       "(5 × 8 Punkte bei x = 0, y = -1)"_s}
        << kLampB;
    // Without ENDCHAR, the next STARTCHAR ends A, so B is still read.
    QTest::newRow("no ENDCHAR: the next glyph read all the same")
        << withA("STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\n")
        << aIs(u" endet ohne ENDCHAR"_s) << kLampB;
    QTest::newRow("no ENDCHAR before its bitmap")
        << withA("STARTCHAR A\nENCODING 65\n")
        << aIs(u" endet ohne ENDCHAR"_s) << kLampB;
    // B fills the fourth to ninth lines, so the unfinished A starts at the tenth.
    QTest::newRow("no ENDCHAR before ENDFONT")
        << fontOf(kCell, {kGlyphB, "STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\n"})
        << QStringList{u"Zeile 10: Zeichen 65 „A“ endet ohne ENDCHAR"_s} << kLampB;
    // The bytes end without ENDFONT or a final line end, and A is still named.
    QTest::newRow("no ENDCHAR at the end of the bytes")
        << "STARTFONT 2.1\nFONTBOUNDINGBOX 5 8 0 -1\nCHARS 2\n"_ba + kGlyphB
               + "STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80"
        << QStringList{u"Zeile 10: Zeichen 65 „A“ endet ohne ENDCHAR"_s} << kLampB;
    QTest::newRow("a row that is no hex number")
        << withA("STARTCHAR A\nENCODING 65\nBBX 1 2 0 0\nBITMAP\n80\n8G\nENDCHAR\n")
        << aIs(u": „8G“ in Zeile 9 ist keine Bitmap-Zeile aus Hex-Ziffern"_s) << kLampB;
    QTest::newRow("fewer rows than its box")
        << withA("STARTCHAR A\nENCODING 65\nBBX 1 3 0 0\nBITMAP\n80\n80\nENDCHAR\n")
        << aIs(u" hat 2 Bitmap-Zeilen statt 3"_s) << kLampB;
    // A row of one hex digit gives four bits, fewer than the nine points its box asks for.
    QTest::newRow("rows narrower than its box")
        << withA("STARTCHAR A\nENCODING 65\nBBX 9 1 0 0\nBITMAP\nF\nENDCHAR\n")
        << aIs(u" hat Bitmap-Zeilen von 1 Hex-Ziffer für 9 Punkte Breite"_s) << kLampB;
    QTest::newRow("no box")
        << withA("STARTCHAR A\nENCODING 65\nBITMAP\n80\nENDCHAR\n")
        << aIs(u" hat keine BBX-Zeile"_s) << kLampB;
    // The cell at x = 40, y = 30 lies clear of both boxes at 0, 0. B is therefore refused too and
    // reads as a dark glyph.
    QTest::newRow("a far-off bounding box")
        << fontOf("5 8 40 30", {"STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n", kGlyphB})
        << QStringList{u"Zeile 4: Zeichen 65 „A“ (1 × 1 Punkte bei x = 0, y = 0) liegt außerhalb der Zelle "
                       "(5 × 8 Punkte bei x = 40, y = 30)"_s,
                       u"Zeile 10: Zeichen 66 „B“ (1 × 1 Punkte bei x = 0, y = 0) liegt außerhalb der Zelle "
                       "(5 × 8 Punkte bei x = 40, y = 30)"_s}
        << Glyph();
}

// Each glyph that is not read is named with its line, its code and its
// name, and why, in German; the glyphs after it are read as they are.
void TestBdf::faultyGlyphsNamed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, report);
    QFETCH(Glyph, b);
    // The range 65 to 66 puts A at index 0 and B at index 1.
    const BdfSource source = readOrFail<BdfSource>(bytes, 65, 66);
    QCOMPARE(messagesOf(source), report);
    // A faulty glyph reads as dark, and write() still returns the font byte for byte, faulty text
    // included.
    QCOMPARE(artOf(source.character(0)), artOf(Glyph()));
    QCOMPARE(artOf(source.character(1)), artOf(b));
    QCOMPARE(source.write(), bytes);
}

// Guards that a glyph without ENDCHAR no longer swallows the next one, whose
// code then looked missing and got a second glyph when drawn.
void TestBdf::glyphWithoutEndCharDrawnOnce()
{
    const QByteArray bytes = fontOf(kCell, {"STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\n", kGlyphB});
    BdfSource source = readOrFail<BdfSource>(bytes, 65, 66);
    // Only B is rewritten; A's unfinished lines stay as they were read.
    source.setCharacter(1, kArrow);
    QCOMPARE(source.write(), fontOf(kCell, {"STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\n",
                                            "STARTCHAR B\nENCODING 66\nBBX 5 8 0 -1\nBITMAP\n20\n70\nA8\n20\n20\n20\n"
                                            "00\n00\nENDCHAR\n"}));
    // Drawn over, the glyph without ENDCHAR gets one, and the font reads whole.
    source.setCharacter(0, kArrow);
    const BdfSource again = readOrFail<BdfSource>(source.write(), 65, 66);
    QVERIFY(again.skippedLines().isEmpty());
    QCOMPARE(artOf(again.character(0)), artOf(kArrow));
    QCOMPARE(artOf(again.character(1)), artOf(kArrow));
    // One block for 66 and two ENDCHARs show that B got no second glyph and that A gained its end.
    QCOMPARE(source.write().count("ENCODING 66"), 1);
    QCOMPARE(source.write().count("ENDCHAR"), 2);
}

void TestBdf::lineEndsAndMarks_data()
{
    QTest::addColumn<QByteArray>("bytes");  // a font of "B" in LF lines, written otherwise
    QTest::addColumn<QByteArray>("edited");  // with "B" drawn as the arrow

    const QByteArray font = fontOf(kCell, {kGlyphB});
    QByteArray arrow = font;
    arrow.replace("BBX 1 1 0 0\nBITMAP\n80\n", "BBX 5 8 0 -1\nBITMAP\n20\n70\nA8\n20\n20\n20\n00\n00\n");
    // replace() changes the QByteArray it is called on, so copies are made first and font and
    // arrow keep their LF form for the later rows.
    QByteArray crOnly = font;
    QByteArray crOnlyArrow = arrow;
    QTest::newRow("CR alone ends each line") << crOnly.replace('\n', '\r') << crOnlyArrow.replace('\n', '\r');
    QTest::newRow("a UTF-8 byte-order mark") << "\xEF\xBB\xBF" + font << "\xEF\xBB\xBF" + arrow;
    QByteArray crlf = font;
    QByteArray crlfArrow = arrow;
    QTest::newRow("a byte-order mark and CR LF")
        << "\xEF\xBB\xBF" + crlf.replace("\n", "\r\n") << "\xEF\xBB\xBF" + crlfArrow.replace("\n", "\r\n");
}

// A font whose lines end in a CR alone is read line by line, as the other
// forms read such files, and one that starts with a byte-order mark is a
// font; both are written back as they came, the mark and line ends kept.
void TestBdf::lineEndsAndMarks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, edited);
    // isBdf must recognise the font despite the mark or the CR endings.
    QVERIFY(BdfSource::isBdf(bytes));
    BdfSource source = readOrFail<BdfSource>(bytes, 65, 66);
    QVERIFY(source.skippedLines().isEmpty());
    QCOMPARE(artOf(source.character(1)), artOf(kLampB));
    QCOMPARE(source.write(), bytes);
    source.setCharacter(1, kArrow);
    QCOMPARE(source.write(), edited);
    // Code 65 is missing, so this adds a glyph; reading back both glyphs shows the added block
    // parses in the input's line-end form.
    source.setCharacter(0, kLampB);
    const BdfSource again = readOrFail<BdfSource>(source.write(), 65, 66);
    QCOMPARE(artOf(again.character(0)), artOf(kLampB));
    QCOMPARE(artOf(again.character(1)), artOf(kArrow));
}

// What a first edit of a glyph left alone would replace, for the question
// asked before it; nothing for glyphs read, missing, or drawn over already.
void TestBdf::leftAloneGlyphsTellWhatAnEditReplaces()
{
    // A box of 6 x 9 does not fit the 5 x 8 cell, so this glyph is left alone when read.
    const QByteArray large = "STARTCHAR big\nENCODING 65\nBBX 6 9 0 -1\nBITMAP\n" + QByteArray("FC\n").repeated(9)
                           + "ENDCHAR\n";
    BdfSource source = readOrFail<BdfSource>(fontOf(kCell, {large, kGlyphB}), 65, 67);
    QCOMPARE(source.replacingLoses(0),
             u"Zeichen 65 „big“ (6 × 9 Punkte) passt nicht in 5 × 8. Beim Bearbeiten wird es ganz durch ein Zeichen "
             "von 5 × 8 Punkten ersetzt."_s);
    // Index 1, B, was read, and index 2, code 67, is missing, so neither loses anything when
    // edited.
    QCOMPARE(source.replacingLoses(1), QString());
    QCOMPARE(source.replacingLoses(2), QString());
    // Once drawn over, the left-alone text is already replaced, and there is nothing left to ask
    // about.
    source.setCharacter(0, kArrow);
    QCOMPARE(source.replacingLoses(0), QString());
}

QTEST_GUILESS_MAIN(TestBdf)
#include "tst_bdf.moc"
