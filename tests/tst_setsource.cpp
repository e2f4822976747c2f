// SPDX-License-Identifier: MIT
// What every form of set file promises, run over each of them: a file
// unchanged writes back byte for byte, undo and redo through the document's
// history give back exactly the bytes of each step, and the source says
// modified exactly when it would write other bytes than were saved.
#include "FontFixtures.h"
#include "Golden.h"
#include "WidthFixtures.h"
#include "document/CharacterDocument.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/reading/SourceReading.h"

#include <QTest>
#include <QUndoStack>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One character's lamps, for "+i".
const Glyph kCorner = [] {
    // Built once when the file's statics start: a default glyph with only lamp (1, 1) switched on,
    // the glyph every "+i" step inserts.
    Glyph glyph;
    glyph.setLit(1, 1, true);
    return glyph;
}();

// One form of set file as a test row sees it; name is both the row's tag and the name readForm
// hands SourceReading::read along with the bytes.
struct FormFile
{
    const char *name;
    QByteArray bytes;
    std::optional<ByteLayout> layout;  // a table's layout; none for the other forms
};

// The single layout given to each inline table entry below, so readForm passes it to the reader in
// place of whatever layout the reader guessed.
const ByteLayout kColumnsActiveHigh = fixtureLayout(ByteLayout::Orientation::Columns, 0, 7, true);

