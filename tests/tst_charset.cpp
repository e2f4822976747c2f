// SPDX-License-Identifier: MIT
// The glyph and its editing aids, and the set's view of ASCII.
#include "GlyphArt.h"
#include "charset/ByteLayout.h"
#include "charset/CharacterSet.h"

#include <QRandomGenerator>

#include <functional>

#include <QTest>

using namespace Qt::StringLiterals;

// Tests Glyph, ByteLayout and CharacterSet. A Glyph holds seven row codes and an eighth row code.
// In each, lamps sit in bits 4..0, column 1 in bit 4, lit as a 0 bit, and bits 7..5 stay apart
// from the lamps through every edit. ByteLayout turns a glyph into the bytes of one character, by
// columns or by rows, with either polarity and a chosen first bit, and back again; given the
// original bytes, it keeps the bits that drive no lamp. CharacterSet is checked for its ASCII
// helpers and for counting the glyphs that use the eighth row.
Q_DECLARE_METATYPE(Glyph)
Q_DECLARE_METATYPE(ByteLayout)

namespace {

// One enumerator per editing aid, so data rows can name the aid and apply() can call it.
enum class Aid { ShiftLeft, ShiftRight, ShiftUp, ShiftDown, MirrorLeftRight, MirrorTopBottom, Invert };

// Returns the glyph made by the aid's method and leaves the glyph passed in as it was.
Glyph apply(Aid aid, const Glyph &glyph)
{
    switch (aid) {
    case Aid::ShiftLeft:
        return glyph.shiftedLeft();
    case Aid::ShiftRight:
        return glyph.shiftedRight();
    case Aid::ShiftUp:
        return glyph.shiftedUp();
    case Aid::ShiftDown:
        return glyph.shiftedDown();
    case Aid::MirrorLeftRight:
        return glyph.mirroredLeftRight();
    case Aid::MirrorTopBottom:
        return glyph.mirroredTopBottom();
    case Aid::Invert:
        return glyph.inverted();
    }
    // Reached only for a value outside the enumeration, since every case returns.
    Q_UNREACHABLE();
}

// Lamps on every edge and no symmetry, so that each aid shows.
const QList<QByteArray> kShape{"#....", "##...", "#.#..", "#..#.", "#...#", "....#", ".###."};

// A different pattern of bits 7..5 in every row.
Glyph withRowHighBits(const Glyph &glyph)
{
    Glyph::RowCodes codes = glyph.rowCodes();
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = quint8((codes[i] & Glyph::kLampBits) | (i << 5));
    // An eighth row with columns 1, 3 and 5 lit and its own bits 7..5.
    return Glyph(codes, 0x6A);
}

// Leaves the orientation at its default, which the column cases below expect to give five bytes
// per character.
ByteLayout columns(int firstBit, bool activeHigh, bool eighthRow = true)
{
    ByteLayout layout;
    layout.firstBit = firstBit;
    layout.activeHigh = activeHigh;
    layout.columnEighthRow = eighthRow;
    return layout;
}

// Rows layouts also set rowBytes, 7 or 8 below, one byte per row.
ByteLayout rows(int firstBit, int bytes, bool activeHigh)
{
    ByteLayout layout;
    layout.orientation = ByteLayout::Orientation::Rows;
    layout.firstBit = firstBit;
    layout.rowBytes = bytes;
    layout.activeHigh = activeHigh;
    return layout;
}

} // namespace

class TestCharset : public QObject
{
    Q_OBJECT

private slots:
    void newGlyphIsDark();
    void setLit_data();
    void setLit();
    void editingAids_data();
    void editingAids();
    void eighthRowStaysThroughEdits();
    void narrowCharacters_data();
    void narrowCharacters();
    void layoutBytes_data();
    void layoutBytes();
    void layoutKeepsEveryBit_data();
    void layoutKeepsEveryBit();
    void layoutPlacesEachLampOnce_data();
    void layoutPlacesEachLampOnce();
    void layoutCountsWholeCharacters_data();
    void layoutCountsWholeCharacters();
    void isAscii96_data();
    void isAscii96();
    void printableAscii_data();
    void printableAscii();
};

