// SPDX-License-Identifier: MIT
// The characters being edited and their one history: what each edit, undo
// and redo changes, which character is current afterwards, and when the
// document counts as modified.
#include "document/CharacterDocument.h"
#include "document/Commands.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace {

// Builds a default glyph with exactly one lamp lit at the given row and column; equal coordinates
// give equal glyphs, so the tests can compare the result directly with QCOMPARE.
Glyph withLamp(int row, int column)
{
    Glyph glyph;
    glyph.setLit(row, column, true);
    return glyph;
}

// Copies the glyphs in index order, from 0 to count() - 1, so that one QCOMPARE can check the
// whole document, for instance before an edit and after its undo.
QList<Glyph> glyphsOf(const CharacterDocument &document)
{
    QList<Glyph> glyphs;
    for (int i = 0; i < document.count(); ++i)
        glyphs.append(document.glyph(i));
    return glyphs;
}

} // namespace

// Each private slot is one test, and each builds its own CharacterDocument, so no state carries
// over between them; a slot ending in _data supplies the rows for the slot of the same name.
class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void startsWithOneDarkCharacter();
    void editsAreStepsChangesOnly();
    void undoShowsTheCharacterItChanges();
    void insertAndRemoveAreSteps();
    void lastCharacterStays();
    void noCharacterAfterCode255_data();
    void noCharacterAfterCode255();
    void resetStartsANewHistory();
    void namesComeFromTheFile();
    void firstCodeIsAStep();
    void questionBeforeCodesMove_data();
    void questionBeforeCodesMove();
    void editCheckRefusesEdits();
    void widthsAreSteps();
    void widthsOnlyWhereTheFileKeepsThem();
    void widthCommandsAreOneStepEach_data();
    void widthCommandsAreOneStepEach();
};

// A new document holds a single character equal to the default Glyph, and with an empty history it
// is not modified.
void TestDocument::startsWithOneDarkCharacter()
{
    const CharacterDocument document;
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.current(), Glyph());
    QVERIFY(!document.isModified());
}

void TestDocument::editsAreStepsChangesOnly()
{
    CharacterDocument document;
    QSignalSpy changes(&document, &CharacterDocument::glyphChanged);
    // The default glyph already equals the current one, so this edit changes nothing; no step is
    // pushed and glyphChanged is not emitted.
    document.edit(Glyph(), u"nichts"_s);
    QCOMPARE(document.undoStack()->count(), 0);
    QCOMPARE(changes.count(), 0);

    document.edit(withLamp(2, 3), u"Lampe einschalten"_s);
    QCOMPARE(document.undoStack()->undoText(), u"Lampe einschalten"_s);
    QCOMPARE(changes.count(), 1);
    // The second signal argument carries the glyph as it was before the change, here the dark
    // default; the third is false for a direct edit.
    QCOMPARE(changes.last().at(1).value<Glyph>(), Glyph());
    QCOMPARE(changes.last().at(2).toBool(), false);   // an edit, not the history
    QVERIFY(document.isModified());

    document.undoStack()->undo();
    QCOMPARE(document.current(), Glyph());
    // Undo and redo both emit glyphChanged with the third argument true, so listeners can tell
    // history moves from edits.
    QCOMPARE(changes.last().at(2).toBool(), true);
    // Undoing back to the start of the history returns to the unmodified state.
    QVERIFY(!document.isModified());
    document.undoStack()->redo();
    QCOMPARE(document.current(), withLamp(2, 3));
    QCOMPARE(changes.last().at(2).toBool(), true);

    // The shift aid moves the lamp from column 3 to column 2 and pushes a step of its own with its
    // own undo text.
    document.apply(CharacterDocument::Aid::ShiftLeft);
    QCOMPARE(document.current(), withLamp(2, 2));
    QCOMPARE(document.undoStack()->undoText(), u"Nach links schieben"_s);
}

void TestDocument::undoShowsTheCharacterItChanges()
{
    CharacterDocument document;
    document.reset({Glyph(), Glyph(), Glyph()}, 65);
    document.select(1);
    document.edit(withLamp(1, 1), u"Lampe einschalten"_s);
    // Selecting a different character first shows that undo has to move the selection back to the
    // character the step changed.
    document.select(2);
    QSignalSpy current(&document, &CharacterDocument::currentChanged);
    // Undoing the edit of character 1 makes it current again, and currentChanged is emitted
    // exactly once.
    document.undoStack()->undo();
    QCOMPARE(document.currentIndex(), 1);
    QCOMPARE(current.count(), 1);
    QCOMPARE(document.glyph(1), Glyph());
    // Selecting is no step.
    document.select(0);
    // The undo left the stack at index 0, and select pushes nothing, so the index is still 0.
    QCOMPARE(document.undoStack()->index(), 0);
}