// Built anew on each call, and the data functions store only an index into it, so the list's order
// and content must come out the same every time it is built.
QList<FormFile> formFiles()
{
    const auto font = [](const char *file) { return fixtureBytes(u"fonts/"_s + QLatin1StringView(file)); };
    // Fixture tables take their layout from fixtureNamed, so the reading is checked against the
    // layout the fixture is known to have rather than only the reader's guess.
    const auto table = [&](const char *file) { return FormFile{file, font(file), fixtureNamed(file).layout}; };
    // The inline variants keep the same kind of content under a BOM, CR LF, lone CRs or no final
    // newline, so a byte-for-byte write-back shows that line endings and odd bytes survive.
    return {
        {"own form: firmware source", fixtureBytes(u"firmware.asm"_s), std::nullopt},
        {"own form: BOM, CR LF, label and comment",
         "\xEF\xBB\xBF" "FONT:\tDEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH\t; 32\r\n\tDB 1,1,1,1,1,1,1\r\n; Mitte\r\n"
         "\tDB 2,2,2,2,2,2,2\r\n"_ba,
         std::nullopt},
        {"own form: lone CRs",
         "; Kopf\r\tdb $e1,$e1,$e1,$e1,$e1,$e1,$e1\r\tDB 2,2,2,2,2,2,2 ; zwei\r\tDB 3,3,3,3,3,3,3\r"_ba, std::nullopt},
        {"own form: no newline at the end", "\tDB 1,1,1,1,1,1,1\n\tDB 2,2,2,2,2,2,2\n\tDB 3,3,3,3,3,3,3"_ba, std::nullopt},
        table("columns_flat.c"),
        table("columns_2d.h"),
        table("columns_bytes.s"),
        table("rows_lsb_low.asm"),  // seven DB numbers a line: the own form
        table("rows_msb_high.inc"),
        {"table: assembler columns with lone CRs",
         "; Kopf\rfont:\tDB 00H,00H,00H,00H,00H ; 32\r\tDB 00H,00H,5FH,00H,00H ; 33\r"
         "\tDB 00H,07H,00H,07H,00H ; 34\r"_ba,
         kColumnsActiveHigh},
        {"table: PIC RETLW lines",
         "font\n\tretlw 0x00\n\tretlw 0x00\n\tretlw 0x00\n\tretlw 0x00\n\tretlw 0x00\n"
         "\tretlw 0x00\n\tretlw 0x00\n\tretlw 0x5F ; !\n\tretlw 0x00\n\tretlw 0x00\n"
         "\tretlw 0x00\n\tretlw 0x07\n\tretlw 0x00\n\tretlw 0x07\n\tretlw 0x00\n\treturn\n"_ba,
         kColumnsActiveHigh},
        {"table: PIC RETLW and DT lines in MPASM's forms",
         "font\n\tretlw b'00000000'\n\tretlw B'00000000'\n\tretlw H'00'\n\tretlw h'00'\n\tretlw D'0'\n"
         "\tdt .0, .0, b'01011111', .0, .0 ; !\n\tDT H'00',H'07',H'00',H'07',H'00'\n\treturn\n"_ba,
         kColumnsActiveHigh},
        {"table: .byte with block comments, as GNU as reads them",
         "font:\n/* 32\n *  .....\n */\n\t.byte 0x00,0x00,0x00,0x00,0x00\n/* 33 */\n"
         "\t.byte 0x00,0x00,0x5F,0x00,0x00\n/* 34 */ \n\t.byte 0x00,0x07,0x00,0x07,0x00\n"_ba,
         kColumnsActiveHigh},
        {"table: MicroPython list with comments",
         "# 5x7\nfont = [\n    0x00, 0x00, 0x00, 0x00, 0x00,  # 32\n    0x00, 0x00, 0x5F, 0x00, 0x00,  # 33 !\n"
         "    0x00, 0x07, 0x00, 0x07, 0x00,  # 34\n]\n"_ba,
         kColumnsActiveHigh},
        {"table: MicroPython bytes of a list on one line, CR LF",
         "font = bytes([0, 0, 0, 0, 0, 0, 0, 95, 0, 0, 0, 7, 0, 7, 0])\r\nprint(len(font))\r\n"_ba, kColumnsActiveHigh},
        {"table: MicroPython bytearray of a byte string",
         "font = bytearray(b'\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x5f\\x00\\x00\\x00\\x07\\x00\\x07\\x00')\n"_ba,
         kColumnsActiveHigh},
        {"table: MicroPython dict keyed by character",
         "FONT = {\n    ' ': [0x00, 0x00, 0x00, 0x00, 0x00],\n    '!': [0x00, 0x00, 0x5F, 0x00, 0x00],  # Ausrufezeichen\n"
         "    '\"': [0x00, 0x07, 0x00, 0x07, 0x00],\n}\n"_ba,
         kColumnsActiveHigh},
        {"BDF", font("template.bdf"), std::nullopt},
        {"packed glyphs", font("packed_tiny.h"), std::nullopt},
        {"BDF: lone CRs", font("template.bdf").replace('\n', '\r'), std::nullopt},
        {"BDF: BOM, CR LF", "\xEF\xBB\xBF" + font("template.bdf").replace("\n", "\r\n"), std::nullopt},
        {"glyphs: LCD custom characters",
         "byte heart[8] = {0b00000, 0b01010, 0b11111, 0b11111, 0b01110, 0b00100, 0b00000, 0b00000};\n"
         "byte smile[8] = {0b00000, 0b01010, 0b00000, 0b00000, 0b10001, 0b01110, 0b00000, 0b00000};\n"
         "byte bell[8] = {0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00}; // Glocke\n"
         "byte *glyphs[] = {heart, smile, bell};\n"_ba,
         std::nullopt},
        {"glyphs: macro calls and #defines",
         "#define GLYPH_A 0x7C,0x12,0x11,0x12,0x7C\nGLYPH(b, 0x7F, 0x49, 0x49, 0x49, 0x36)\n"
         "GLYPH(c, 0x3E, 0x41, 0x41, 0x41, 0x22)\r\n#define GLYPH_D 0x7F,0x41,0x41,0x22,0x1C"_ba,
         std::nullopt},
        {"records: header 'F', 1, C",
         WidthFixtures::records(WidthFixtures::Language::C, "'F', 1, 65, 72, 7", 65, 72), std::nullopt},
        {"records: no header, DB", WidthFixtures::records(WidthFixtures::Language::Db, {}, 0, 255), std::nullopt},
        {"width table: height 7, C", WidthFixtures::widthTable(WidthFixtures::Language::C, 0, 7, 65, 8), std::nullopt},
        {"width table: height 8, .byte", WidthFixtures::widthTable(WidthFixtures::Language::Byte, 0, 8, 48, 10),
         std::nullopt},
        {"widths: advance byte after the rows", kAdvanceC, std::nullopt},
        {"widths: width and height before the rows", kSizedAsm, std::nullopt},
        {"widths: pointers to arrays that begin with their width", kPointers, std::nullopt},
    };
}

// Reads one form with no user in the loop: the choose callback always accepts the guessed table,
// with the entry's own layout when it has one, else the guessed layout.
std::unique_ptr<SetSource> readForm(const FormFile &file)
{
    SourceReading::Request request;
    request.choose = [&file](const FoundTables &, const LayoutGuess::Guess &guess) {
        return std::optional<SourceReading::TableChoice>({guess.table, file.layout.value_or(guess.layout)});
    };
    // The row's name goes in as the file name, so fixture tables are read under their real file
    // names.
    SourceReading::Result read = SourceReading::read(file.bytes, QString::fromLatin1(file.name), request);
    // qFatal ends the whole run, not just the row, because every later step needs a source; a form
    // that fails to read is a broken fixture.
    if (!read.source)
        qFatal("%s: %s", file.name, qPrintable(read.error));
    // The caller takes ownership of the source; the result is moved from, since it is not used
    // again.
    return std::move(read.source);
}

