// SPDX-License-Identifier: MIT
// Exports of a character set: the bytes of each layout, the text of each
// format, and that every combination of options reads back as drawn.
#include "FontFixtures.h"
#include "Golden.h"
#include "ExportOptionsOf.h"
#include "GlyphArt.h"
#include "TextFixtures.h"
#include "ProportionalSets.h"
#include "export/CharacterChoice.h"
#include "export/SetExport.h"
#include "export/TextColumns.h"
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/ownform/TemplateSet.h"
#include "sourcefile/reading/SourceReading.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Options = ExportOptions;
// Checks the character-set exporter from several sides: the bytes that SetExport::encode gives for
// single lamps, whole exports compared with golden files, and round trips. In a round trip an
// export is parsed by small readers written here (parseExport, decode, tablesOf) or by the
// program's own readers (AssemblerSource, SourceReading), and what comes back is compared with the
// set that went in. The data slots build rows of ExportOptions over every directive, hex style,
// layout, bit order, polarity and comment setting. The Q_DECLARE_METATYPE lines let these option,
// set and layout types travel in QTest data columns. Further slots cover the choice of characters,
// the rules for C and assembler names, the eighth row, options taken over from a font that was
// read in, text turned into display columns, and the proportional layouts.
Q_DECLARE_METATYPE(ExportOptions)
Q_DECLARE_METATYPE(CharacterSet)
Q_DECLARE_METATYPE(ExportOptions::Choice)
Q_DECLARE_METATYPE(ByteLayout)
Q_DECLARE_METATYPE(ExportOptions::KeptWidths)