void TestDocument::insertAndRemoveAreSteps()
{
    CharacterDocument document;
    document.reset({withLamp(1, 1), withLamp(2, 2), withLamp(3, 3)}, 32);
    const QList<Glyph> original = glyphsOf(document);

    // Inserting at index 1 shifts the old characters 1 and 2 to 2 and 3 and makes the new
    // character current.
    document.insertCharacter(1, withLamp(4, 4));
    QCOMPARE(document.count(), 4);
    QCOMPARE(document.currentIndex(), 1);
    QCOMPARE(document.current(), withLamp(4, 4));
    // Index 3 holds the last character, withLamp(3, 3), so after its removal the selection falls
    // back to index 2.
    document.removeCharacter(3);
    QCOMPARE(document.count(), 3);
    QCOMPARE(document.currentIndex(), 2);   // the one before it: the last
    QCOMPARE(glyphsOf(document), (QList<Glyph>{withLamp(1, 1), withLamp(4, 4), withLamp(2, 2)}));

    // Each undo takes back one step, remove first and then insert, and the document ends exactly
    // at its reset state.
    document.undoStack()->undo();
    document.undoStack()->undo();
    QCOMPARE(glyphsOf(document), original);
    QVERIFY(!document.isModified());
    document.undoStack()->redo();
    document.undoStack()->redo();
    QCOMPARE(glyphsOf(document), (QList<Glyph>{withLamp(1, 1), withLamp(4, 4), withLamp(2, 2)}));
}

void TestDocument::lastCharacterStays()
{
    CharacterDocument document;
    // Removing the only character is refused outright, and no step is pushed.
    document.removeCharacter(0);
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.undoStack()->count(), 0);
}

void TestDocument::noCharacterAfterCode255_data()
{
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("insertable");

    // The last code is firstCode + count - 1: 250 + 5 - 1 = 254 leaves room, and 250 + 6 - 1 = 255
    // does not; likewise 0 + 255 - 1 = 254 allows an insert, and 0 + 256 - 1 = 255 refuses it.
    QTest::newRow("the last character at 254: one more fits") << 250 << 5 << true;
    QTest::newRow("the last character at 255") << 250 << 6 << false;
    QTest::newRow("256 characters from code 0") << 0 << 256 << false;
    QTest::newRow("255 characters from code 0") << 0 << 255 << true;
}

// Every character needs a code of one byte: none is inserted after code 255.
void TestDocument::noCharacterAfterCode255()
{
    QFETCH(int, firstCode);
    QFETCH(int, count);
    QFETCH(bool, insertable);
    CharacterDocument document;
    // QList<Glyph>(count) holds count default glyphs.
    document.reset(QList<Glyph>(count), firstCode);
    document.select(0);

    QString reason;
    // The reason is filled in only when inserting is refused; when it is allowed, it stays an
    // empty QString.
    QCOMPARE(document.canInsert(&reason), insertable);
    QCOMPARE(reason, insertable ? QString() : u"Das letzte Zeichen hat schon Code 255; ein Byte hat keinen höheren Code für ein neues Zeichen."_s);
    // The reason pointer is optional, and the answer does not depend on it.
    QCOMPARE(document.canInsert(), insertable);
    // The command refuses as the document does.
    QCOMPARE(Commands::run(Commands::Command::NewCharacter, document), insertable);
    QCOMPARE(document.count(), insertable ? count + 1 : count);
    // Undoing the command's insert brings the count back, so that the direct insert below starts
    // from the same state in every row.
    if (insertable)
        document.undoStack()->undo();
    // The direct insert follows the same limit; when it is allowed, pushing it discards the undone
    // command, so the stack holds 1 step, not 2.
    document.insertCharacter(1, withLamp(1, 1));
    QCOMPARE(document.count(), insertable ? count + 1 : count);
    QCOMPARE(document.undoStack()->count(), insertable ? 1 : 0);
}