void TestCharset::newGlyphIsDark()
{
    const Glyph glyph;
    for (const quint8 code : glyph.rowCodes())
        QCOMPARE(code, Glyph::kDarkRow);
    QVERIFY(glyph.isDark());
    QVERIFY(glyph == Glyph());
}

void TestCharset::setLit_data()
{
    QTest::addColumn<quint8>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("on");
    QTest::addColumn<quint8>("after");

    QTest::newRow("column 1 has weight 16") << quint8(0xFF) << 1 << 1 << true << quint8(0xEF);
    QTest::newRow("column 5 has weight 1") << quint8(0xFF) << 7 << 5 << true << quint8(0xFE);
    QTest::newRow("column 2 in the middle row") << quint8(0xFF) << 4 << 2 << true << quint8(0xF7);
    QTest::newRow("lighting a lit lamp changes nothing") << quint8(0xE0) << 3 << 3 << true << quint8(0xE0);
    QTest::newRow("switching off sets the bit") << quint8(0xE0) << 2 << 4 << false << quint8(0xE2);
    // Column 3 on clears bit 2: 0x1F becomes 0x1B, and the clear high bits stay clear.
    QTest::newRow("bits 7..5 clear stay clear") << quint8(0x1F) << 5 << 3 << true << quint8(0x1B);
    // Column 1 off in row 6 sets bit 4: 0xA0 becomes 0xB0, and bits 7..5, 101, stay.
    QTest::newRow("bits 7..5 mixed stay as they are") << quint8(0xA0) << 6 << 1 << false << quint8(0xB0);
}

void TestCharset::setLit()
{
    QFETCH(quint8, before);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, on);
    QFETCH(quint8, after);

    // Every row is dark except the one under test, so the loop below can check that no other row
    // moved.
    Glyph::RowCodes codes{};
    codes.fill(Glyph::kDarkRow);
    codes[std::size_t(row - 1)] = before;
    Glyph glyph(codes);
    glyph.setLit(row, column, on);
    QCOMPARE(glyph.rowCode(row), after);
    QCOMPARE(glyph.lit(row, column), on);
    for (int other = 1; other <= Glyph::kRows; ++other) {
        if (other != row)
            QCOMPARE(glyph.rowCode(other), Glyph::kDarkRow);
    }
}

void TestCharset::editingAids_data()
{
    QTest::addColumn<Aid>("aid");
    QTest::addColumn<QList<QByteArray>>("expected");

    QTest::newRow("left: column 1 is lost, column 5 comes in dark")
        << Aid::ShiftLeft << QList<QByteArray>{".....", "#....", ".#...", "..#..", "...#.", "...#.", "###.."};
    QTest::newRow("right: column 5 is lost, column 1 comes in dark")
        << Aid::ShiftRight << QList<QByteArray>{".#...", ".##..", ".#.#.", ".#..#", ".#...", ".....", "..###"};
    QTest::newRow("up: row 1 is lost, row 7 comes in dark")
        << Aid::ShiftUp << QList<QByteArray>{"##...", "#.#..", "#..#.", "#...#", "....#", ".###.", "....."};
    QTest::newRow("down: row 7 is lost, row 1 comes in dark")
        << Aid::ShiftDown << QList<QByteArray>{".....", "#....", "##...", "#.#..", "#..#.", "#...#", "....#"};
    QTest::newRow("mirrored left to right")
        << Aid::MirrorLeftRight << QList<QByteArray>{"....#", "...##", "..#.#", ".#..#", "#...#", "#....", ".###."};
    QTest::newRow("mirrored top to bottom")
        << Aid::MirrorTopBottom << QList<QByteArray>{".###.", "....#", "#...#", "#..#.", "#.#..", "##...", "#...."};
    QTest::newRow("inverted")
        << Aid::Invert << QList<QByteArray>{".####", "..###", ".#.##", ".##.#", ".###.", "####.", "#...#"};
}