namespace {

// Builds options that differ from the defaults only in the three settings that decide where each
// lamp's bit lands. Language, directive, hex style, name and comments keep whatever ExportOptions
// starts with.
Options makeOptions(Options::Layout layout, Options::BitOrder order, Options::Polarity polarity)
{
    Options options;
    options.layout = layout;
    options.bitOrder = order;
    options.polarity = polarity;
    return options;
}

// Four characters from code 92, the backslash among them: it must not end
// a comment line in C.
CharacterSet fixtureSet()
{
    CharacterSet set;
    set.firstCode = '\\';
    // Each picture row marks a lit lamp with '#'. The second and fourth glyphs pass a second
    // argument, the glyph's high bits, the same value that encodeOneLamp's highBits column
    // carries. The third glyph draws only three rows.
    set.glyphs = {glyphFromArt({".....", "#....", ".#...", "..#..", "...#.", "....#", "....."}),
                  glyphFromArt({".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}, 0x00),
                  glyphFromArt({"..#..", ".#.#.", "#...#"}),
                  glyphFromArt({".....", ".....", ".....", ".....", ".....", ".....", "#####"}, 0xA0)};
    return set;
}

// Accepts the three hex styles an export writes: a 0x prefix, a $ prefix or an H suffix. After
// trimming, what is left must parse in base 16. For example " 0A0H" trims to "0A0H", loses its H
// and gives 160, and "$FF" gives 255. Text that is not hex gives -1, which then fails every
// comparison that uses it instead of passing as zero.
int parseHex(QByteArray text)
{
    text = text.trimmed();
    if (text.startsWith("0x"))
        text = text.sliced(2);
    else if (text.startsWith('$'))
        text = text.sliced(1);
    else if (text.endsWith('H'))
        text.chop(1);
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : -1;
}

// The numbers of each character, read the way an assembler or a C compiler
// would see them: comments, labels and preprocessor lines out, then one data
// line or one brace per character.
QList<QList<int>> parseExport(const QByteArray &text, const Options &options)
{
    QList<QList<int>> characters;
    // Splits one comma-separated list and appends it as one character's numbers. An empty item
    // does not parse and adds -1, so a stray comma shows up as a wrong number.
    const auto addNumbers = [&characters](const QByteArray &list) {
        QList<int> numbers;
        for (const QByteArray &item : list.split(','))
            numbers.append(parseHex(item));
        characters.append(numbers);
    };
    QString code = QString::fromUtf8(text);
    code.remove(QRegularExpression(u"/\\*.*?\\*/"_s, QRegularExpression::DotMatchesEverythingOption));
    if (options.language == Options::Language::C) {
        // indexOf finds the '=' of "= {", so body + 2 is the array's outer brace. The #define
        // lines before the array are never read.
        const qsizetype body = code.indexOf(u"= {"_s);
        // Text with no array gives an empty list, which fails the caller's count comparison.
        if (body < 0)
            return {};
        // The pattern allows no brace inside a pair, so only the innermost pairs match, one per
        // character; the outer pair, which holds braces, never does.
        QRegularExpressionMatchIterator braces =
            QRegularExpression(u"\\{([^{}]*)\\}"_s).globalMatch(code.sliced(body + 2));
        while (braces.hasNext())
            addNumbers(braces.next().captured(1).toLatin1());
        return characters;
    }
    // Assembler text is read line by line. A ';' starts a comment, and lines that end up empty or
    // end in ':' (labels) carry no data.
    for (QByteArray line : code.toLatin1().split('\n')) {
        if (const qsizetype comment = line.indexOf(';'); comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty() || line.endsWith(':'))
            continue;
        // The directive is the first word, and the list is everything after the first blank. A
        // line without a blank has indexOf -1, so the whole line is parsed from position 0.
        const qsizetype blank = line.indexOf(' ');
        addNumbers(line.sliced(blank + 1));
    }
    return characters;
}

// Decoding written apart from the exporter, from the layouts as documented.
std::optional<Glyph> decode(const QList<int> &bytes, const Options &options)
{
    // Rows means seven bytes, one per row, with column 1 in bit 4 down to column 5 in bit 0.
    // Columns means five bytes, one per column, with the seven rows in bits 6..0.
    const bool rows = options.layout == Options::Layout::Rows;
    const bool activeHigh = options.polarity == Options::Polarity::ActiveHigh;
    // Any other byte count is refused, so an export that writes an eighth byte or a width beside
    // each character fails to decode here.
    if (bytes.size() != (rows ? 7 : 5))
        return std::nullopt;
    // The bits that hold no lamp must be all clear for active high and all set for active low. For
    // active-low rows byte & 0xE0 must equal 0xE0: 0xEF passes and 0x0F does not. For columns the
    // same applies to bit 7 alone.
    for (const int byte : bytes) {
        const int unused = rows ? 0xE0 : 0x80;
        if ((byte & unused) != (activeHigh ? 0 : unused))
            return std::nullopt;
    }
    Glyph glyph;
    for (int row = 1; row <= 7; ++row) {
        for (int column = 1; column <= 5; ++column) {
            // In a rows byte, column 3 is bit 5 - 3 = 2. In a column byte, row 1 is bit 6 when the
            // top is the MSB and bit 0 when it is the LSB; row 7 is then bit 0 or bit 6. Rows
            // ignore the bit order.
            const int bit = rows ? 5 - column : (options.bitOrder == Options::BitOrder::TopIsMsb ? 7 - row : row - 1);
            const int byte = bytes[rows ? row - 1 : column - 1];
            // A lamp is lit when its bit equals the active level: 1 for active high, 0 for active
            // low.
            glyph.setLit(row, column, ((byte >> bit) & 1) == (activeHigh ? 1 : 0));
        }
    }
    return glyph;
}

// Builds a row name from the options, such as "DB $FF, columns, top is LSB, active high,
// comments". The two arrays are indexed by the enum values, so their order has to follow the order
// of Directive and HexStyle. Every layout other than Rows prints as "columns".
QString describe(const Options &o)
{
    static const char *const directives[] = {"DEFB", "DB", ".byte"};
    static const char *const hexStyles[] = {"0FFH", "$FF", "0xFF"};
    QString name = o.language == Options::Language::C
        ? u"C"_s
        : u"%1 %2"_s.arg(QLatin1StringView(directives[int(o.directive)]), QLatin1StringView(hexStyles[int(o.hex)]));
    name += o.layout == Options::Layout::Rows ? u", rows"_s : u", columns"_s;
    name += o.bitOrder == Options::BitOrder::TopIsMsb ? u", top is MSB"_s : u", top is LSB"_s;
    name += o.polarity == Options::Polarity::ActiveLow ? u", active low"_s : u", active high"_s;
    if (o.comments)
        name += u", comments"_s;
    return name;
}

// Every directive with every hex form, and C.
QList<Options> everyTableLanguage()
{
    // Nine assembler options, one for each of the three directives times the three hex styles, and
    // then one C option, ten in all. Everything else keeps its default, and callers set the layout
    // and the rest themselves.
    QList<Options> languages;
    for (const auto directive : {Options::Directive::Defb, Options::Directive::Db, Options::Directive::Byte}) {
        for (const auto hex : {Options::HexStyle::HSuffix, Options::HexStyle::Dollar, Options::HexStyle::ZeroX}) {
            Options options;
            options.directive = directive;
            options.hex = hex;
            languages.append(options);
        }
    }
    Options c;
    c.language = Options::Language::C;
    languages.append(c);
    return languages;
}

// Why a result is no text or columns, for a failing check's message.
template<typename Made>
QByteArray problemOf(const Made &made)
{
    // The variant holds either a result or a QString message. get_if gives null when it holds a
    // result, and the message is then empty, so a passing check prints nothing.
    const auto *problem = std::get_if<QString>(&made);
    return problem ? problem->toUtf8() : QByteArray();
}

} // namespace

// Each private slot is one check, and its _data slot, which QTest runs first, fills the rows that
// the check fetches with QFETCH. hd44780CompilesForCreateChar has no data slot and runs once.
class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void encodeOneLamp_data();
    void encodeOneLamp();
    void formats_data();
    void formats();
    void linesMakeTheText_data();
    void linesMakeTheText();
    void bitPlacesAreWhereTheBytesHaveThem_data();
    void bitPlacesAreWhereTheBytesHaveThem();
    void headerOrSourceByTheFileName_data();
    void headerOrSourceByTheFileName();
    void optionsApplyByLanguageAndLayout_data();
    void optionsApplyByLanguageAndLayout();
    void everyCombinationReadsBack_data();
    void everyCombinationReadsBack();
    void everyExportReadsBackByTheGuess_data();
    void everyExportReadsBackByTheGuess();
    void cNames_data();
    void cNames();
    void assemblerNames_data();
    void assemblerNames();
    void characterChoice_data();
    void characterChoice();
    void hd44780CompilesForCreateChar();
    void eighthRowGoesOutWhereThereIsRoom_data();
    void eighthRowGoesOutWhereThereIsRoom();
    void optionsFollowTheLayoutAFontWasReadIn_data();
    void optionsFollowTheLayoutAFontWasReadIn();
    void textColumns_data();
    void textColumns();
    void textColumnsRefuse_data();
    void textColumnsRefuse();
    void textColumnsFormats_data();
    void textColumnsFormats();
    void proportionalFormats_data();
    void proportionalFormats();
    void proportionalFormsReadBack_data();
    void proportionalFormsReadBack();
    void proportionalFormsNeedCodesOfOneByte_data();
    void proportionalFormsNeedCodesOfOneByte();
};

void TestExport::characterChoice_data()
{
    QTest::addColumn<Options::Choice>("choice");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QList<int>>("codes");  // the characters written, in order
    QTest::addColumn<bool>("consecutive");  // so NAME_FIRST is written
    QTest::addColumn<QString>("problem");

    using C = Options::Choice;
    // The tail of every message about a code outside the template set, which holds codes 32 to
    // 127. Missing-character messages append it after their own sentence.
    const QString codes = u"Der Zeichensatz hat die Codes 32 bis 127."_s;
    QList<int> all;
    for (int code = 32; code <= 127; ++code)
        all.append(code);
    // With Choice::All the chosen text "65-90" is ignored and every code of the set is written,
    // consecutively from 32.
    QTest::newRow("all") << C::All << u"65-90"_s << all << true << QString();
    QTest::newRow("a range") << C::Codes << u"65-67"_s << QList<int>{65, 66, 67} << true << QString();
    // Blanks around the numbers and an en dash in place of the hyphen are accepted.
    QTest::newRow("a range with blanks and an en dash") << C::Codes << u" 65 – 66 "_s << QList<int>{65, 66} << true
                                                        << QString();
    QTest::newRow("one code") << C::Codes << u"127"_s << QList<int>{127} << true << QString();
    QTest::newRow("hex codes") << C::Codes << u"0x41-0X42"_s << QList<int>{65, 66} << true << QString();
    // A leading zero does not make the number octal: "065" reads as 65.
    QTest::newRow("a leading zero is decimal") << C::Codes << u"065-066"_s << QList<int>{65, 66} << true << QString();
    QTest::newRow("the whole set") << C::Codes << u"32-127"_s << all << true << QString();
    // 120-128 runs past the last code, 127, and is refused as a whole rather than cut short to
    // 120-127.
    QTest::newRow("past the end") << C::Codes << u"120-128"_s << QList<int>() << true << codes;
    QTest::newRow("before the start") << C::Codes << u"31"_s << QList<int>() << true << codes;
    // A number too long for an int is refused like any code outside the set, not wrapped round
    // into range.
    QTest::newRow("too long a number") << C::Codes << u"65-99999999999999999999999"_s << QList<int>() << true << codes;
    QTest::newRow("backwards") << C::Codes << u"90-65"_s << QList<int>() << true
                               << u"Der Codebereich „90-65“ endet vor seinem Anfang."_s;
    QTest::newRow("no range") << C::Codes << u" "_s << QList<int>() << true
                              << u"Kein Codebereich angegeben (etwa 65-90)."_s;
    QTest::newRow("not a range") << C::Codes << u"A-Z"_s << QList<int>() << true
                                 << u"„A-Z“ ist kein Codebereich (etwa 65-90)."_s;
    // A comma list is refused: only one range or one single code is accepted.
    QTest::newRow("a list is not a range") << C::Codes << u"65,66"_s << QList<int>() << true
                                           << u"„65,66“ ist kein Codebereich (etwa 65-90)."_s;
    QTest::newRow("characters in order") << C::Characters << u"ABC"_s << QList<int>{65, 66, 67} << true << QString();
    // Typed characters keep their order and a repeat is written once, so "CAAx" gives 67, 65, 120.
    // These codes are not consecutive, so the chosen codes are listed and no NAME_FIRST is
    // written.
    QTest::newRow("characters out of order, one twice") << C::Characters << u"CAAx"_s << QList<int>{67, 65, 120}
                                                        << false << QString();
    // A blank is chosen like any other character, code 32.
    QTest::newRow("a blank is a character") << C::Characters << u" !"_s << QList<int>{32, 33} << true << QString();
    QTest::newRow("no characters") << C::Characters << QString() << QList<int>() << true
                                   << u"Keine Zeichen angegeben."_s;
    QTest::newRow("a character the set lacks") << C::Characters << u"AÄ"_s << QList<int>() << true
                                               << u"„Ä“ (Code 196) fehlt im Zeichensatz. "_s + codes;
    // A character outside the Basic Multilingual Plane counts as one code, 128512, and not as two
    // UTF-16 halves.
    QTest::newRow("beyond one byte") << C::Characters << u"A😀"_s << QList<int>() << true
                                     << u"„😀“ (Code 128512) fehlt im Zeichensatz. "_s + codes;
}

void TestExport::characterChoice()
{
    QFETCH(Options::Choice, choice);
    QFETCH(QString, chosen);
    QFETCH(QList<int>, codes);
    QFETCH(bool, consecutive);
    QFETCH(QString, problem);

    // All rows choose from the template set and export it with C and comments on, so each written
    // character has its comment line.
    const CharacterSet set = SourceFile::templateSet();
    Options options;
    options.language = Options::Language::C;
    options.comments = true;
    options.choice = choice;
    options.chosen = chosen;
    // choose gives either the chosen glyphs or the message. problem must agree with it, giving the
    // same message on failure and nothing on success.
    const auto result = CharacterChoice::choose(set, options);
    if (!problem.isEmpty()) {
        QCOMPARE(std::get<QString>(result), problem);
        QCOMPARE(CharacterChoice::problem(set, options), problem);
        return;
    }
    QVERIFY(!CharacterChoice::problem(set, options));
    const CharacterChoice::Chosen &made = std::get<CharacterChoice::Chosen>(result);
    QCOMPARE(made.set.glyphs.size(), codes.size());
    QCOMPARE(made.set.firstCode, codes.constFirst());
    // made.codes is empty exactly when the chosen codes run consecutively from made.set.firstCode;
    // otherwise it lists each glyph's code in order.
    QCOMPARE(made.codes.isEmpty(), consecutive);
    for (qsizetype index = 0; index < codes.size(); ++index) {
        // value(index, default) falls back to the set's own numbering when codes is empty, so one
        // comparison covers both cases. For "CAAx" it reads 67, 65, 120 from codes; for "ABC"
        // set.code(0..2) gives 65, 66, 67.
        QCOMPARE(made.codes.value(index, made.set.code(index)), codes[index]);
        // Each chosen glyph is the template's glyph at its code minus the template's firstCode,
        // for example code 65 at index 33.
        QCOMPARE(made.set.glyphs[index], set.glyphs[codes[index] - set.firstCode]);
    }
    // The export names each character by its own code, and counts from a
    // first code only where there is one.
    const QByteArray text = SetExport::exportSet(set, options);
    QCOMPARE(text.count("\n    /* "), codes.size());
    for (const int code : codes)
        QVERIFY2(text.contains(QByteArray("\n    /* " + QByteArray::number(code))), text.constData());
    // FONT5X7_FIRST appears only for consecutive codes, while FONT5X7_COUNT always appears with
    // the number of characters written.
    QCOMPARE(text.contains(QByteArray("#define FONT5X7_FIRST " + QByteArray::number(codes.constFirst()) + '\n')), consecutive);
    QVERIFY(text.contains(QByteArray("#define FONT5X7_COUNT " + QByteArray::number(codes.size()) + '\n')));
}

void TestExport::encodeOneLamp_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<int>("row");  // 0: no lamp lit
    QTest::addColumn<int>("column");
    QTest::addColumn<quint8>("highBits");
    QTest::addColumn<QList<quint8>>("bytes");