// The document as the set file keeps it: every character that comes or goes
// comes or goes in the source, and every glyph changed is changed there.
class SourceKeeper final : public CharacterDocument::Keeper
{
public:
    // The source is held by reference and must outlive this keeper; the tests declare it first so
    // it is destroyed last.
    SourceKeeper(CharacterDocument &document, SetSource &source)
        : m_source(source)
    {
        // From here on the document routes insertions and removals through the overrides below, so
        // each count change reaches the source.
        document.setKeeper(this);
        // Glyph changes do not pass through the keeper: each glyphChanged index is copied from the
        // document into the source with setCharacter; the document is the connection's context, so
        // the connection ends with it.
        QObject::connect(&document, &CharacterDocument::glyphChanged, &document,
                         [&document, &source](int index) { source.setCharacter(index, document.glyph(index)); });
    }

    // The std::any values are passed through unchanged in both directions; what they hold is
    // decided by the source, not by this keeper.
    std::any insertCharacter(int index, const Glyph &glyph, const std::any &taken) override
    {
        return m_source.insertCharacter(index, glyph, taken);
    }
    std::any removeCharacter(int index, const std::any &taken) override { return m_source.removeCharacter(index, taken); }
    // Both answers come from the source, so what the document refuses (widths, editing a
    // character) follows what the form can write.
    bool storesWidths(QString *reason) const override { return m_source.storesWidths(reason); }
    QString notEditable(int index) const override { return m_source.notEditable(index); }

private:
    SetSource &m_source;
};

} // namespace

class TestSetSource : public QObject
{
    Q_OBJECT

private slots:
    void unchangedWritesBackAsRead_data();
    void unchangedWritesBackAsRead();
    void historyGivesBackTheBytes_data();
    void historyGivesBackTheBytes();
    void packedGlyphsEditedInPlace_data();
    void packedGlyphsEditedInPlace();
};

// One row per form, tagged by its name and holding its index into formFiles().
void TestSetSource::unchangedWritesBackAsRead_data()
{
    QTest::addColumn<int>("form");
    const QList<FormFile> files = formFiles();
    for (qsizetype i = 0; i < files.size(); ++i)
        QTest::newRow(files[i].name) << int(i);
}

// Reading and writing back with no edit must give the input bytes through both write paths,
// write() and writeRuns(), and the source must not call itself modified.
void TestSetSource::unchangedWritesBackAsRead()
{
    QFETCH(int, form);
    const FormFile file = formFiles().at(form);
    const std::unique_ptr<SetSource> source = readForm(file);
    QCOMPARE(source->write(), file.bytes);
    QCOMPARE(source->writeRuns().toByteArray(), file.bytes);
    QVERIFY(!source->isModified());
}