void TestCharset::editingAids()
{
    QFETCH(Aid, aid);
    QFETCH(QList<QByteArray>, expected);

    // Every row carries distinct high bits, so an aid that moved them along with the lamps would
    // fail the check below.
    const Glyph before = withRowHighBits(glyphFromArt(kShape));
    const Glyph after = apply(aid, before);
    QCOMPARE(artOf(after), artOf(glyphFromArt(expected)));
    // Bits 7..5 belong to the row position, not to the lamps that move.
    for (int row = 1; row <= Glyph::kRows; ++row)
        QCOMPARE(after.rowCode(row) & ~Glyph::kLampBits, before.rowCode(row) & ~Glyph::kLampBits);
    QCOMPARE(after.eighthRowCode(), before.eighthRowCode());
    // The aids return a new glyph and leave the one they were called on unchanged.
    QCOMPARE(artOf(before), artOf(glyphFromArt(kShape)));
}

void TestCharset::eighthRowStaysThroughEdits()
{
    Glyph glyph = withRowHighBits(glyphFromArt(kShape));
    QVERIFY(glyph.usesEighthRow());
    QVERIFY(glyph.lit(Glyph::kEighthRow, 1));
    QVERIFY(!glyph.lit(Glyph::kEighthRow, 2));
    // cleared() darkens rows 1..7 only, and the eighth row keeps 0x6A, yet isDark() is true.
    QCOMPARE(glyph.cleared().eighthRowCode(), quint8(0x6A));
    QVERIFY(glyph.cleared().isDark());
    // withLampsOf takes the lamps of rows 1..7 and leaves the receiver's eighth row. A dark glyph
    // stays dark below, and the shaped one keeps 0x6A.
    QCOMPARE(Glyph().withLampsOf(glyph).eighthRowCode(), Glyph::kDarkRow);
    QCOMPARE(glyph.withLampsOf(Glyph()).eighthRowCode(), quint8(0x6A));
    // Column 2 is bit 3: 0x6A less 0x08 gives 0x62.
    glyph.setLit(Glyph::kEighthRow, 2, true);
    QCOMPARE(glyph.eighthRowCode(), quint8(0x62));
    // Editing the eighth row leaves rows 1..7 and their high bits alone.
    QCOMPARE(glyph.rowCodes(), withRowHighBits(glyphFromArt(kShape)).rowCodes());

    CharacterSet set;
    // Only the first and third glyphs keep the eighth row of glyph, so the count is two.
    set.glyphs = {glyph, Glyph(), glyph.withLampsOf(Glyph()), Glyph().withLampsOf(glyph)};
    QCOMPARE(set.eighthRowCount(), 2);
}