    using L = Options::Layout;
    using B = Options::BitOrder;
    using P = Options::Polarity;
    // High bits 7..5 all set, given to the glyph in most rows. The second row passes 0x40 to show
    // that the export writes the unused bits by polarity and not from the glyph.
    const quint8 set = 0xE0;
    // Row 1, column 1 is bit 4 of the first byte. Active low clears it, so 0xFF with bit 4 clear
    // is 0xEF, and the six other rows stay 0xFF.
    QTest::newRow("rows, active low: as the code line") << makeOptions(L::Rows, B::TopIsMsb, P::ActiveLow) << 1 << 1
                                                        << set << QList<quint8>{0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Row 4, column 3 is bit 2 of the fourth byte: 0xFF with bit 2 clear is 0xFB. Bits 7..5 stay
    // set although the glyph's high bits were 0x40.
    QTest::newRow("rows, active low: bits 7..5 written set whatever the glyph holds")
        << makeOptions(L::Rows, B::TopIsMsb, P::ActiveLow) << 4 << 3 << quint8(0x40)
        << QList<quint8>{0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF};
    // Row 7, column 5 is bit 0 of the seventh byte. With active high, unlit lamps and unused bits
    // are all 0.
    QTest::newRow("rows, active high: lit is 1, bits 7..5 clear") << makeOptions(L::Rows, B::TopIsMsb, P::ActiveHigh)
                                                                  << 7 << 5 << set << QList<quint8>{0, 0, 0, 0, 0, 0, 0x01};
    // Column 1 is the first byte, and row 1 with the top as MSB is bit 6, which gives 0x40.
    QTest::newRow("columns, top is MSB: row 1 in bit 6") << makeOptions(L::Columns, B::TopIsMsb, P::ActiveHigh) << 1 << 1
                                                         << set << QList<quint8>{0x40, 0, 0, 0, 0};
    QTest::newRow("columns, top is MSB: row 7 in bit 0") << makeOptions(L::Columns, B::TopIsMsb, P::ActiveHigh) << 7 << 5
                                                         << set << QList<quint8>{0, 0, 0, 0, 0x01};
    // Column 2 is the second byte, and row 1 with the top as LSB is bit 0, which gives 0x01.
    QTest::newRow("columns, top is LSB: row 1 in bit 0") << makeOptions(L::Columns, B::TopIsLsb, P::ActiveHigh) << 1 << 2
                                                         << set << QList<quint8>{0, 0x01, 0, 0, 0};
    // Row 7 with the top in bit 0 lands in bit 6. Active low clears it in 0xFF, which gives 0xBF,
    // and the unused bit 7 stays set.
    QTest::newRow("columns, top is LSB, active low: bit 7 set")
        << makeOptions(L::Columns, B::TopIsLsb, P::ActiveLow) << 7 << 1 << set
        << QList<quint8>{0xBF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Row 0 lights nothing, so with active low every one of the five column bytes is 0xFF.
    QTest::newRow("columns, active low, dark") << makeOptions(L::Columns, B::TopIsMsb, P::ActiveLow) << 0 << 0 << set
                                               << QList<quint8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // HD44780 writes eight row bytes with column 1 in bit 4 and lit as 1. Row 2, column 1 gives
    // 0x10 in the second byte although the options ask for active low.
    QTest::newRow("HD44780: 8 rows, bits 4..0, lit is 1 whatever the polarity")
        << makeOptions(L::Hd44780, B::TopIsMsb, P::ActiveLow) << 2 << 1 << set << QList<quint8>{0, 0x10, 0, 0, 0, 0, 0, 0};
    // Row 8, column 5 is bit 0 of the eighth byte, a row that the rows layout cannot hold.
    QTest::newRow("HD44780: the eighth byte is the eighth row")
        << makeOptions(L::Hd44780, B::TopIsMsb, P::ActiveHigh) << 8 << 5 << set << QList<quint8>{0, 0, 0, 0, 0, 0, 0, 0x01};
}

void TestExport::encodeOneLamp()
{
    QFETCH(Options, options);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(quint8, highBits);
    QFETCH(QList<quint8>, bytes);

    // An empty picture gives a dark glyph carrying only the given high bits. Row 0 leaves it dark.
    Glyph glyph = glyphFromArt({}, highBits);
    if (row > 0)
        glyph.setLit(row, column, true);
    QCOMPARE(SetExport::encode(glyph, options), bytes);
}

void TestExport::hd44780CompilesForCreateChar()
{
    // The template with descenders as the LCD's RAM: "g" .. "j" as written,
    // and the whole set compiled by gcc with every warning an error, each
    // character copied into RAM for a createChar() that takes uint8_t[] as
    // the LCD libraries do.
    FontFixture descenders{};
    // The fixture with descenders gives 'g' and the other low letters lamps in the eighth row,
    // which the LCD layout writes as its eighth byte.
    descenders.descenders = true;
    const CharacterSet set = fixtureCharacters(descenders);
    Options options;
    options.language = Options::Language::C;
    options.layout = Options::Layout::Hd44780;
    options.name = u"lcd"_s;
    options.comments = true;
    // Only the four characters from 'g' go into the golden file. firstCode has to move with the
    // slice, or the comments would number them from the set's first code.
    CharacterSet slice = set;
    slice.glyphs = set.glyphs.mid('g' - set.firstCode, 4);
    slice.firstCode = 'g';
    COMPARE_GOLDEN(SetExport::exportSet(slice, options), u"export_hd44780.c"_s);

    // Without gcc the golden comparison above has already run; only the compile and run are
    // skipped.
    const QString gcc = QStandardPaths::findExecutable(u"gcc"_s);
    if (gcc.isEmpty())
        QSKIP("gcc is not installed");
    QTemporaryDir folder;
    // The compiled header is the full set without comments, written where main.c includes it as
    // "lcd.h".
    options.comments = false;
    QFile font(folder.filePath(u"lcd.h"_s));
    QVERIFY(font.open(QIODevice::WriteOnly) && font.write(SetExport::exportSet(set, options)) > 0);
    font.close();
    QFile program(folder.filePath(u"main.c"_s));
    QVERIFY(program.open(QIODevice::WriteOnly));
    // The program copies each const character into a writable buffer because createChar takes a
    // plain uint8_t[]. It exits 0 only if all of these hold: the array is 96 characters of 8
    // bytes; 'g', at index 'g' - 32, has an eighth row equal to its seventh and not dark; 'A' has
    // a dark eighth row and its fourth row all lit (0x1F).
    program.write("#include <string.h>\n"
                  "#include \"lcd.h\"\n"
                  "static uint8_t ram[8][8];\n"
                  "static void createChar(uint8_t location, uint8_t charmap[]) {\n"
                  "    for (int i = 0; i < 8; ++i) ram[location & 7][i] = charmap[i];\n"
                  "}\n"
                  "static void load(uint8_t location, const uint8_t character[8]) {\n"
                  "    uint8_t buffer[8];\n"
                  "    memcpy(buffer, character, sizeof buffer);\n"
                  "    createChar(location, buffer);\n"
                  "}\n"
                  "int main(void) {\n"
                  "    load(0, lcd['g' - 32]);\n"
                  "    load(1, lcd['A' - 32]);\n"
                  "    return sizeof lcd == 96 * 8 && ram[0][7] == ram[0][6] && ram[0][7] != 0 && ram[1][7] == 0\n"
                  "        && ram[1][3] == 0x1F ? 0 : 1;\n"
                  "}\n");
    program.close();
    QProcess compiler;
    compiler.setWorkingDirectory(folder.path());
    // With -Werror and -pedantic in C99, any warning the header raises fails the build, and the
    // compiler's messages become the failure text below.
    compiler.start(gcc, {u"-std=c99"_s, u"-Wall"_s, u"-Wextra"_s, u"-Werror"_s, u"-pedantic"_s, u"main.c"_s, u"-o"_s,
                         u"lcd"_s});
    QVERIFY(compiler.waitForFinished());
    QVERIFY2(compiler.exitCode() == 0, compiler.readAllStandardError().constData());
    QProcess run;
    // The program's exit code carries the result of its own checks, 0 when all of them hold.
    run.start(folder.filePath(u"lcd"_s));
    QVERIFY(run.waitForFinished());
    QCOMPARE(run.exitCode(), 0);
}

void TestExport::formats_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<QString>("golden");

    Options asmDefault;
    QTest::newRow("assembler, defaults") << asmDefault << u"export_defb_rows.asm"_s;

    Options db;
    db.directive = Options::Directive::Db;
    db.hex = Options::HexStyle::Dollar;
    db.comments = true;
    // DB with dollar hex and comments on, so the golden file shows each character's picture.
    QTest::newRow("DB with dollar hex and pictures") << db << u"export_db_dollar_comments.asm"_s;

    Options byte;
    byte.directive = Options::Directive::Byte;
    byte.hex = Options::HexStyle::ZeroX;
    byte.layout = Options::Layout::Columns;
    byte.bitOrder = Options::BitOrder::TopIsLsb;
    byte.polarity = Options::Polarity::ActiveHigh;
    QTest::newRow(".byte, columns, top is LSB, active high") << byte << u"export_byte_columns_lsb_high.asm"_s;

    Options c;
    c.language = Options::Language::C;
    QTest::newRow("C, defaults") << c << u"export_rows.c"_s;

    Options cColumns = c;
    cColumns.layout = Options::Layout::Columns;
    cColumns.polarity = Options::Polarity::ActiveHigh;
    cColumns.comments = true;
    cColumns.name = u"zeichen"_s;
    QTest::newRow("C, columns, active high, pictures, own name") << cColumns << u"export_columns_high_comments.c"_s;

    Options label;
    label.name = u"zeichen"_s;
    label.hex = Options::HexStyle::ZeroX;
    QTest::newRow("assembler, own label, 0x hex") << label << u"export_defb_label.asm"_s;

    Options ca65;
    ca65.directive = Options::Directive::Byte;
    ca65.hex = Options::HexStyle::Dollar;
    ca65.comments = true;
    QTest::newRow(".byte with dollar hex: ';' comments as ca65 reads them") << ca65 << u"export_byte_dollar_comments.s"_s;

    Options gnuAs = ca65;
    gnuAs.hex = Options::HexStyle::ZeroX;
    QTest::newRow(".byte with 0x hex: /* */ comments as GNU as reads them") << gnuAs << u"export_byte_0x_comments.s"_s;

    // No assembler that reads .byte with 0FFH reads /* */; they all take ';'.
    Options byteH = ca65;
    byteH.hex = Options::HexStyle::HSuffix;
    QTest::newRow(".byte with H hex: ';' comments") << byteH << u"export_byte_h_comments.asm"_s;

    // Static and PROGMEM are C-only settings; the C defaults stay otherwise.
    Options avr = c;
    avr.isStatic = true;
    avr.progmem = true;
    QTest::newRow("C header, static, PROGMEM") << avr << u"export_static_progmem.h"_s;

    Options source = c;
    source.header = false;
    source.comments = true;
    QTest::newRow("C source file: no include guard") << source << u"export_source.c"_s;

    Options lcdChosen;
    lcdChosen.language = Options::Language::C;
    lcdChosen.layout = Options::Layout::Hd44780;
    lcdChosen.comments = true;
    lcdChosen.choice = Options::Choice::Characters;
    // An underscore and then a backslash, codes 95 and 92, typed in the opposite order to the
    // fixture's. The codes are therefore listed instead of counted from a first code.
    lcdChosen.chosen = u"_\\"_s;
    QTest::newRow("HD44780, two characters typed out of order: their codes, no _FIRST")
        << lcdChosen << u"export_hd44780_chosen.h"_s;
    Options asmRange;
    asmRange.comments = true;
    asmRange.choice = Options::Choice::Codes;
    // 93 to 94 are the middle two of the fixture's four codes, 92 to 95.
    asmRange.chosen = u"93-94"_s;
    QTest::newRow("assembler, a code range") << asmRange << u"export_defb_range.asm"_s;
}

void TestExport::formats()
{
    QFETCH(Options, options);
    QFETCH(QString, golden);

    // Every row exports the same four-character fixture, so the options alone make the difference
    // between golden files.
    COMPARE_GOLDEN(SetExport::exportSet(fixtureSet(), options), golden);
}

void TestExport::linesMakeTheText_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<CharacterSet>("set");