// Rows are form times sequence: plain lamp edits run on every form, width changes only on forms
// whose source stores widths, and count changes only on forms that can insert or remove
// characters.
void TestSetSource::historyGivesBackTheBytes_data()
{
    QTest::addColumn<int>("form");
    // "!i" switches a lamp of character i, "wi=n" makes character i n
    // columns wide, "<i" and ">i" a column narrower or wider, "+i" inserts
    // a character at i, "-i" removes character i, "z" undoes, "y" redoes,
    // "s" saves.
    QTest::addColumn<QStringList>("steps");

    // For example "!0 s !2 z z" switches a lamp of character 0, saves, switches one of character
    // 2, then undoes both, so the history ends before the save point.
    const QList<std::pair<const char *, QString>> edits{
        {"a lamp switched and switched back", u"!1 !1"_s},
        {"a lamp switched and undone", u"!1 z"_s},
        {"lamps of two characters, saved between", u"!0 s !2 z z"_s},
        {"saved after an edit, undone, redone", u"!1 s z y"_s},
    };
    // Some sequences can reach past a form's last character (such as "+3" on a three-character
    // set); the test treats a step the document refuses as no step.
    const QList<std::pair<const char *, QString>> countChanges{
        {"removed and undone", u"-1 z"_s},
        {"first removed, undone, redone, undone", u"-0 z y z"_s},
        {"last removed and undone", u"-2 z"_s},
        {"inserted and undone", u"+1 z"_s},
        {"inserted at 3 (after the last of three) and undone", u"+3 z"_s},
        {"inserted first, undone, redone", u"+0 z y"_s},
        {"inserted and removed by hand", u"+1 -1"_s},
        {"inserted, lamp switched, removed, all undone", u"+1 !1 -1 z z z"_s},
        {"removed, inserted, both undone and redone", u"-1 +1 z z y y"_s},
        {"two removed, undone, one redone, another removed", u"-0 -0 z z y -1"_s},
        {"saved after a removal, undone, redone", u"-0 s z y"_s},
        {"saved after an insertion, undone", u"+2 s z"_s},
        {"undone, saved, redone, undone", u"-1 z s y z"_s},
    };
    // Each "wi=n" gives a width outright, each "<i" or ">i" moves it by one from the character's
    // current width.
    const QList<std::pair<const char *, QString>> widthChanges{
        {"narrower and undone", u"w0=2 z"_s},
        {"to 0, wider again, both undone", u"w0=0 w0=4 z z"_s},
        {"a character of width 0 made wider, saved, undone", u"w1=3 s z"_s},
        {"wider, a lamp switched, both undone and redone", u"w2=5 !2 z z y y"_s},
        {"narrower in two characters, the first undone", u"w3=1 w4=0 z"_s},
        {"wider and undone", u"w1=4 z"_s},
        {"narrower, saved, undone, redone", u"w0=1 s z y"_s},
        {"width 0, a lamp switched on it, both undone", u"w0=0 !0 z z"_s},
        {"wider, then width 0, both undone", u"w1=5 w1=0 z z"_s},
        {"narrowed and undone", u"<3 z"_s},
        {"widened, a lamp switched, undone, redone", u">1 !1 z z y y"_s},
        {"narrowed, saved, undone", u"<2 s z"_s},
    };
    // Each form is read here only to ask what it supports; the test function reads it again, so
    // every row starts from a fresh source.
    const QList<FormFile> files = formFiles();
    for (qsizetype form = 0; form < files.size(); ++form) {
        const std::unique_ptr<SetSource> source = readForm(files[form]);
        for (const auto &[sequence, steps] : edits)
            QTest::addRow("%s: %s", files[form].name, sequence) << int(form) << steps.split(u' ');
        if (source->storesWidths()) {
            for (const auto &[sequence, steps] : widthChanges)
                QTest::addRow("%s: %s", files[form].name, sequence) << int(form) << steps.split(u' ');
        }
        if (!source->canInsertOrRemove())
            continue;
        for (const auto &[sequence, steps] : countChanges)
            QTest::addRow("%s: %s", files[form].name, sequence) << int(form) << steps.split(u' ');
    }
}