// A character three columns wide: what each change does to its width and
// to the lamps past it.
void TestCharset::narrowCharacters_data()
{
    QTest::addColumn<std::function<Glyph(const Glyph &)>>("change");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<int>("width");

    using Change = std::function<Glyph(const Glyph &)>;
    QTest::newRow("a lamp switched on past the width widens to it")
        << Change([](const Glyph &g) { Glyph w = g; w.setLit(2, 5, true); return w; })
        << QList<QByteArray>{"#.#..", "#.#.#", "###..", ".....", ".....", ".....", "....."} << 5;
    QTest::newRow("switching off past the width changes nothing")
        << Change([](const Glyph &g) { Glyph w = g; w.setLit(2, 5, false); return w; })
        << QList<QByteArray>{"#.#..", "#.#..", "###..", ".....", ".....", ".....", "....."} << 3;
    // 0xFF - 2 clears bit 1, column 4, so row 4 lights that column and the width grows from 3 to
    // 4.
    QTest::newRow("a row code lighting column 4 widens to 4")
        << Change([](const Glyph &g) { return g.withRowCode(4, quint8(0xFF - 2)); })
        << QList<QByteArray>{"#.#..", "#.#..", "###..", "...#.", ".....", ".....", "....."} << 4;
    QTest::newRow("narrowing puts out the lamps past the width")
        << Change([](const Glyph &g) { return g.withWidth(2); })
        << QList<QByteArray>{"#....", "#....", "##...", ".....", ".....", ".....", "....."} << 2;
    QTest::newRow("widening adds dark columns")
        << Change([](const Glyph &g) { return g.withWidth(5); })
        << QList<QByteArray>{"#.#..", "#.#..", "###..", ".....", ".....", ".....", "....."} << 5;
    QTest::newRow("shift right: column 3 is the edge")
        << Change([](const Glyph &g) { return g.shiftedRight(); })
        << QList<QByteArray>{".#...", ".#...", ".##..", ".....", ".....", ".....", "....."} << 3;
    QTest::newRow("shift left: column 3 comes in dark")
        << Change([](const Glyph &g) { return g.shiftedLeft(); })
        << QList<QByteArray>{".#...", ".#...", "##...", ".....", ".....", ".....", "....."} << 3;
    // 0xFF - 16 leaves only column 1 lit in row 1. Mirrored within width 3, it lands in column 3,
    // not 5.
    QTest::newRow("mirrored within the width")
        << Change([](const Glyph &g) { return g.withRowCode(1, quint8(0xFF - 16)).mirroredLeftRight(); })
        << QList<QByteArray>{"..#..", "#.#..", "###..", ".....", ".....", ".....", "....."} << 3;
    // Inversion stays inside the three columns: the empty rows 4 to 7 become "###", and columns 4
    // and 5 stay dark.
    QTest::newRow("inverted within the width")
        << Change([](const Glyph &g) { return g.inverted(); })
        << QList<QByteArray>{".#...", ".#...", ".....", "###..", "###..", "###..", "###.."} << 3;
    QTest::newRow("pasting wider lamps widens")
        << Change([](const Glyph &g) { return g.withLampsOf(glyphFromArt({"....#"})); })
        << QList<QByteArray>{"....#", ".....", ".....", ".....", ".....", ".....", "....."} << 5;
    QTest::newRow("pasting narrower lamps keeps the width")
        << Change([](const Glyph &g) { return g.withLampsOf(glyphFromArt({"#"}).withWidth(1)); })
        << QList<QByteArray>{"#....", ".....", ".....", ".....", ".....", ".....", "....."} << 3;
}

void TestCharset::narrowCharacters()
{
    QFETCH(std::function<Glyph(const Glyph &)>, change);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, width);

    // The art lights columns 1 to 3 only, so with withWidth(3) both the width and litWidth are 3.
    const Glyph narrow = glyphFromArt({"#.#", "#.#", "###"}).withWidth(3);
    QCOMPARE(narrow.width(), 3);
    QCOMPARE(narrow.litWidth(), 3);
    const Glyph after = change(narrow);
    QCOMPARE(artOf(after), artOf(glyphFromArt(expected)));
    QCOMPARE(after.width(), width);
    QVERIFY(after.litWidth() <= after.width());
    // Rows that light a lamp past the width asked for widen the glyph.
    QCOMPARE(Glyph(Glyph::RowCodes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Glyph::kDarkRow, 2).width(), 5);
    // A glyph made without a width takes all kColumns columns.
    QCOMPARE(Glyph().width(), Glyph::kColumns);
    QCOMPARE(Glyph().withWidth(0).litWidth(), 0);
}