    CharacterSet fromZero;
    fromZero.firstCode = 0;
    // 1200 single-lamp characters from code 0 give codes past 255 and more than a thousand lines.
    fromZero.glyphs = QList<Glyph>(1200, glyphFromArt({"#"}));
    Options asmComments;
    asmComments.comments = true;
    Options gnuAs = asmComments;
    gnuAs.directive = Options::Directive::Byte;
    gnuAs.hex = Options::HexStyle::ZeroX;
    Options c;
    c.language = Options::Language::C;
    Options cComments = c;
    cComments.comments = true;
    cComments.isStatic = true;
    cComments.progmem = true;
    cComments.name = u"ein_recht_langer_name_fuer_das_feld_der_zeichen"_s;
    Options bdfTyped;
    bdfTyped.language = Options::Language::Bdf;
    bdfTyped.choice = Options::Choice::Characters;
    // "~ AzB" holds a blank and is out of order, so the chosen codes are listed rather than
    // counted.
    bdfTyped.chosen = u"~ AzB"_s;
    Options cTyped = cComments;
    cTyped.choice = Options::Choice::Characters;
    cTyped.chosen = u"~ AzB"_s;
    Options asmRange = asmComments;
    asmRange.choice = Options::Choice::Codes;
    // A hex start with a decimal end: 0x7D is 125, so the last three codes, 125 to 127.
    asmRange.chosen = u"0x7D-127"_s;
    QTest::newRow("BDF, characters typed out of order, template") << bdfTyped << SourceFile::templateSet();
    QTest::newRow("C, pictures, characters typed out of order, template") << cTyped << SourceFile::templateSet();
    QTest::newRow("assembler, pictures, the last three codes, template") << asmRange << SourceFile::templateSet();
    // Each of five option sets meets three sets: the template, the 1200 characters from code 0,
    // and a single default glyph at code 200.
    for (const auto &[name, options] : {std::pair{"assembler", Options()}, std::pair{"assembler, pictures", asmComments},
                                        std::pair{".byte, block comments", gnuAs}, std::pair{"C", c},
                                        std::pair{"C, pictures, long name", cComments}}) {
        QTest::addRow("%s, template", name) << options << SourceFile::templateSet();
        QTest::addRow("%s, 1200 characters from code 0", name) << options << fromZero;
        QTest::addRow("%s, one character", name) << options << CharacterSet{{Glyph()}, 200};
    }
}

void TestExport::linesMakeTheText()
{
    QFETCH(Options, options);
    QFETCH(CharacterSet, set);

    // ExportText gives the export line by line. This check ties each accessor to the plain text
    // split on line ends.
    const SetExport::ExportText text(set, options);
    QList<QByteArray> lines = text.text().split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());   // the text ends with a line end
    // lineCount counts the lines without the empty piece after the last line end.
    QCOMPARE(text.lineCount(), lines.size());
    qsizetype longest = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QCOMPARE(text.line(index), lines[index]);
        longest = std::max(longest, lines[index].size());
    }
    // longestLine is the byte length of the longest line, computed here from the split text.
    QCOMPARE(text.longestLine(), longest);
    // The line view and exportSet must produce the same bytes.
    QCOMPARE(text.text(), SetExport::exportSet(set, options));
}

void TestExport::bitPlacesAreWhereTheBytesHaveThem_data()
{
    QTest::addColumn<Options>("options");
    using L = Options::Layout;
    using B = Options::BitOrder;
    QTest::newRow("rows") << makeOptions(L::Rows, B::TopIsMsb, Options::Polarity::ActiveHigh);
    QTest::newRow("columns, row 1 in bit 6") << makeOptions(L::Columns, B::TopIsMsb, Options::Polarity::ActiveHigh);
    QTest::newRow("columns, row 1 in bit 0") << makeOptions(L::Columns, B::TopIsLsb, Options::Polarity::ActiveHigh);
}

void TestExport::bitPlacesAreWhereTheBytesHaveThem()
{
    QFETCH(Options, options);

    // byteLayout maps each lamp to a byte and a bit. Here one lamp at a time is lit, and its bit
    // must stand alone in the byte that the map names, with every other byte zero, since all rows
    // are active high.
    const ByteLayout layout = options.byteLayout();
    quint8 used = 0;
    for (int row = 1; row <= Glyph::kRows; ++row) {
        for (int column = 1; column <= Glyph::kColumns; ++column) {
            Glyph glyph;
            glyph.setLit(row, column, true);
            const QList<quint8> bytes = SetExport::encode(glyph, options);
            const auto place = layout.placeOf(row, column);
            QVERIFY(place);
            for (qsizetype byte = 0; byte < bytes.size(); ++byte)
                QCOMPARE(bytes[byte], byte == place->byte ? quint8(1u << place->bit) : quint8(0));
            // Collects every bit that some lamp uses. Together they must equal lightingBits: 0x1F
            // for rows (column 1 in bit 4 to column 5 in bit 0) and 0x7F for seven rows in
            // columns.
            used |= quint8(1u << place->bit);
        }
    }
    QCOMPARE(layout.lightingBits(), used);
}

void TestExport::optionsApplyByLanguageAndLayout_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<QStringList>("applying");

    using L = Options::Layout;
    const auto make = [](Options::Language language, L layout) {
        Options options;
        options.language = language;
        options.layout = layout;
        return options;
    };
    // name, layout and comments apply to every table form; only BDF takes none of them.
    const QStringList table{u"name"_s, u"layout"_s, u"comments"_s};
    QTest::newRow("assembler rows") << make(Options::Language::Assembler, L::Rows)
                                    << QStringList{u"directive"_s, u"hex"_s, u"polarity"_s, u"widths"_s} + table;
    // Rows fix the bit order; columns add it, because row 1 can sit in bit 6 or in bit 0.
    QTest::newRow("assembler columns: the bit order too")
        << make(Options::Language::Assembler, L::Columns)
        << QStringList{u"directive"_s, u"hex"_s, u"bitOrder"_s, u"polarity"_s, u"widths"_s} + table;
    QTest::newRow("C rows") << make(Options::Language::C, L::Rows)
                            << QStringList{u"polarity"_s, u"isStatic"_s, u"progmem"_s, u"widths"_s} + table;
    Options cWidths = make(Options::Language::C, L::Columns);
    cWidths.widths = true;
    // The empty width applies in C columns only once widths is switched on.
    QTest::newRow("C columns with widths: the width of empty characters too")
        << cWidths
        << QStringList{u"bitOrder"_s, u"polarity"_s, u"isStatic"_s, u"progmem"_s, u"widths"_s, u"emptyWidth"_s}
            + table;
    // Records fix the bit order and polarity and carry their widths inside, so widths does not
    // apply but emptyWidth does.
    QTest::newRow("assembler records: one bit order and polarity, widths of their own")
        << make(Options::Language::Assembler, L::Records)
        << QStringList{u"directive"_s, u"hex"_s, u"emptyWidth"_s} + table;
    QTest::newRow("C width table") << make(Options::Language::C, L::WidthTable)
                                   << QStringList{u"isStatic"_s, u"progmem"_s, u"emptyWidth"_s} + table;
    // The LCD's RAM has one bit order and one polarity and takes no widths.
    QTest::newRow("C for the LCD's RAM: one polarity")
        << make(Options::Language::C, L::Hd44780) << QStringList{u"isStatic"_s, u"progmem"_s} + table;
    // BDF has one form, so no option applies.
    QTest::newRow("BDF: one form") << make(Options::Language::Bdf, L::Columns) << QStringList();
}

void TestExport::optionsApplyByLanguageAndLayout()
{
    QFETCH(Options, options);
    QFETCH(QStringList, applying);

    const Options::Applies applies = options.applies();
    const std::pair<const char *, bool> fields[]{
        {"directive", applies.directive}, {"hex", applies.hex},           {"name", applies.name},
        {"layout", applies.layout},       {"bitOrder", applies.bitOrder}, {"polarity", applies.polarity},
        {"comments", applies.comments},   {"isStatic", applies.isStatic}, {"progmem", applies.progmem},
        {"widths", applies.widths},       {"emptyWidth", applies.emptyWidth}};
    // Each Applies field is checked both ways, set when listed and clear when not, and the field's
    // name is the failure message.
    for (const auto &[field, applied] : fields)
        QVERIFY2(applied == applying.contains(QLatin1StringView(field)), field);
}