// The file that names its characters names them through the document, for
// every window alike; without such a file they have no names.
void TestDocument::namesComeFromTheFile()
{
    // This keeper changes nothing on insert or remove and names character 0 heart and every other
    // index bell.
    class NamingKeeper final : public CharacterDocument::Keeper
    {
    public:
        std::any insertCharacter(int, const Glyph &, const std::any &) override { return {}; }
        std::any removeCharacter(int, const std::any &) override { return {}; }
        QString characterName(int index) const override { return index == 0 ? u"heart"_s : u"bell"_s; }
    };
    CharacterDocument document;
    document.reset({withLamp(1, 1), withLamp(2, 2)}, 0);
    // With no keeper set, a character has no name.
    QCOMPARE(document.name(1), QString());
    NamingKeeper keeper;
    document.setKeeper(&keeper);
    QCOMPARE(document.name(0), u"heart"_s);
    QCOMPARE(document.name(1), u"bell"_s);
    // The keeper is declared after the document, so it is destroyed first; detaching it here
    // leaves the document without a keeper before that happens.
    document.setKeeper(nullptr);
}

void TestDocument::resetStartsANewHistory()
{
    CharacterDocument document;
    document.edit(withLamp(1, 1), u"Lampe einschalten"_s);
    // The spy is created after the edit, so it records only what reset emits.
    QSignalSpy modified(&document, &CharacterDocument::modifiedChanged);
    // Reset replaces the characters, sets first code 48, selects the first character and empties
    // the history.
    document.reset({withLamp(5, 5), Glyph()}, 48);
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
    // The last modifiedChanged carries false, because the edit before the reset no longer counts.
    QCOMPARE(modified.last().at(0).toBool(), false);
    QCOMPARE(document.firstCode(), 48);
    QCOMPARE(document.current(), withLamp(5, 5));

    document.edit(Glyph(), u"Alles löschen"_s);
    // markSaved makes the current history position the saved one, so the document is unmodified
    // here.
    document.markSaved();
    QVERIFY(!document.isModified());
    document.undoStack()->undo();   // back behind the saved state: modified again
    QVERIFY(document.isModified());
}

// Another first code keeps the characters; one step, taken back by undo.
void TestDocument::firstCodeIsAStep()
{
    CharacterDocument document;
    document.reset({withLamp(1, 1), withLamp(2, 2)}, 32);
    QSignalSpy changed(&document, &CharacterDocument::firstCodeChanged);
    document.setFirstCode(32);   // already its code: no step
    QCOMPARE(document.undoStack()->count(), 0);
    // Changing the first code keeps every glyph as it was; only the codes they stand for change.
    document.setFirstCode(65);
    QCOMPARE(document.firstCode(), 65);
    QCOMPARE(glyphsOf(document), (QList<Glyph>{withLamp(1, 1), withLamp(2, 2)}));
    QCOMPARE(document.undoStack()->undoText(), u"Ersten Code ändern"_s);
    document.undoStack()->undo();
    QCOMPARE(document.firstCode(), 32);
    document.undoStack()->redo();
    QCOMPARE(document.firstCode(), 65);
    // The three emissions come from the set, the undo and the redo; the undo's emission, at(1),
    // carries the old code 32.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(1).at(0).toInt(), 32);
}

namespace {

// A set file whose characters name their codes themselves.
class OwnCodes final : public CharacterDocument::Keeper
{
public:
    std::any insertCharacter(int, const Glyph &, const std::any &) override { return {}; }
    std::any removeCharacter(int, const std::any &) override { return {}; }
    bool codesFollowPosition() const override { return false; }
};

} // namespace