void TestCharset::layoutBytes_data()
{
    QTest::addColumn<ByteLayout>("layout");
    QTest::addColumn<QList<int>>("bytes");

    // columns(0, true) writes one byte per column. Row 1 in bit 0 of column 1 is 0x01, row 7 in
    // bit 6 of column 2 is 0x40, and the eighth row in bit 7 of column 5 is 0x80.
    QTest::newRow("columns, row 1 in bit 0, lit = 1") << columns(0, true) << QList<int>{0x01, 0x40, 0, 0, 0x80};
    // From bit 7 the rows count down: row 1 is bit 7, 0x80; row 7 is bit 1, 0x02; row 8 is bit 0,
    // 0x01.
    QTest::newRow("columns, row 1 in bit 7, lit = 1") << columns(7, true) << QList<int>{0x80, 0x02, 0, 0, 0x01};
    // Rows 1..7 fill bits 6..0, leaving no bit for the eighth row, so bit 7 stays at the dark
    // value 1.
    QTest::newRow("columns, row 1 in bit 6, lit = 0: no eighth row")
        << columns(6, false) << QList<int>{0xBF, 0xFE, 0xFF, 0xFF, 0xFF};
    QTest::newRow("columns, row 1 in bit 0, lit = 0") << columns(0, false) << QList<int>{0xFE, 0xBF, 0xFF, 0xFF, 0x7F};
    QTest::newRow("columns, row 1 in bit 0, no eighth row: bit 7 off")
        << columns(0, false, false) << QList<int>{0xFE, 0xBF, 0xFF, 0xFF, 0xFF};
    QTest::newRow("columns, row 1 in bit 7, no eighth row: bit 0 off")
        << columns(7, true, false) << QList<int>{0x80, 0x02, 0, 0, 0};
    // One byte per row, with columns from bit 4 down. Column 1 of row 1 is 0x10, column 2 of row 7
    // is 0x08, and column 5 of row 8 is 0x01.
    QTest::newRow("8 rows, column 1 in bit 4, lit = 1")
        << rows(4, 8, true) << QList<int>{0x10, 0, 0, 0, 0, 0, 0x08, 0x01};
    QTest::newRow("7 rows, column 1 in bit 0, lit = 0")
        << rows(0, 7, false) << QList<int>{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD};
    // These bytes equal the row codes Glyph itself holds: 0xFF with column 1 cleared is 0xEF, and
    // with column 2 cleared is 0xF7.
    QTest::newRow("7 rows, column 1 in bit 4, lit = 0: the code line")
        << rows(4, 7, false) << QList<int>{0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF7};
}

void TestCharset::layoutBytes()
{
    QFETCH(ByteLayout, layout);
    QFETCH(QList<int>, bytes);
    // Lamps (1, 1), (7, 2) and (8, 5) of the eighth row lit.
    Glyph glyph = glyphFromArt({"#....", ".....", ".....", ".....", ".....", ".....", ".#..."});
    glyph.setLit(Glyph::kEighthRow, 5, true);

    // The byte count follows from the layout: five for columns, rowBytes for rows.
    QCOMPARE(layout.bytesPerCharacter(), bytes.size());
    std::array<quint8, ByteLayout::kMaxBytes> out{};
    layout.encode(glyph, out.data());
    QList<int> written;
    for (int i = 0; i < layout.bytesPerCharacter(); ++i)
        written.append(out[std::size_t(i)]);
    QCOMPARE(written, bytes);
    // A layout without an eighth row drops that lamp, so decode cannot bring it back.
    Glyph expected = glyph;
    if (!layout.hasEighthRow())
        expected.setLit(Glyph::kEighthRow, 5, false);
    QCOMPARE(artOf(layout.decode(out.data())), artOf(expected));
    QCOMPARE(layout.decode(out.data()).usesEighthRow(), layout.hasEighthRow());
}

void TestCharset::layoutKeepsEveryBit_data()
{
    QTest::addColumn<ByteLayout>("layout");
    for (const bool high : {true, false}) {
        const char *polarity = high ? "lit = 1" : "lit = 0";
        for (const int bit : {0, 6, 7})
            QTest::addRow("columns, row 1 in bit %d, %s", bit, polarity) << columns(bit, high);
        for (const int bit : {0, 7})
            QTest::addRow("columns, row 1 in bit %d, no eighth row, %s", bit, polarity) << columns(bit, high, false);
        for (const int bit : {4, 0}) {
            for (const int bytes : {7, 8})
                QTest::addRow("%d rows, column 1 in bit %d, %s", bytes, bit, polarity) << rows(bit, bytes, high);
        }
    }
}