void TestExport::headerOrSourceByTheFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("header");
    // .h, .inc and no suffix give a header, while .c in either case and .cpp give a source file.
    QTest::newRow("font.h") << u"/tmp/font.h"_s << true;
    QTest::newRow("font.c") << u"/tmp/font.c"_s << false;
    QTest::newRow("FONT.C") << u"FONT.C"_s << false;
    QTest::newRow("font.cpp") << u"font.cpp"_s << false;
    QTest::newRow("font.inc") << u"font.inc"_s << true;
    QTest::newRow("no suffix") << u"font"_s << true;
    // Only the file name's suffix counts: the dot in the folder "x.c" is ignored, so the path has
    // no suffix and is a header.
    QTest::newRow("a folder with a dot") << u"/tmp/x.c/font"_s << true;
}

void TestExport::headerOrSourceByTheFileName()
{
    QFETCH(QString, path);
    QFETCH(bool, header);
    QCOMPARE(ExportOptions::isHeaderPath(path), header);
}

void TestExport::everyCombinationReadsBack_data()
{
    QTest::addColumn<Options>("options");

    const QList<Options> languages = everyTableLanguage();

    // Ten languages times two layouts, two bit orders, two polarities and comments on or off make
    // 160 rows. The loop variable is a copy, and each setting is written into it before its row is
    // added.
    for (Options options : languages) {
        for (const auto layout : {Options::Layout::Rows, Options::Layout::Columns}) {
            for (const auto order : {Options::BitOrder::TopIsMsb, Options::BitOrder::TopIsLsb}) {
                for (const auto polarity : {Options::Polarity::ActiveLow, Options::Polarity::ActiveHigh}) {
                    for (const bool comments : {false, true}) {
                        options.layout = layout;
                        options.bitOrder = order;
                        options.polarity = polarity;
                        options.comments = comments;
                        QTest::newRow(qPrintable(describe(options))) << options;
                    }
                }
            }
        }
    }
}

void TestExport::everyCombinationReadsBack()
{
    QFETCH(Options, options);

    const CharacterSet set = SourceFile::templateSet();
    const QByteArray text = SetExport::exportSet(set, options);
    // Parsed by the readers in this file, written without the program's own readers.
    const QList<QList<int>> characters = parseExport(text, options);
    // One number list per glyph, in the set's order.
    QCOMPARE(characters.size(), set.glyphs.size());
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const std::optional<Glyph> glyph = decode(characters[i], options);
        // decode refuses a wrong byte count or unused bits at the wrong level, and the message
        // names the glyph's code.
        QVERIFY2(glyph, qPrintable(u"code %1 is not in the layout"_s.arg(set.code(i))));
        QCOMPARE(artOf(*glyph), artOf(set.glyphs[i]));
    }
    // Where the export is in the program's own form, the program reads it.
    const bool ownForm = options.language == Options::Language::Assembler && options.directive != Options::Directive::Byte
        && options.layout == Options::Layout::Rows && options.polarity == Options::Polarity::ActiveLow;
    if (ownForm) {
        const auto read = AssemblerSource::read(text);
        QVERIFY2(read.source, qPrintable(read.error));
        QCOMPARE(read.source->characters().glyphs, set.glyphs);
    }
}

namespace {

// The template set, and the same with lamps in the eighth row of the
// characters that reach below the line: a layout that holds the eighth row
// must give it back, the others leave it out.
CharacterSet withDescenders(CharacterSet set)
{
    // The eighth row's code, given to the Glyph constructor beside the seven copied row codes.
    constexpr quint8 kMiddleThreeLit = 0xF1;
    // Five letters get the new eighth row, and their seven rows are copied unchanged.
    for (const char letter : {'g', 'j', 'p', 'q', 'y'}) {
        Glyph &glyph = set.glyphs[letter - set.firstCode];
        Glyph::RowCodes rows{};
        // rowCode is 1-based and the array is 0-based, so row r goes into element r - 1.
        for (int row = 1; row <= Glyph::kRows; ++row)
            rows[std::size_t(row - 1)] = glyph.rowCode(row);
        glyph = Glyph(rows, kMiddleThreeLit);
    }
    return set;
}

// The lit lamps of the eighth row. The code's bits are inverted so that a clear bit counts as lit,
// then masked with kLampBits to drop the bits that hold no lamp.
quint8 eighthRowLamps(const Glyph &glyph) { return quint8(~glyph.eighthRowCode() & Glyph::kLampBits); }

} // namespace

void TestExport::everyExportReadsBackByTheGuess_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<CharacterSet>("set");

    const QList<Options> languages = everyTableLanguage();
    Options bdf;
    bdf.language = Options::Language::Bdf;

    // Two sets, the template and the template with eighth rows. Each gets one BDF row and then
    // every table language in rows, columns and HD44780.
    const QList<std::pair<const char *, CharacterSet>> sets{
        {"template", SourceFile::templateSet()}, {"eighth row", withDescenders(SourceFile::templateSet())}};
    for (const auto &[setName, set] : sets) {
        QTest::addRow("%s: BDF", setName) << bdf << set;
        for (Options options : languages) {
            for (const auto layout : {Options::Layout::Rows, Options::Layout::Columns, Options::Layout::Hd44780}) {
                options.layout = layout;
                if (layout == Options::Layout::Hd44780 && options.language != Options::Language::C)
                    continue;  // the LCD's RAM is a C array only
                for (const auto order : {Options::BitOrder::TopIsMsb, Options::BitOrder::TopIsLsb}) {
                    options.bitOrder = order;
                    // A variant that an option cannot change is skipped, so each distinct export
                    // is one row. TopIsLsb is kept only where the bit order applies, ActiveHigh
                    // only where the polarity does, and comments only where they apply.
                    if (order == Options::BitOrder::TopIsLsb && !options.applies().bitOrder)
                        continue;
                    for (const auto polarity : {Options::Polarity::ActiveLow, Options::Polarity::ActiveHigh}) {
                        options.polarity = polarity;
                        if (polarity == Options::Polarity::ActiveHigh && !options.applies().polarity)
                            continue;
                        for (const bool comments : {false, true}) {
                            options.comments = comments;
                            if (comments && !options.applies().comments)
                                continue;
                            // describe prints HD44780 as "columns", so the row name gets its own
                            // HD44780 tag to stay apart from the columns row.
                            QTest::addRow("%s: %s%s", setName, qPrintable(describe(options)),
                                          layout == Options::Layout::Hd44780 ? ", HD44780" : "")
                                << options << set;
                        }
                    }
                }
            }
        }
    }
}

// An export read with nothing but the guess gives the same set: what the
// program writes, it reads back.
void TestExport::everyExportReadsBackByTheGuess()
{
    QFETCH(Options, options);
    QFETCH(CharacterSet, set);

    const QByteArray text = SetExport::exportSet(set, options);
    // SourceReading::read gets only the text and a name, so it has to recognise the form by
    // itself.
    const SourceReading::Result read = SourceReading::read(text, u"export"_s);
    QVERIFY2(read.source, qPrintable(read.error));
    const CharacterSet back = read.source->characters();
    QCOMPARE(back.firstCode, set.firstCode);
    // A BDF font is read for the printable ASCII codes: DEL stays out.
    const qsizetype count = options.language == Options::Language::Bdf ? set.glyphs.size() - 1 : set.glyphs.size();
    QCOMPARE(back.glyphs.size(), count);
    // The eighth row is compared only for BDF and HD44780. The other layouts are checked on their
    // seven rows.
    const bool keepsEighthRow =
        options.language == Options::Language::Bdf || options.layout == Options::Layout::Hd44780;
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray where = u"code %1"_s.arg(set.code(i)).toLatin1();
        QVERIFY2(artOf(back.glyphs[i]) == artOf(set.glyphs[i]), where.constData());
        if (keepsEighthRow)
            QVERIFY2(eighthRowLamps(back.glyphs[i]) == eighthRowLamps(set.glyphs[i]), where.constData());
    }
}

void TestExport::cNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");  // empty: the name is taken; %1: the name
    QTest::addColumn<bool>("gccRejects");  // what GCC says to the export with it

    const QString noName = u"„%1“ ist kein Name für ein C-Array."_s;
    const QString taken = u"„%1“ hat in C schon eine Bedeutung und ist kein Name für ein C-Array."_s;
    const QString stdint = u"„%1“ ist schon ein Name aus <stdint.h> und kein Name für ein C-Array."_s;
    const QString reserved = u"„%1“ ist dem Compiler vorbehalten und kein Name für ein C-Array."_s;
    // Names that pass, among them words that only begin like a keyword or a type, such as
    // interval, constant and uint8.
    for (const char *good : {"font5x7", "_glyphs", "Font_1", "interval", "constant", "uint8", "x"})
        QTest::addRow("%s", good) << QString::fromLatin1(good) << QString() << false;
    // Refused as already meaning something in C, and each of them makes GCC fail on the export.
    for (const char *keyword : {"int", "const", "static", "typeof", "linux", "main"})
        QTest::addRow("%s", keyword) << QString::fromLatin1(keyword) << taken << true;
    // A keyword since C23; GCC 12 in its default mode does not know it yet.
    QTest::newRow("bool") << u"bool"_s << taken << false;
    // Names from <stdint.h>, types and limits alike, are refused with their own message, and GCC
    // rejects the export with any of them.
    for (const char *type : {"uint8_t", "int_least16_t", "uintptr_t", "INT8_MAX", "SIZE_MAX"})
        QTest::addRow("%s", type) << QString::fromLatin1(type) << stdint << true;
    // A macro that takes arguments: without them it is left alone, but still
    // no name to give the array.
    QTest::newRow("UINT64_C") << u"UINT64_C"_s << stdint << false;
    // Two leading underscores, or one followed by a capital, are refused as reserved, though GCC
    // compiles them.
    QTest::newRow("two underscores") << u"__font"_s << reserved << false;
    QTest::newRow("underscore and capital") << u"_Font"_s << reserved << false;
    // C would even take it, but the name is no longer the one asked for.
    QTest::newRow("a trailing newline") << u"font5x7\n"_s << noName << false;
    // A digit first, an empty name and a dash are no identifier at all, and GCC fails on each of
    // them.
    QTest::newRow("a digit first") << u"9x"_s << noName << true;
    QTest::newRow("empty") << QString() << noName << true;
    QTest::newRow("a dash") << u"font-5"_s << noName << true;
    // Refused as no identifier although GCC compiles it.
    QTest::newRow("an umlaut") << u"größe"_s << noName << false;
}