// The current column is a code, not an index; the test selects index current - firstCode. For 96
// characters from 32, the last code is 32 + 95 = 127.
void TestDocument::questionBeforeCodesMove_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("current");   // its code
    QTest::addColumn<bool>("removal");
    QTest::addColumn<QString>("question");   // empty: none
    const QString removed = u"\n\nAlle folgenden Zeichen rücken einen Code nach unten: "_s;
    const QString inserted = u"\n\nAlle folgenden Zeichen rücken einen Code nach oben: "_s;
    const QString after = u"\n\nIm Raster und im Probetext stehen sie dann für andere Zeichen."_s;
    // For A, code 65, removal moves every later character down by one code, so B becomes A; the
    // question names the effect on the next two.
    QTest::newRow("Entf on A") << 96 << 32 << int('A') << true
                               << u"„A“ entfernen?"_s + removed + u"„B“ wird zu „A“, „C“ zu „B“ und so weiter."_s + after;
    QTest::newRow("Entf on the space") << 96 << 32 << 32 << true
                                       << u"Leerzeichen entfernen?"_s + removed
                                              + u"„!“ wird zu Leerzeichen, „\"“ zu „!“ und so weiter."_s + after;
    QTest::newRow("Entf on ~, DEL after it") << 96 << 32 << int('~') << true
                                             << u"„~“ entfernen?"_s + removed + u"Code 127 wird zu „~“."_s + after;
    // DEL, code 127, is the last character; nothing follows it, so no question is asked.
    QTest::newRow("Entf on DEL, the last") << 96 << 32 << 127 << true << QString();
    QTest::newRow("Einfg after A") << 96 << 32 << int('A') << false
                                   << u"Neues Zeichen nach „A“ einfügen?"_s + inserted
                                          + u"„B“ wird zu „C“ und so weiter."_s + after;
    QTest::newRow("Einfg after ~") << 96 << 32 << int('~') << false
                                   << u"Neues Zeichen nach „~“ einfügen?"_s + inserted
                                          + u"Code 127 wird zu Code 128 und so weiter."_s + after;
    QTest::newRow("Einfg after DEL, the last") << 96 << 32 << 127 << false << QString();
    // Every set whose codes are its places, not only the full ASCII one.
    const QString removingA = u"„A“ entfernen?"_s + removed + u"„B“ wird zu „A“, „C“ zu „B“ und so weiter."_s + after;
    // These rows show that the question is not tied to 96 characters from 32: 95 from 32 ends at
    // 126, and 96 from 33 ends at 128.
    QTest::newRow("95 characters") << 95 << 32 << int('A') << true << removingA;
    QTest::newRow("96 from another code") << 96 << 33 << int('A') << true << removingA;
    QTest::newRow("a font of 256, Einfg after A") << 256 << 0 << int('A') << false
                                                  << u"Neues Zeichen nach „A“ einfügen?"_s + inserted
                                                         + u"„B“ wird zu „C“ und so weiter."_s + after;
    // Twenty characters from 250 end at code 269, so codes past 255 follow þ at 254; they are
    // named by number.
    QTest::newRow("a font of 20 from 250, Entf on þ")
        << 20 << 250 << 254 << true
        << u"„þ“ entfernen?"_s + removed + u"„ÿ“ wird zu „þ“, Code 256 zu „ÿ“ und so weiter."_s + after;
    // The test picks this row by its tag and installs OwnCodes, so no question is expected.
    QTest::newRow("characters with codes of their own") << 96 << 32 << int('A') << true << QString();
}

// A set whose codes are the characters' places says what removing or
// inserting does to the codes after it.
void TestDocument::questionBeforeCodesMove()
{
    QFETCH(int, count);
    QFETCH(int, firstCode);
    QFETCH(int, current);
    QFETCH(bool, removal);
    QFETCH(QString, question);
    CharacterDocument document;
    // A keeper whose characters carry their codes: nothing moves.
    OwnCodes ownCodes;
    // The row tag is compared as bytes to decide whether the OwnCodes keeper goes in before the
    // reset.
    if (QByteArrayView(QTest::currentDataTag()) == "characters with codes of their own")
        document.setKeeper(&ownCodes);
    // The keeper is set before the reset, so the reset already sees how codes are kept.
    document.reset(QList<Glyph>(count), firstCode);
    document.select(current - firstCode);
    const auto command = removal ? Commands::Command::RemoveCharacter : Commands::Command::NewCharacter;
    // questionBefore returns an optional that is empty when nothing needs asking; otherwise it
    // holds the question text and the confirm button text.
    const auto asked = Commands::questionBefore(command, document);
    QCOMPARE(asked.has_value(), !question.isEmpty());
    if (!asked)
        return;
    QCOMPARE(asked->text, question);
    QCOMPARE(asked->confirm, removal ? u"Entfernen"_s : u"Einfügen"_s);
    // Clearing moves no codes, so it never asks, in any row that gets this far.
    QVERIFY(!Commands::questionBefore(Commands::Command::Clear, document));
}