void TestCharset::layoutKeepsEveryBit()
{
    // Any bytes, edited or not: what drives no lamp comes back as read.
    QFETCH(ByteLayout, layout);
    QVERIFY(layout.isValid());
    // A fixed seed makes the 500 rounds of random bytes the same in every run.
    QRandomGenerator random(7);
    for (int round = 0; round < 500; ++round) {
        std::array<quint8, ByteLayout::kMaxBytes> bytes{};
        for (quint8 &byte : bytes)
            byte = quint8(random.bounded(256));
        const Glyph glyph = layout.decode(bytes.data());
        std::array<quint8, ByteLayout::kMaxBytes> again{};
        // Given the bytes read as the third argument, encode copies back every bit that carries no
        // lamp, so an unedited glyph writes the same bytes.
        layout.encode(glyph, again.data(), bytes.data());
        const auto used = [&layout](const auto &array) {
            return QByteArray(reinterpret_cast<const char *>(array.data()), layout.bytesPerCharacter());
        };
        QCOMPARE(used(again), used(bytes));

        // Inverting changes every lamp, yet the bits in keptBits() must still come from the bytes
        // read.
        const Glyph edited = glyph.inverted();
        layout.encode(edited, again.data(), bytes.data());
        QCOMPARE(layout.decode(again.data()), edited);
        for (int i = 0; i < layout.bytesPerCharacter(); ++i)
            QCOMPARE(again[std::size_t(i)] & layout.keptBits(), bytes[std::size_t(i)] & layout.keptBits());
    }
}

// Runs over the same layouts as layoutKeepsEveryBit.
void TestCharset::layoutPlacesEachLampOnce_data() { layoutKeepsEveryBit_data(); }

void TestCharset::layoutPlacesEachLampOnce()
{
    // The places a diagram shows are the bits encode() writes and decode()
    // reads, and the lamps alone leave every other bit off.
    QFETCH(ByteLayout, layout);
    const int bytes = layout.bytesPerCharacter();
    std::array<quint8, ByteLayout::kMaxBytes> dark{};
    // The dark glyph sets the baseline: all zero bytes when lit = 1, all 0xFF when lit = 0.
    layout.encodeLamps(Glyph(), dark.data());
    for (int i = 0; i < bytes; ++i)
        QCOMPARE(dark[std::size_t(i)], layout.activeHigh ? quint8(0) : quint8(0xFF));
    quint8 placed = 0;
    for (int row = 1; row <= Glyph::kEighthRow; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            Glyph glyph;
            glyph.setLit(row, column, true);
            // Bits 7..5 of every row code set otherwise than dark: not lamps.
            Glyph::RowCodes codes = glyph.rowCodes();
            for (quint8 &code : codes)
                code &= 0x5F;
            const Glyph besides(codes, quint8(glyph.eighthRowCode() & 0x5F));
            std::array<quint8, ByteLayout::kMaxBytes> out{};
            layout.encodeLamps(besides, out.data());
            const auto place = layout.placeOf(row, column);
            // Every lamp of rows 1..7 has a place, and the eighth row has one only where the
            // layout keeps it.
            QCOMPARE(place.has_value(), row < Glyph::kEighthRow || layout.hasEighthRow());
            for (int i = 0; i < bytes; ++i) {
                // XOR against the dark bytes leaves just the bits this one lamp changed, which
                // must be its single place.
                const quint8 lit = quint8(out[std::size_t(i)] ^ dark[std::size_t(i)]);
                QCOMPARE(lit, place && place->byte == i ? quint8(1u << place->bit) : quint8(0));
            }
            if (!place)
                continue;
            QVERIFY(layout.decode(out.data()).lit(row, column));
            // withLampsOf(glyph) changing nothing shows that decode lit exactly the one lamp of
            // glyph in rows 1..7.
            QCOMPARE(layout.decode(out.data()).withLampsOf(glyph), layout.decode(out.data()));
            if (place->byte == 0)
                placed |= quint8(1u << place->bit);
        }
    }
    // Byte 0 holds the lamps of row 1 or column 1: every bit that lights one.
    QCOMPARE(placed, layout.lightingBits());
}