// One rule for the C array's name: a whole identifier that means nothing
// else to C. What passes, GCC compiles; the words it refuses, GCC rejects.
void TestExport::cNames()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QFETCH(bool, gccRejects);

    // The expected message fills %1 with the name; an empty problem means no message is expected.
    const std::optional<QString> found = SetExport::cNameProblem(name);
    QCOMPARE(found.value_or(QString()), problem.isEmpty() ? QString() : problem.arg(name));
    // isCIdentifier is false only for the "kein Name" message, so keywords, stdint names and
    // reserved names still count as identifiers.
    QCOMPARE(SetExport::isCIdentifier(name), !problem.startsWith(u"„%1“ ist kein Name"_s));
#ifdef RASTERLING_CC
    // Refused names that GCC would still take are not compiled. Every other row is, so a passing
    // name must compile and a rejected one must fail.
    if (!problem.isEmpty() && !gccRejects)
        return;
    Options options;
    options.language = Options::Language::C;
    options.name = name;
    QTemporaryDir folder;
    QProcess gcc;
    // RASTERLING_CC is a string literal joined into the u"" literal. The export goes in on
    // standard input ("-x c" and "-") and is compiled only to an object file, with every warning
    // an error.
    gcc.start(u"" RASTERLING_CC ""_s, {u"-Wall"_s, u"-Wextra"_s, u"-Werror"_s, u"-x"_s, u"c"_s, u"-c"_s, u"-"_s,
                                       u"-o"_s, folder.filePath(u"font.o"_s)});
    QVERIFY(gcc.waitForStarted());
    gcc.write(SetExport::exportSet(fixtureSet(), options));
    // Closing the write channel ends gcc's input, and gcc cannot finish without it.
    gcc.closeWriteChannel();
    QVERIFY(gcc.waitForFinished(30000));
    // The compiler's messages become the failure text when the outcome differs from gccRejects.
    QVERIFY2((gcc.exitCode() != 0) == gccRejects, gcc.readAllStandardError().constData());
#else
    Q_UNUSED(gccRejects);
#endif
}

void TestExport::assemblerNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isRegister");

    // Register names in any letter case, including af' with its apostrophe.
    for (const char *reg : {"a", "b", "c", "d", "e", "h", "l", "i", "r", "af", "bc", "de", "hl", "ix", "iy", "sp", "ixh",
                            "ixl", "iyh", "iyl", "af'", "x", "y", "A", "Af", "HL", "IXh", "X"})
        QTest::addRow("%s", reg) << QString::fromLatin1(reg) << true;
    // Names that contain or resemble register names but are none of them: f alone, ab, hlx, af
    // with an underscore, spx.
    for (const char *label : {"font5x7", "ab", "hlx", "f", "xy", "ax", "af_", "spx"})
        QTest::addRow("%s", label) << QString::fromLatin1(label) << false;
}

// A register of the Z80 or the 6502 is no label for the assembler table.
void TestExport::assemblerNames()
{
    QFETCH(QString, name);
    QFETCH(bool, isRegister);
    // The expected message for a register. A label gets no message at all, so value_or gives an
    // empty string to compare with.
    const QString problem =
        u"„%1“ ist ein Register des Z80 oder des 6502 und kein Name für eine Assembler-Tabelle."_s.arg(name);
    QCOMPARE(SetExport::assemblerNameProblem(name).value_or(QString()), isRegister ? problem : QString());
}

void TestExport::eighthRowGoesOutWhereThereIsRoom_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<int>("lost");

    using L = Options::Layout;
    using B = Options::BitOrder;
    using P = Options::Polarity;
    const auto withEighthRow = [](Options options) {
        options.eighthRow = true;
        return options;
    };
    // The fixture's descenders: the comma, g, j, p, q and y.
    constexpr int kDescenders = 6;
    // Rows with the eighth row asked for write an eighth byte, so nothing is lost.
    QTest::newRow("rows: an eighth byte") << withEighthRow(makeOptions(L::Rows, B::TopIsMsb, P::ActiveLow)) << 0;
    // Row 1 in bit 0 puts rows 1 to 7 in bits 0 to 6, which leaves bit 7 for the eighth row.
    QTest::newRow("columns, row 1 in bit 0: bit 7")
        << withEighthRow(makeOptions(L::Columns, B::TopIsLsb, P::ActiveHigh)) << 0;
    // Row 1 in bit 6 already uses bits 6 down to 0, so every descender loses its eighth row.
    QTest::newRow("columns, row 1 in bit 6: no room")
        << withEighthRow(makeOptions(L::Columns, B::TopIsMsb, P::ActiveHigh)) << kDescenders;
    // Without eighthRow set, rows stay at seven bytes and all six descenders lose their eighth
    // row.
    QTest::newRow("rows, seven asked for") << makeOptions(L::Rows, B::TopIsMsb, P::ActiveLow) << kDescenders;
    // The LCD's RAM always has eight rows, so nothing is lost without eighthRow being set.
    QTest::newRow("the LCD's RAM") << makeOptions(L::Hd44780, B::TopIsMsb, P::ActiveHigh) << 0;
    Options someOfThem = withEighthRow(makeOptions(L::Columns, B::TopIsMsb, P::ActiveHigh));
    someOfThem.choice = Options::Choice::Characters;
    someOfThem.chosen = u"gAy"_s;
    // Only the chosen g and y count; A has no descender, so two are lost.
    QTest::newRow("columns, row 1 in bit 6, two of three chosen") << someOfThem << 2;
    Options bdf;
    bdf.language = Options::Language::Bdf;
    QTest::newRow("BDF") << bdf << 0;
}

// A font whose characters reach into an eighth row once lost it in every
// export: it goes out where the layout has room, and what is lost is counted.
void TestExport::eighthRowGoesOutWhereThereIsRoom()
{
    QFETCH(Options, options);
    QFETCH(int, lost);

    // The fixture named columns_header.c, whose comma and five low letters reach the eighth row.
    const CharacterSet set = fixtureCharacters(fixtureNamed("columns_header.c"));
    QCOMPARE(SetExport::eighthRowsLost(set, options), lost);
    if (options.language == Options::Language::Bdf)
        return;
    const ByteLayout layout = options.byteLayout();
    // The layout has an eighth row exactly when no descender loses it.
    QCOMPARE(layout.hasEighthRow(), lost == 0);
    const Glyph g = set.glyphs['g' - set.firstCode];
    QVERIFY(g.usesEighthRow());
    // The bytes of g must be exactly as many as the layout uses per character. Decoding them gives
    // g's lamps back in rows 1 to 7, and in row 8 only where the layout has room.
    const QList<quint8> bytes = SetExport::encode(g, options);
    QCOMPARE(bytes.size(), layout.bytesPerCharacter());
    const Glyph back = layout.decode(bytes.data());
    for (int column = 1; column <= Glyph::kColumns; ++column) {
        for (int row = 1; row <= Glyph::kEighthRow; ++row)
            QCOMPARE(back.lit(row, column), g.lit(row, column) && (row < Glyph::kEighthRow || lost == 0));
    }
    const QByteArray description = SetExport::layoutDescription(options);
    // The description mentions 8 when the eighth row goes out and 7 when it does not.
    QVERIFY2(description.contains(lost == 0 ? "8" : "7"), description.constData());
}

void TestExport::optionsFollowTheLayoutAFontWasReadIn_data()
{
    QTest::addColumn<ByteLayout>("read");
    QTest::addColumn<bool>("c");
    QTest::addColumn<Options::KeptWidths>("widths");
    QTest::addColumn<Options>("expected");

    using O = ByteLayout::Orientation;
    using L = Options::Layout;
    using B = Options::BitOrder;
    using P = Options::Polarity;
    // The expected options come from exportOptionsOf, with the language chosen by the c flag.
    const auto expect = [](bool c, L layout, B order, P polarity, bool eighthRow) {
        return exportOptionsOf(c ? Options::Language::C : Options::Language::Assembler, layout, order, polarity,
                               eighthRow);
    };
    const Options::KeptWidths none = Options::KeptWidths::None;
    // Row 1 in bit 0 leaves bit 7 free, so the expected options keep the eighth row although the
    // table that was read had seven rows.
    QTest::newRow("C columns, row 1 in bit 0, active high")
        << fixtureLayout(O::Columns, 0, 7, true) << true << none
        << expect(true, L::Columns, B::TopIsLsb, P::ActiveHigh, true);
    // Row 1 in bit 6 leaves no free bit below it, so the eighth row is off.
    QTest::newRow("C columns, row 1 in bit 6, active low")
        << fixtureLayout(O::Columns, 6, 7, false) << true << none
        << expect(true, L::Columns, B::TopIsMsb, P::ActiveLow, false);
    // Row 1 in bit 7 maps to the top as MSB, and the eighth row is kept.
    QTest::newRow("C columns, row 1 in bit 7")
        << fixtureLayout(O::Columns, 7, 7, true) << true << none
        << expect(true, L::Columns, B::TopIsMsb, P::ActiveHigh, true);
    QTest::newRow("assembler rows, seven, active low")
        << fixtureLayout(O::Rows, 4, 7, false) << false << none
        << expect(false, L::Rows, B::TopIsMsb, P::ActiveLow, false);
    // Eight rows read in rows form keep the eighth row.
    QTest::newRow("C rows, eight") << fixtureLayout(O::Rows, 4, 8, true) << true << none
                                   << expect(true, L::Rows, B::TopIsMsb, P::ActiveHigh, true);
    // A proportional font keeps its widths where its file kept them.
    const auto withWidths = [](Options options) {
        options.widths = true;
        return options;
    };
    // Widths kept before each character's columns map to the Records layout, with widths left off
    // because records carry their own.
    QTest::newRow("C records: width before the columns")
        << fixtureLayout(O::Columns, 0, 8, true) << true << Options::KeptWidths::BeforeColumns
        << expect(true, L::Records, B::TopIsLsb, P::ActiveHigh, true);
    // Widths kept in a table at the head of the file map to the WidthTable layout.
    QTest::newRow("assembler width table")
        << fixtureLayout(O::Columns, 0, 7, true) << false << Options::KeptWidths::InHeaderTable
        << expect(false, L::WidthTable, B::TopIsLsb, P::ActiveHigh, true);
    // Widths kept beside rows map to the Rows layout with the widths option on.
    QTest::newRow("C rows, widths beside them")
        << fixtureLayout(O::Rows, 4, 7, true) << true << Options::KeptWidths::Beside
        << withWidths(expect(true, L::Rows, B::TopIsMsb, P::ActiveHigh, false));
}