// The check is asked before every edit of a character, with its index, and
// what it refuses is no step; undo and redo are not asked again.
void TestDocument::editCheckRefusesEdits()
{
    CharacterDocument document;
    document.reset({Glyph(), Glyph()}, 65);
    document.select(1);
    QList<int> asked;
    bool allowed = false;
    // The check records every index it is asked about and answers with allowed, captured by
    // reference, so the test can switch it later.
    document.setEditCheck([&](int index) {
        asked.append(index);
        return allowed;
    });
    QSignalSpy changes(&document, &CharacterDocument::glyphChanged);
    document.edit(withLamp(1, 1), u"Lampe einschalten"_s);
    // The invert aid goes through the same check as a direct edit.
    document.apply(CharacterDocument::Aid::Invert);
    // Both refused attempts asked about character 1, and neither changed anything.
    QCOMPARE(asked, (QList<int>{1, 1}));
    QCOMPARE(document.current(), Glyph());
    QCOMPARE(document.undoStack()->count(), 0);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!document.isModified());

    allowed = true;
    document.edit(withLamp(1, 1), u"Lampe einschalten"_s);
    QCOMPARE(document.current(), withLamp(1, 1));
    document.undoStack()->undo();
    document.undoStack()->redo();
    // Only the new edit asked the check; the undo and redo after it added no entries.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(document.current(), withLamp(1, 1));

    // An empty function removes the check, and edits go through unasked.
    document.setEditCheck({});
    document.edit(withLamp(2, 2), u"Lampe einschalten"_s);
    QCOMPARE(document.current(), withLamp(2, 2));
}

void TestDocument::widthsAreSteps()
{
    const Glyph narrowI = withLamp(1, 1).withWidth(1);
    // By the trims below, a trimmed width equals the column number of the rightmost lit lamp:
    // column 2 gives 2, column 1 gives 1.
    const Glyph wideW = withLamp(3, 2);  // 5 wide, lit to column 2
    const Glyph space = Glyph().withWidth(3);
    const Glyph dot = withLamp(7, 1);
    CharacterDocument document;
    document.reset({narrowI, wideW, space, dot}, 32);
    QSignalSpy current(&document, &CharacterDocument::currentChanged);

    document.select(1);
    // A new width is one step; setting the same width again pushes nothing.
    document.setWidth(4);
    QCOMPARE(document.current().width(), 4);
    QCOMPARE(document.undoStack()->undoText(), u"Breite ändern"_s);
    document.setWidth(4);
    QCOMPARE(document.undoStack()->count(), 1);

    // A lamp switched on past the width widens the character in its own step.
    document.select(0);
    // This row code lights lamps past narrowI's width of 1; the edit widens the character to 3 and
    // still counts as a single step.
    document.edit(document.current().withRowCode(2, quint8(0xFF - 4)), u"Lampe einschalten"_s);
    QCOMPARE(document.current().width(), 3);
    QCOMPARE(document.undoStack()->count(), 2);

    // The whole set at once is one step; the dark space keeps its width.
    current.clear();
    // Trimming the whole set is one step: glyph 0 keeps 3, wideW goes to 2, the dot goes to 1, and
    // the dark space keeps its 3.
    document.trimWidths(true);
    QCOMPARE(document.undoStack()->count(), 3);
    QCOMPARE(document.undoStack()->undoText(), u"Breite anpassen"_s);
    QCOMPARE(document.glyph(0).width(), 3);
    QCOMPARE(document.glyph(1).width(), 2);
    QCOMPARE(document.glyph(2).width(), 3);
    QCOMPARE(document.glyph(3).width(), 1);
    // Undoing the set-wide step restores width 4 but leaves the selection on character 0 and emits
    // no currentChanged, unlike undoing an edit of a single character.
    document.undoStack()->undo();
    QCOMPARE(document.glyph(1).width(), 4);
    QCOMPARE(document.currentIndex(), 0);
    QCOMPARE(current.count(), 0);

    // The two remaining undos take back the widening edit and the setWidth, which leaves the reset
    // state and an unmodified document.
    document.undoStack()->undo();
    document.undoStack()->undo();
    QCOMPARE(glyphsOf(document), (QList<Glyph>{narrowI, wideW, space, dot}));
    QVERIFY(!document.isModified());

    // Trimming one character leaves the others.
    document.select(1);
    // With false, only the current character, index 1, is trimmed: from 5 to 2.
    document.trimWidths(false);
    QCOMPARE(glyphsOf(document), (QList<Glyph>{narrowI, wideW.withWidth(2), space, dot}));
}