void TestCharset::layoutCountsWholeCharacters_data()
{
    QTest::addColumn<ByteLayout>("layout");
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("secondStart");

    // Three header bytes come before the first character, and skip moves each start by 3.
    ByteLayout header = columns(0, true);
    header.skip = 3;
    // 13 values hold two 5-byte characters in 10 bytes; the 3 left over are not counted, and the
    // second character starts at 5.
    QTest::newRow("columns: two whole and a part") << columns(0, true) << 13 << 2 << 5;
    // (13 - 3) / 5 gives 2, and the second character starts at 3 + 5 = 8.
    QTest::newRow("three header bytes before them") << header << 13 << 2 << 8;
    QTest::newRow("header bytes alone: none") << header << 3 << 0 << 8;
    // Fewer values than skip count zero characters, not a negative number.
    QTest::newRow("fewer values than header bytes: none") << header << 2 << 0 << 8;
    // At 8 bytes per character, 15 values hold one, and the second would start at 8.
    QTest::newRow("eight rows: one") << rows(4, 8, true) << 15 << 1 << 8;
}

void TestCharset::layoutCountsWholeCharacters()
{
    QFETCH(ByteLayout, layout);
    QFETCH(int, values);
    QFETCH(int, count);
    QFETCH(int, secondStart);
    QCOMPARE(layout.characterCount(values), count);
    QCOMPARE(layout.characterStart(0), layout.skip);
    QCOMPARE(layout.characterStart(1), secondStart);
}

void TestCharset::isAscii96_data()
{
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ascii96");

    QTest::newRow("32 and 96 glyphs") << 32 << 96 << true;
    QTest::newRow("one glyph short") << 32 << 95 << false;
    QTest::newRow("one glyph more") << 32 << 97 << false;
    QTest::newRow("starting at 33") << 33 << 96 << false;
}

void TestCharset::isAscii96()
{
    QFETCH(int, firstCode);
    QFETCH(int, count);
    QFETCH(bool, ascii96);

    CharacterSet set;
    set.firstCode = firstCode;
    // Only the first code and the glyph count matter; the glyphs stay default.
    set.glyphs.resize(count);
    QCOMPARE(set.isAscii96(), ascii96);
}

void TestCharset::printableAscii_data()
{
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");  // -1: none

    // The character is firstCode plus index when that falls in 32..126: 32 + 33 is 65, 'A'.
    QTest::newRow("the blank") << 32 << 0 << int(' ');
    QTest::newRow("A") << 32 << 33 << int('A');
    QTest::newRow("tilde, the last printable") << 32 << 94 << int('~');
    // 32 + 95 is 127, DEL, just past the printable range.
    QTest::newRow("DEL is not printable") << 32 << 95 << -1;
    QTest::newRow("a set from code 48 starts with 0") << 48 << 0 << int('0');
    QTest::newRow("control codes") << 0 << 10 << -1;
    QTest::newRow("beyond ASCII") << 128 << 0 << -1;
}

void TestCharset::printableAscii()
{
    QFETCH(int, firstCode);
    QFETCH(int, index);
    QFETCH(int, expected);

    CharacterSet set;
    set.firstCode = firstCode;
    // No glyphs are added, so the answer depends on firstCode and index alone.
    const std::optional<char> character = set.printableAscii(index);
    QCOMPARE(character ? int(*character) : -1, expected);
}

QTEST_GUILESS_MAIN(TestCharset)
#include "tst_charset.moc"