// The export starts from the layout a table was read in, not from DEFB rows
// active low whatever the font was.
void TestExport::optionsFollowTheLayoutAFontWasReadIn()
{
    QFETCH(ByteLayout, read);
    QFETCH(bool, c);
    QFETCH(Options::KeptWidths, widths);
    QFETCH(Options, expected);

    // Name and comments, set before, must come through following unchanged, so the expected
    // options take them over.
    Options before;
    before.name = u"zeichen"_s;
    before.comments = true;
    expected.name = before.name;
    expected.comments = before.comments;
    // following works from the layout that was read, whether the source was C, and where its
    // widths were kept.
    const Options followed = before.following(read, c, widths);
    QCOMPARE(followed.language, expected.language);
    QCOMPARE(followed.layout, expected.layout);
    QCOMPARE(followed.bitOrder, expected.bitOrder);
    QCOMPARE(followed.polarity, expected.polarity);
    QCOMPARE(followed.eighthRow, expected.eighthRow);
    QCOMPARE(followed.widths, expected.widths);
    QCOMPARE(followed.name, expected.name);
    QCOMPARE(followed.comments, expected.comments);
}

void TestExport::textColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QByteArray>("columns");
    QTest::newRow("each in its width, one dark column after each") << u"HI"_s << 1 << QByteArray("7f 08 08 7f 00 7f 00");
    QTest::newRow("no gap: the characters touch") << u"HI"_s << 0 << QByteArray("7f 08 08 7f 7f");
    // J is a0 40 3f. The 0x80 in its first column is row 8, because row 1 sits in bit 0.
    QTest::newRow("three dark columns; the eighth row in bit 7")
        << u"IJ"_s << 3 << QByteArray("7f 00 00 00 a0 40 3f 00 00 00");
    // \x49 is I. K is an empty character and adds only its two dark columns: I, gap, K's gap, I,
    // gap.
    QTest::newRow("an empty character is only its gap; \\xNN writes a code")
        << u"\\x49K\\x49"_s << 2 << QByteArray("7f 00 00 00 00 7f 00 00");
    // \x followed by I, which is no hex digit, leaves the backslash as a character of its own. The
    // set lacks code 92, so the text is refused.
    QTest::newRow("a backslash without two hex digits is a backslash")
        << u"\\xIH"_s << 1 << QByteArray();
}

// Columns as the display libraries set a text: row 1 in bit 0, lit = 1.
void TestExport::textColumns()
{
    QFETCH(QString, text);
    QFETCH(int, gap);
    QFETCH(QByteArray, columns);

    // columns gives either the bytes or a message, never both.
    const auto made = TextColumns::columns(narrowLetters(), text, gap);
    if (columns.isEmpty()) {
        QVERIFY(std::holds_alternative<QString>(made));
        QCOMPARE(std::get<QString>(made), u"„\\“ (Code 92) fehlt im Zeichensatz."_s);
        return;
    }
    QVERIFY2(std::holds_alternative<QList<quint8>>(made), problemOf(made).constData());
    QByteArray hex;
    // Each byte is written as two lowercase hex digits with a blank after it, and the trailing
    // blank is trimmed before comparing.
    for (const quint8 byte : std::get<QList<quint8>>(made))
        hex += QByteArray::number(byte, 16).rightJustified(2, '0') + ' ';
    QCOMPARE(hex.trimmed(), columns);
}

void TestExport::textColumnsRefuse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString usual = TextColumns::kUsualName;
    QTest::newRow("a letter the set lacks") << u"HAL"_s << 1 << usual << u"„A“ (Code 65) fehlt im Zeichensatz."_s;
    // \x80 is code 128, which the set lacks; the message shows it as it was typed.
    QTest::newRow("a code the set lacks")
        << u"H\\x80"_s << 1 << usual << u"„\\x80“ (Code 128) fehlt im Zeichensatz."_s;
    // € has no Latin-1 code, so no character stands for it.
    QTest::newRow("a character above Latin-1")
        << u"H€"_s << 1 << usual
        << u"„€“ hat keinen Code: ein Zeichen steht für seinen Latin-1-Code, \\xNN für jeden Code."_s;
    QTest::newRow("no text") << QString() << 1 << usual << u"Kein Text angegeben."_s;
    // K is zero columns wide and the gap is 0, so the text gives no column at all.
    QTest::newRow("no column at all")
        << u"KK"_s << 0 << usual << u"Der Text ergibt keine Spalte: seine Zeichen sind 0 Spalten breit, der Abstand ist 0."_s;
    QTest::newRow("a name C gives a meaning")
        << u"H"_s << 1 << u"int"_s << u"„int“ hat in C schon eine Bedeutung und ist kein Name für ein C-Array."_s;
}

// What is missing is said, naming the character, never left out.
void TestExport::textColumnsRefuse()
{
    QFETCH(QString, text);
    QFETCH(int, gap);
    QFETCH(QString, name);
    QFETCH(QString, message);

    Options options;
    options.language = Options::Language::C;
    options.name = name;
    // exportText checks both the text and the name and returns the message in place of a text.
    const auto made = TextColumns::exportText(narrowLetters(), text, gap, options);
    QVERIFY(std::holds_alternative<QString>(made));
    QCOMPARE(std::get<QString>(made), message);
}

void TestExport::textColumnsFormats_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<QString>("golden");
    Options c;
    c.language = Options::Language::C;
    c.name = TextColumns::kUsualName;
    QTest::newRow("C header") << c << u"text_columns.h"_s;
    Options defb;
    defb.name = u"gruss"_s;
    QTest::newRow("DEFB 0FFH") << defb << u"text_columns_defb.asm"_s;
    Options byte;
    byte.directive = Options::Directive::Byte;
    byte.hex = Options::HexStyle::Dollar;
    byte.name = TextColumns::kUsualName;
    QTest::newRow(".byte $FF") << byte << u"text_columns_byte.s"_s;
}

void TestExport::textColumnsFormats()
{
    QFETCH(Options, options);
    QFETCH(QString, golden);
    // H, I, J by its code and the empty K, with one dark column after each, written in each row's
    // form.
    const auto made = TextColumns::exportText(narrowLetters(), u"HI\\x4AK"_s, 1, options);
    QVERIFY2(std::holds_alternative<QByteArray>(made), problemOf(made).constData());
    COMPARE_GOLDEN(std::get<QByteArray>(made), golden);
}

void TestExport::proportionalFormats_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<Options>("options");
    QTest::addColumn<QString>("golden");

    using namespace ProportionalSets;
    Options records;
    records.layout = Options::Layout::Records;
    records.comments = true;
    QTest::newRow("records, DEFB, pictures as wide as the characters")
        << narrowSet() << records << u"export_records.asm"_s;
    Options cRecords;
    cRecords.language = Options::Language::C;
    cRecords.layout = Options::Layout::Records;
    QTest::newRow("records, C header: the size as a constant") << narrowSet() << cRecords << u"export_records.h"_s;
    Options gnuAsFixed = records;
    gnuAsFixed.directive = Options::Directive::Byte;
    gnuAsFixed.hex = Options::HexStyle::ZeroX;
    // The fixed set's one empty character is written 2 columns wide.
    gnuAsFixed.emptyWidth = 2;
    QTest::newRow("records, .byte 0x: a fixed set as wide as its lit columns, the empty one 2")
        << fixedSet() << gnuAsFixed << u"export_records_fixed.s"_s;

    Options table;
    table.layout = Options::Layout::WidthTable;
    table.directive = Options::Directive::Db;
    table.hex = Options::HexStyle::Dollar;
    QTest::newRow("width table, DB $FF: rows in bits 1..7") << narrowSet() << table << u"export_widthtable.asm"_s;
    Options cTable;
    cTable.language = Options::Language::C;
    cTable.layout = Options::Layout::WidthTable;
    cTable.comments = true;
    cTable.isStatic = true;
    QTest::newRow("width table, C header, static, pictures") << narrowSet() << cTable << u"export_widthtable.h"_s;
    Options cEighth = cTable;
    cEighth.comments = false;
    cEighth.isStatic = false;
    cEighth.header = false;
    // With the eighth row asked for, the width table holds eight rows in bits 0..7, as the row
    // name says.
    cEighth.eighthRow = true;
    QTest::newRow("width table with an eighth row: height 8, rows in bits 0..7")
        << eighthRowSet() << cEighth << u"export_widthtable_eighth.c"_s;

    Options cWidths;
    cWidths.language = Options::Language::C;
    cWidths.layout = Options::Layout::Columns;
    cWidths.polarity = Options::Polarity::ActiveHigh;
    // Columns active high with a width table beside them; a fixed set's widths come from its lit
    // columns.
    cWidths.widths = true;
    cWidths.progmem = true;
    QTest::newRow("C columns with a width table beside: a fixed set's widths from its lit columns")
        << fixedSet() << cWidths << u"export_widths.h"_s;
    Options asmWidths;
    asmWidths.widths = true;
    QTest::newRow("assembler rows with a width table beside: a proportional set's own widths")
        << narrowSet() << asmWidths << u"export_widths.asm"_s;
}