// Each step through the document's history: the bytes after an undo or a
// redo are those the source wrote when that point of the history was first
// reached, and modified means other bytes than the last saved ones. At the
// end the history is undone all the way to the file as read and redone all
// the way again.
void TestSetSource::historyGivesBackTheBytes()
{
    QFETCH(int, form);
    QFETCH(QStringList, steps);
    const FormFile file = formFiles().at(form);
    const std::unique_ptr<SetSource> source = readForm(file);
    CharacterDocument document;
    const SourceKeeper keeper(document, *source);
    const CharacterSet set = source->characters();
    // The document starts with exactly the source's characters and first code, so an index in the
    // document names the same character in the source.
    document.reset(set.glyphs, set.firstCode);
    QUndoStack &history = *document.undoStack();

    // The file as read counts as the saved state, so isModified must be false until the first edit
    // changes the bytes.
    QByteArray saved = file.bytes;
    // The bytes at each index of the history, as first written there.
    QList<QByteArray> bytesAt{file.bytes};
    // QVERIFY2 inside this lambda returns only from the lambda, so each caller checks
    // QTest::currentTestFailed() itself to stop.
    const auto check = [&](const QString &after) {
        const QByteArray written = source->write();
        QVERIFY2(written == bytesAt.at(history.index()), qPrintable(after));
        QVERIFY2(source->isModified() == (written != saved), qPrintable(after));
    };
    for (const QString &step : steps) {
        // Saving pushes no command, so bytesAt stays as it is; source and document are both told,
        // so each judges modified against the new saved bytes.
        if (step == u"s"_s) {
            saved = source->write();
            source->markSaved(ByteRuns(saved));
            document.markSaved();
        } else if (step == u"z"_s) {
            history.undo();
        } else if (step == u"y"_s) {
            history.redo();
        } else {
            // The index sits between the step's first character and any '=': "w3=1" gives 3, "!1"
            // gives 1, "<3" gives 3.
            const int index = step.sliced(1).section(u'=', 0, 0).toInt();
            // Remembered to tell a refused step (the undo index stays put) from one the document
            // took.
            const int reached = history.index();
            if (step.front() == u'w') {
                document.select(index);
                document.setWidth(step.section(u'=', 1).toInt());
            } else if (step.front() == u'<' || step.front() == u'>') {
                document.select(index);
                document.setWidth(document.current().width() + (step.front() == u'>' ? 1 : -1));
            } else if (step.front() == u'+') {
                document.insertCharacter(index, kCorner);
            } else if (step.front() == u'-') {
                document.removeCharacter(index);
            } else {
                // Any other first character is a lamp step: lamp (3, 2) of the character is
                // flipped, so the same step twice gives the glyph back.
                document.select(index);
                Glyph glyph = document.current();
                glyph.setLit(3, 2, !glyph.lit(3, 2));
                document.edit(glyph, u"Lampe umschalten"_s);
            }
            // A step the document refuses (a character the file keeps as
            // read, one past the end) is none, and writes nothing either.
            if (history.index() == reached) {
                QVERIFY2(source->write() == bytesAt.at(reached), qPrintable(step + u" refused, yet written"_s));
                // The bytes were just compared, so check is skipped for a refused step.
                continue;
            }
            // Drops entries past the point the new command replaced, as the undo stack drops its
            // redo commands; for "-0 -0 z z y -1" the list is {file, B1, B2} before "-1", then
            // resize(2) and append give {file, B1, B3}.
            bytesAt.resize(history.index());
            bytesAt.append(source->write());
            // An accepted step must show in the bytes; an edit that changed no byte would make
            // later undo checks prove nothing.
            QVERIFY2(bytesAt.constLast() != bytesAt.at(bytesAt.size() - 2), qPrintable(step + u" changed no byte"_s));
        }
        check(step);
        if (QTest::currentTestFailed())
            return;
    }
    // Undoing every command must pass the same checks at each index and end on the file's own
    // bytes; redoing them all then revisits each recorded state.
    while (history.canUndo()) {
        history.undo();
        check(u"undone all the way"_s);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(source->write(), file.bytes);
    while (history.canRedo()) {
        history.redo();
        check(u"redone all the way"_s);
        if (QTest::currentTestFailed())
            return;
    }
}

// Expected texts are the fixture with a few spans replaced, so each row states exactly which bytes
// an edit may touch.
void TestSetSource::packedGlyphsEditedInPlace_data()
{
    QTest::addColumn<QStringList>("steps");  // "!i:row,column" switches a lamp, "wi:width" sets a width
    QTest::addColumn<QByteArray>("expected");

    const QByteArray tiny = fixtureBytes(u"fonts/packed_tiny.h"_s);
    using Changes = QList<std::pair<QByteArray, QByteArray>>;
    // Every replacement must find its text in the fixture, else the run stops at once;
    // QByteArray::replace changes every occurrence, so each before text should appear only once.
    const auto with = [&tiny](const Changes &changes) {
        QByteArray text = tiny;
        for (const auto &[before, after] : changes) {
            if (!text.contains(before))
                qFatal("not in the fixture: %s", before.constData());
            text.replace(before, after);
        }
        return text;
    };
    // The start of each record as the fixture writes it: "{     7,   6,   9".
    const QList<std::array<int, 3>> records{{0, 0, 0}, {0, 1, 7}, {1, 3, 2}, {2, 5, 7}, {7, 6, 9}, {14, 4, 4}};
    const auto recordStart = [](const std::array<int, 3> &numbers) {
        // Field widths match the fixture's spacing: {7, 6, 9} becomes "{     7,   6,   9".
        return QString::asprintf("{%6d,%4d,%4d", numbers[0], numbers[1], numbers[2]).toLatin1();
    };
    // The offsets of the records from first on, by bytes gained.
    const auto offsetsFollow = [&](int first, int bytes) {
        Changes changes;
        for (qsizetype i = first; i < records.size(); ++i) {
            std::array<int, 3> moved = records[i];
            moved[0] += bytes;
            changes.append({recordStart(records[i]), recordStart(moved)});
        }
        return changes;
    };
    // The space's record before and after its lamp (1, 1) is switched, written out in full because
    // more than its first three numbers change.
    const QByteArray space = "{     0,   0,   0,   3,    0,    1 }";
    const QByteArray litSpace = "{     0,   1,   1,   4,    0,    -7 }";
    // Lamp row 6, column 2 of character 1 lies inside its stored box, so only one bitmap number
    // changes and no offset moves.
    QTest::newRow("a lamp inside the box: one byte")
        << QStringList{u"!1:6,2"_s} << with({{"0xFA, 0xB4", "0xFE, 0xB4"}});
    QTest::newRow("a lamp in the space: its first byte, every later offset follows")
        << QStringList{u"!0:1,1"_s}
        << with(Changes{{"{\n  0xFA", "{\n  0x80, 0xFA"}, {space, litSpace}} + offsetsFollow(1, 1));
    // Record 2's third number goes from 2 to 3 with one byte more in the bitmap, and the records
    // from 3 on move by that byte.
    QTest::newRow("a lamp below the box: a row and a byte more")
        << QStringList{u"!2:3,2"_s}
        << with(Changes{{"0xB4, 0x52", "0xB5, 0x00, 0x52"}, {"{     1,   3,   2", "{     1,   3,   3"}}
                + offsetsFollow(3, 1));
    // Character 3 loses one bitmap byte, so records 4 and 5 move back by one.
    QTest::newRow("narrower: a column and a byte less, the advance too")
        << QStringList{u"w3:4"_s}
        << with(Changes{{"0x52, 0xBE, 0xAF, 0xA9, 0x40, 0xFC", "0x55, 0xF5, 0xF5, 0x50, 0xFC"},
                        {"{     2,   5,   7,   6", "{     2,   4,   7,   5"}}
                + offsetsFollow(4, -1));
    QTest::newRow("wider: a dark column more")
        << QStringList{u"w1:3"_s}
        << with(Changes{{"0xFA, 0xB4", "0xAA, 0x88, 0xB4"}, {"{     0,   1,   7,   3", "{     0,   2,   7,   4"}}
                + offsetsFollow(2, 1));
    // Both gains land before record 1's bytes and before record 2's, so record 1 moves by one
    // (written in full, as its other numbers change too) and records from 2 on move by two.
    QTest::newRow("the space and '!' both gain, in one run at the array's start")
        << QStringList{u"!0:1,1"_s, u"w1:3"_s}
        << with(Changes{{"{\n  0xFA, 0xB4", "{\n  0x80, 0xAA, 0x88, 0xB4"},
                        {space, litSpace},
                        {"{     0,   1,   7,   3", "{     1,   2,   7,   4"}}
                + offsetsFollow(2, 2));
}

// A glyph's bytes are rewritten in the bitmap array, gaining or losing
// numbers where its box grows or shrinks, and the records that follow point
// to their bytes where they now stand.
void TestSetSource::packedGlyphsEditedInPlace()
{
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);
    const QByteArray tiny = fixtureBytes(u"fonts/packed_tiny.h"_s);
    // Read with no layout of its own, as the "packed glyphs" entry of formFiles is.
    const std::unique_ptr<SetSource> source = readForm({"packed glyphs", tiny, std::nullopt});
    CharacterDocument document;
    const SourceKeeper keeper(document, *source);
    const CharacterSet set = source->characters();
    document.reset(set.glyphs, set.firstCode);
    for (const QString &step : steps) {
        const qsizetype colon = step.indexOf(u':');
        // The character index is the text between the step's first character and the colon:
        // "!1:6,2" gives 1.
        document.select(step.sliced(1, colon - 1).toInt());
        const QStringList numbers = step.sliced(colon + 1).split(u',');
        if (step.front() == u'w') {
            document.setWidth(numbers[0].toInt());
        } else {
            Glyph glyph = document.current();
            // The two numbers are row then column, as the data column's comment gives them; the
            // lamp is flipped, not set.
            glyph.setLit(numbers[0].toInt(), numbers[1].toInt(), !glyph.lit(numbers[0].toInt(), numbers[1].toInt()));
            document.edit(glyph, u"Lampe umschalten"_s);
        }
    }
    // After all steps the source must write exactly the expected text; undoing every command must
    // then give back the fixture's own bytes.
    QCOMPARE(source->write(), expected);
    while (document.undoStack()->canUndo())
        document.undoStack()->undo();
    QCOMPARE(source->write(), tiny);
}

// Runs the tests under a QCoreApplication, with no GUI application, since no widget is shown.
QTEST_GUILESS_MAIN(TestSetSource)
#include "tst_setsource.moc"