// This keeper allows width changes only while widths is true, filling the reason only when it
// refuses and a pointer is given; it refuses edits of index 1 with a text.
class WidthKeeper final : public CharacterDocument::Keeper
{
public:
    std::any insertCharacter(int, const Glyph &, const std::any &) override { return {}; }
    std::any removeCharacter(int, const std::any &) override { return {}; }
    bool storesWidths(QString *reason) const override
    {
        if (!widths && reason)
            *reason = u"keine Breiten"_s;
        return widths;
    }
    QString notEditable(int index) const override { return index == 1 ? u"7 Spalten breit"_s : QString(); }
    bool widths = false;
};

void TestDocument::widthsOnlyWhereTheFileKeepsThem()
{
    CharacterDocument document;
    document.reset({withLamp(1, 1), withLamp(1, 1)}, 32);
    WidthKeeper keeper;
    document.setKeeper(&keeper);
    QString reason;
    // While the keeper stores no widths, setWidth and trimWidths are both refused and push no
    // steps.
    QVERIFY(!document.canChangeWidths(&reason));
    QCOMPARE(reason, u"keine Breiten"_s);
    document.setWidth(2);
    document.trimWidths(true);
    QCOMPARE(document.undoStack()->count(), 0);

    keeper.widths = true;
    QVERIFY(document.canChangeWidths());
    // The character the file keeps as read is never edited, alone or with others.
    document.select(1);
    QCOMPARE(document.notEditable(1), u"7 Spalten breit"_s);
    document.setWidth(2);
    document.edit(Glyph(), u"Alles löschen"_s);
    QCOMPARE(document.undoStack()->count(), 0);
    // Trimming every character skips the refused one: glyph 0 goes to 1, and glyph 1 keeps its
    // width of 5.
    document.trimWidths(true);
    QCOMPARE(document.glyph(0).width(), 1);
    QCOMPARE(document.glyph(1).width(), 5);
    document.setKeeper(nullptr);
}

// The width commands of the Zeichen menu: one step each where they change
// something, none at the ends (0 and 5 columns).
void TestDocument::widthCommandsAreOneStepEach_data()
{
    QTest::addColumn<Commands::Command>("command");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("widthsAfter");   // of the current character (1) and the one after it
    using Commands::Command;
    // The current character, index 1, is lit at column 2, and the next is lit at column 3, so
    // trimming gives 2 and 3; at the ends, 0 for narrower and 5 for wider, nothing changes.
    QTest::newRow("narrower") << Command::NarrowerCharacter << 5 << QList<int>{4, 5};
    QTest::newRow("narrower at 0 columns") << Command::NarrowerCharacter << 0 << QList<int>{0, 5};
    QTest::newRow("wider") << Command::WiderCharacter << 2 << QList<int>{3, 5};
    QTest::newRow("wider at 5 columns") << Command::WiderCharacter << 5 << QList<int>{5, 5};
    QTest::newRow("trim the character") << Command::TrimWidth << 5 << QList<int>{2, 5};
    QTest::newRow("trim every character") << Command::TrimAllWidths << 5 << QList<int>{2, 3};
}

void TestDocument::widthCommandsAreOneStepEach()
{
    QFETCH(Commands::Command, command);
    QFETCH(int, width);
    QFETCH(QList<int>, widthsAfter);
    CharacterDocument document;
    // The width is at least 2 because column 2 is lit; rows below 2 instead replace the character
    // with a dark one of that width through edit, and that step is counted in the baseline.
    const QList<Glyph> glyphs{Glyph(), withLamp(4, 2).withWidth(std::max(width, 2)), withLamp(1, 3)};
    document.reset(glyphs, 32);
    document.select(1);
    if (width < 2)
        document.edit(Glyph().withWidth(width), u"Test"_s);
    const int steps = document.undoStack()->count();
    const QList<Glyph> before = glyphsOf(document);
    // A command at its end may report failure; that is accepted only when the current width stayed
    // as it was.
    QVERIFY(Commands::run(Commands::entry(command), document) || widthsAfter.front() == width);
    QCOMPARE((QList<int>{document.glyph(1).width(), document.glyph(2).width()}), widthsAfter);
    const bool changed = glyphsOf(document) != before;
    // Exactly one step is expected when any glyph changed, and none otherwise.
    QCOMPARE(document.undoStack()->count(), steps + (changed ? 1 : 0));
    if (changed) {
        document.undoStack()->undo();
        QCOMPARE(glyphsOf(document), before);
    }
}

// Runs the tests with a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