void TestExport::proportionalFormats()
{
    QFETCH(CharacterSet, set);
    QFETCH(Options, options);
    QFETCH(QString, golden);

    COMPARE_GOLDEN(SetExport::exportSet(set, options), golden);
}

namespace {

// The bytes of each table in an export (each label, each C array), read as
// an assembler or a compiler would: comments, labels and preprocessor lines
// out.
QList<QByteArray> tablesOf(const QByteArray &text, const Options &options)
{
    const bool c = options.language == Options::Language::C;
    QString code = QString::fromUtf8(text);
    code.remove(QRegularExpression(u"/\\*.*?\\*/"_s, QRegularExpression::DotMatchesEverythingOption));
    QList<QByteArray> tables;
    for (QByteArray line : code.toLatin1().split('\n')) {
        // A ';' starts a comment only in assembler; in C it ends a statement.
        if (const qsizetype comment = line.indexOf(';'); comment >= 0 && !c)
            line.truncate(comment);
        line = line.trimmed();
        // A label or an array's opening line starts a new table. Data lines before any table are
        // ignored.
        if (line.endsWith(':') || line.endsWith("= {")) {
            tables.append(QByteArray());
            continue;
        }
        // Preprocessor lines, the closing "};" and blank lines carry no data.
        if (line.isEmpty() || line.startsWith('#') || line == "};" || tables.isEmpty())
            continue;
        // Assembler lines drop their directive, the text up to the first blank.
        if (!c)
            line = line.sliced(line.indexOf(' ') + 1);
        // A brace for each character of a two-dimensional array.
        line.replace('{', "").replace('}', "");
        // Empty items, such as the one after a trailing comma, are skipped, and each value is kept
        // as one byte.
        for (const QByteArray &item : line.split(',')) {
            if (!item.trimmed().isEmpty())
                tables.last().append(char(parseHex(item)));
        }
    }
    return tables;
}

} // namespace

void TestExport::proportionalFormsReadBack_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<Options>("options");
    QTest::addColumn<QList<int>>("widths");

    using namespace ProportionalSets;
    // Each set comes with the empty width to use and the widths expected back. The fixed set's
    // empty third character takes that width, 3 or 0, while the narrow sets keep their own 0.
    const QList<std::tuple<const char *, CharacterSet, int, QList<int>>> sets{
        {"narrow", narrowSet(), 3, {2, 1, 0, 5, 3}},
        {"eighth row", eighthRowSet(), 3, {2, 1, 0, 5, 3}},
        {"fixed, empty 3 wide", fixedSet(), 3, {5, 3, 3, 2}},
        {"fixed, empty 0 wide", fixedSet(), 0, {5, 3, 0, 2}}};
    for (const auto &[setName, set, emptyWidth, widths] : sets) {
        for (Options options : everyTableLanguage()) {
            options.emptyWidth = emptyWidth;
            for (const auto layout : {Options::Layout::Records, Options::Layout::WidthTable, Options::Layout::Rows,
                                      Options::Layout::Columns}) {
                options.layout = layout;
                // Records and width tables carry the widths themselves; rows and columns get a
                // width table beside them.
                options.widths = !options.isProportional();
                // Rows and columns with an eighth row are read back elsewhere.
                options.eighthRow = set.eighthRowCount() > 0 && options.isProportional();
                for (const bool comments : {false, true}) {
                    options.comments = comments;
                    // The row name ends with the form the widths take.
                    QTest::addRow("%s: %s, %s", setName, qPrintable(describe(options)),
                                  layout == Options::Layout::Records      ? "records"
                                      : layout == Options::Layout::WidthTable ? "width table"
                                                                              : "widths beside")
                        << set << options << widths;
                }
            }
        }
    }
}

// The bytes of every proportional form, read as documented, give back each
// character's lamps and width.
void TestExport::proportionalFormsReadBack()
{
    QFETCH(CharacterSet, set);
    QFETCH(Options, options);
    QFETCH(QList<int>, widths);

    const QList<QByteArray> tables = tablesOf(SetExport::exportSet(set, options), options);
    // The expected lamps come from the set and the expected widths. Rows and columns replace
    // theirs below.
    QList<QByteArray> expectedLamps = ProportionalSets::lampsOf(set, widths, options.isProportional());
    ProportionalSets::ReadFont font;
    if (options.layout == Options::Layout::Records) {
        // Records and width tables each give exactly one table.
        QCOMPARE(tables.size(), 1);
        font = ProportionalSets::readRecords(tables[0]);
    } else if (options.layout == Options::Layout::WidthTable) {
        QCOMPARE(tables.size(), 1);
        font = ProportionalSets::readWidthTable(tables[0]);
    } else {
        // Rows and columns give two tables: the glyph bytes, then one width per character.
        QCOMPARE(tables.size(), 2);
        font.firstCode = set.firstCode;
        // 7 bytes per character for rows and 5 for columns, with no eighth byte because eighthRow
        // is off for these layouts.
        const int bytes = options.layout == Options::Layout::Rows ? 7 : 5;
        QCOMPARE(tables[0].size(), set.glyphs.size() * bytes);
        for (qsizetype i = 0; i < set.glyphs.size(); ++i) {
            QList<int> numbers;
            for (const char byte : tables[0].mid(i * bytes, bytes))
                numbers.append(quint8(byte));
            const std::optional<Glyph> glyph = decode(numbers, options);
            QVERIFY(glyph);
            // The eighth row goes out with rows and columns as it always did.
            expectedLamps[i] = ProportionalSets::lampsOf(set.glyphs[i].withRowCode(Glyph::kEighthRow, Glyph::kDarkRow), 5);
            font.lamps.append(ProportionalSets::lampsOf(*glyph, 5));
        }
        // The second table holds one width byte per character, in order.
        for (const char width : tables[1])
            font.widths.append(width);
    }
    // The readers report a malformed table as a fault instead of giving partial results.
    QVERIFY2(font.fault.isEmpty(), qPrintable(font.fault));
    QCOMPARE(font.firstCode, set.firstCode);
    QCOMPARE(font.widths, widths);
    QCOMPARE(font.lamps, expectedLamps);
}

void TestExport::proportionalFormsNeedCodesOfOneByte_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<Options>("options");
    QTest::addColumn<QString>("problem");

    const QString gaps =
        u"Diese Anordnung nennt nur den ersten und den letzten Code: die Zeichen müssen fortlaufende Codes haben."_s;
    const QString bytes =
        u"Diese Anordnung schreibt Codes und Anzahl in je ein Byte: höchstens 255 Zeichen mit Codes bis 255."_s;
    const auto with = [](Options::Layout layout, Options::Choice choice, const QString &chosen) {
        Options options;
        options.layout = layout;
        options.choice = choice;
        options.chosen = chosen;
        return options;
    };
    using L = Options::Layout;
    using C = Options::Choice;
    // 255 blank glyphs from code 1 end at 255. From code 2 they end at 256. From code 0, 256 of
    // them end at 255, but their count no longer fits a byte.
    CharacterSet upTo255;
    upTo255.firstCode = 1;
    upTo255.glyphs.resize(255);
    CharacterSet to256 = upTo255;
    to256.firstCode = 2;
    CharacterSet all256 = upTo255;
    all256.firstCode = 0;
    all256.glyphs.resize(256);
    const CharacterSet ascii = SourceFile::templateSet();
    QTest::newRow("records, all") << ascii << with(L::Records, C::All, QString()) << QString();
    QTest::newRow("records, a range") << ascii << with(L::Records, C::Codes, u"65-70"_s) << QString();
    QTest::newRow("records, characters in order") << ascii << with(L::Records, C::Characters, u"ABC"_s) << QString();
    // Out of order or with a gap, the codes are no longer one run from a first to a last code,
    // which records and width tables need.
    QTest::newRow("records, characters out of order") << ascii << with(L::Records, C::Characters, u"CAB"_s) << gaps;
    QTest::newRow("width table, characters with a gap") << ascii << with(L::WidthTable, C::Characters, u"AC"_s) << gaps;
    Options rowsWithWidths = with(L::Rows, C::Characters, u"CAB"_s);
    rowsWithWidths.widths = true;
    // Rows with widths beside them accept characters out of order.
    QTest::newRow("rows with widths, characters out of order") << ascii << rowsWithWidths << QString();
    QTest::newRow("records, codes 1 to 255") << upTo255 << with(L::Records, C::All, QString()) << QString();
    QTest::newRow("records, codes 2 to 256") << to256 << with(L::Records, C::All, QString()) << bytes;
    // Choosing 2 to 255 from the set that reaches 256 leaves only one-byte codes, so it is
    // accepted.
    QTest::newRow("width table, those of codes 2 to 256 that fit a byte")
        << to256 << with(L::WidthTable, C::Codes, u"2-255"_s) << QString();
    QTest::newRow("width table, codes 2 to 256") << to256 << with(L::WidthTable, C::All, QString()) << bytes;
    QTest::newRow("width table, 256 characters: the count is no byte")
        << all256 << with(L::WidthTable, C::All, QString()) << bytes;
    // Rows take codes of any size.
    QTest::newRow("rows: codes of any size") << all256 << with(L::Rows, C::All, QString()) << QString();
}

void TestExport::proportionalFormsNeedCodesOfOneByte()
{
    QFETCH(CharacterSet, set);
    QFETCH(Options, options);
    QFETCH(QString, problem);

    // Only the problem is checked; no export is made.
    QCOMPARE(CharacterChoice::problem(set, options).value_or(QString()), problem);
}

// Runs all slots with a non-GUI application object.
QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
