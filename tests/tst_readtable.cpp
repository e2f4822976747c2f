// SPDX-License-Identifier: MIT
// "Zeichensatz lesen": the guess shown and taken with Enter, the fields and
// the live preview and its rows following the dialog's width, another table
// guessed anew, a choice made before.
#include "FontFixtures.h"
#include "Golden.h"
#include "setwindow/ReadTableDialog.h"
#include "setwindow/TablePreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

FoundTables fixtureTables(const QString &file) { return FoundTables::scan(fixtureBytes(u"fonts/"_s + file)); }

template<typename T>
T *child(const QWidget &dialog, const QString &name)
{
    T *widget = dialog.findChild<T *>(name);
    if (!widget)
        qFatal("no %s", qPrintable(name));
    return widget;
}

QPushButton *okButton(const QWidget &dialog)
{
    return dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

} // namespace

class TestReadTable : public QObject
{
    Q_OBJECT

private slots:
    void enterTakesTheGuess_data();
    void enterTakesTheGuess();
    void fieldsChangeThePreview();
    void previewReflows_data();
    void previewReflows();
    void anotherTableIsGuessedAnew();
    void choiceMadeBefore();
    void noWholeCharacter();
    void unsureGuessOffersReadings();
    void rememberedChoiceIsJudged();
    void enterInAnOpenDropDownChooses_data();
    void enterInAnOpenDropDownChooses();
};

void TestReadTable::enterTakesTheGuess_data() { addFixtureRows(); }

void TestReadTable::enterTakesTheGuess()
{
    QFETCH(int, fixture);
    const FontFixture font = fontFixtures().at(fixture);
    const FoundTables tables = fixtureTables(QString::fromLatin1(font.file));
    ReadTableDialog dialog(tables, LayoutGuess::guess(tables), QString::fromLatin1(font.file));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), u"Zeichensatz lesen – "_s + QString::fromLatin1(font.file));
    QVERIFY(child<QLabel>(dialog, u"certainty"_s)->text().startsWith(u"Sicher: "_s));
    const CharacterSet expected = fixtureCharacters(font);
    QCOMPARE(child<QLabel>(dialog, u"summary"_s)->text(),
             font.descenders ? u"%1 Zeichen, 6 davon mit achter Zeile."_s.arg(expected.glyphs.size())
                             : u"%1 Zeichen."_s.arg(expected.glyphs.size()));
    const TablePreview *preview = child<TablePreview>(dialog, u"preview"_s);
    QCOMPARE(preview->count(), expected.glyphs.size());
    QCOMPARE(preview->character('A' - font.firstCode), expected.glyphs['A' - expected.firstCode]);

    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.choice(), (ReadTableDialog::Choice{0, font.layout}));
}

void TestReadTable::fieldsChangeThePreview()
{
    const FoundTables tables = fixtureTables(u"columns_flat.c"_s);
    ReadTableDialog dialog(tables, LayoutGuess::guess(tables), u"columns_flat.c"_s);
    const TablePreview *preview = child<TablePreview>(dialog, u"preview"_s);
    const Glyph a = preview->character('A' - 32);
    auto *bit = child<QComboBox>(dialog, u"bit"_s);
    bit->setCurrentIndex(1);  // row 1 in bit 6: upside down
    QCOMPARE(dialog.choice().layout.firstBit, 6);
    QCOMPARE(preview->character('A' - 32), a.mirroredTopBottom());
    child<QComboBox>(dialog, u"polarity"_s)->setCurrentIndex(1);
    QCOMPARE(preview->character('A' - 32), a.mirroredTopBottom().inverted());
    QVERIFY(!child<QComboBox>(dialog, u"rowBytes"_s)->isEnabled());
    child<QComboBox>(dialog, u"orientation"_s)->setCurrentIndex(1);
    QVERIFY(child<QComboBox>(dialog, u"rowBytes"_s)->isEnabled());
    QCOMPARE(dialog.choice().layout.bytesPerCharacter(), 7);
    QCOMPARE(preview->count(), 96 * 5 / 7);
    QCOMPARE(child<QLabel>(dialog, u"summary"_s)->text(), u"68 Zeichen; 4 Werte danach bleiben, wie sie sind."_s);
    child<QSpinBox>(dialog, u"firstCode"_s)->setValue(65);
    QCOMPARE(dialog.choice().layout.firstCode, 65);
}

void TestReadTable::previewReflows_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrower than it starts") << 760;
    QTest::newRow("as it starts") << 980;
    QTest::newRow("a screen 1366 wide") << 1366;
    QTest::newRow("a screen 1920 wide") << 1920;
}

// Regression: the preview kept 16 cells per row whatever its width, and
// showed six and a half of them, the seventh cut.
void TestReadTable::previewReflows()
{
    QFETCH(int, width);
    const FoundTables tables = fixtureTables(u"columns_flat.c"_s);
    ReadTableDialog dialog(tables, LayoutGuess::guess(tables), u"columns_flat.c"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(width, dialog.height());
    const TablePreview *preview = child<TablePreview>(dialog, u"preview"_s);
    const auto *area = child<QScrollArea>(dialog, u"previewArea"_s);
    QTRY_COMPARE(preview->width(), area->viewport()->width());

    const QRect first = preview->cellRect(0);
    const int columns = preview->columns();
    // As many whole cells as the width holds, none cut at the right.
    QVERIFY2(preview->cellRect(columns - 1).right() < area->viewport()->width(),
             qPrintable(u"%1 cells in %2 pixels"_s.arg(columns).arg(area->viewport()->width())));
    QVERIFY(area->viewport()->width() < (columns + 1) * first.width());
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    // The next cell begins the next row, and the last row is there in full to scroll to.
    QCOMPARE(preview->cellRect(columns).topLeft(), QPoint(0, first.height()));
    QVERIFY(preview->cellRect(preview->count() - 1).bottom() < preview->height());

    // Wider, more cells per row; narrower again, fewer.
    dialog.resize(width + 3 * first.width(), dialog.height());
    QTRY_VERIFY(preview->columns() > columns);
    dialog.resize(width, dialog.height());
    QTRY_COMPARE(preview->columns(), columns);
}

void TestReadTable::anotherTableIsGuessedAnew()
{
    // Two fonts in one file, each in a layout of its own: the dialog starts
    // with the guess, and the other table gets its own layout when chosen.
    QByteArray bytes = fixtureBytes(u"fonts/columns_msb6_low.c"_s);
    bytes.replace("matrix_font", "other_font");
    bytes += fixtureBytes(u"fonts/columns_2d.h"_s);
    const FoundTables tables = FoundTables::scan(bytes);
    ReadTableDialog dialog(tables, LayoutGuess::guess(tables), u"zwei.c"_s);
    auto *list = child<QListView>(dialog, u"tableList"_s);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(0, 0).data().toString(), u"other_font – 480 Werte, Zeile 5"_s);
    QCOMPARE(list->model()->index(1, 0).data().toString(), u"Font5x7 – 480 Werte, Zeile 58"_s);
    QCOMPARE(dialog.choice(), (ReadTableDialog::Choice{dialog.guess().table, dialog.guess().layout}));
    // Two fonts as good: not sure which is the one.
    QVERIFY(child<QLabel>(dialog, u"certainty"_s)->text().startsWith(u"Wahrscheinlich: "_s));
    const QList<ByteLayout> layouts{fontFixtures().at(4).layout, fontFixtures().at(1).layout};
    const int first = int(dialog.guess().table);
    for (const int table : {1 - first, first}) {
        list->setCurrentIndex(list->model()->index(table, 0));
        QCOMPARE(dialog.choice(), (ReadTableDialog::Choice{table, layouts[table]}));
        QVERIFY2(child<QLabel>(dialog, u"certainty"_s)->text().startsWith(u"Sicher: "_s),
                 qPrintable(child<QLabel>(dialog, u"certainty"_s)->text()));
    }
}

void TestReadTable::choiceMadeBefore()
{
    const FoundTables tables = fixtureTables(u"rows8_hd44780.c"_s);
    ReadTableDialog dialog(tables, LayoutGuess::guess(tables), u"rows8_hd44780.c"_s);
    ReadTableDialog::Choice remembered{0, fontFixtures().at(5).layout};
    remembered.layout.firstCode = 0;
    remembered.layout.skip = 8;
    dialog.setChoice(remembered);
    QCOMPARE(dialog.choice(), remembered);
    QCOMPARE(child<QSpinBox>(dialog, u"skip"_s)->value(), 8);
    QCOMPARE(child<TablePreview>(dialog, u"preview"_s)->count(), 95);
}

void TestReadTable::noWholeCharacter()
{
    const FoundTables tables = FoundTables::scan("int t[] = {1, 2, 3, 4, 5, 6, 7};");
    ReadTableDialog dialog(tables, LayoutGuess::guess(tables), u"t.c"_s);
    QVERIFY(okButton(dialog)->isEnabled());
    child<QComboBox>(dialog, u"orientation"_s)->setCurrentIndex(1);
    child<QComboBox>(dialog, u"rowBytes"_s)->setCurrentIndex(1);
    QVERIFY(!okButton(dialog)->isEnabled());
    QCOMPARE(child<QLabel>(dialog, u"summary"_s)->text(), u"Die Tabelle enthält in diesem Aufbau kein ganzes Zeichen."_s);
}

// Two fonts in one file, each in a layout of its own.
QByteArray twoFonts()
{
    QByteArray bytes = fixtureBytes(u"fonts/columns_msb6_low.c"_s);
    bytes.replace("matrix_font", "other_font");
    return bytes + fixtureBytes(u"fonts/columns_2d.h"_s);
}

void TestReadTable::unsureGuessOffersReadings()
{
    // Not sure which table is the font: both are offered, the guess first,
    // each chosen with the keys or the mouse, the preview and the verdict
    // following the choice, and Enter reads the one chosen.
    const FoundTables tables = FoundTables::scan(twoFonts());
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables);
    QCOMPARE(guess.certainty, LayoutGuess::Certainty::Likely);
    ReadTableDialog dialog(tables, guess, u"zwei.c"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = child<QListWidget>(dialog, u"alternatives"_s);
    QVERIFY(list->isVisible());
    QVERIFY(list->count() >= 2 && list->count() <= 4);
    QCOMPARE(list->currentRow(), 0);
    QVERIFY2(list->item(0)->text().startsWith(tables.name(guess.table) + u", wahrscheinlich\n"_s),
             qPrintable(list->item(0)->text()));
    const QList<LayoutGuess::Guess> ranked = LayoutGuess::ranked(tables, {}, 3);
    QCOMPARE(list->count(), ranked.size());
    QCOMPARE(ranked.at(1).table, 1 - guess.table);

    // Alt+V goes to the list, Down takes the next reading.
    QTest::keyClick(&dialog, Qt::Key_V, Qt::AltModifier);
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(dialog.choice(), (ReadTableDialog::Choice{ranked.at(1).table, ranked.at(1).layout}));
    const auto *preview = child<TablePreview>(dialog, u"preview"_s);
    const ByteTable other = tables.table(ranked.at(1).table);
    QCOMPARE(preview->character(33), ranked.at(1).layout.decode(reinterpret_cast<const quint8 *>(other.values().data())
                                                                 + ranked.at(1).layout.characterStart(33)));
    QCOMPARE(child<QLabel>(dialog, u"certainty"_s)->text(),
             LayoutGuess::judge(tables, ranked.at(1).table, ranked.at(1).layout).reason);

    // A click on the first takes the guess again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(dialog.choice(), (ReadTableDialog::Choice{guess.table, guess.layout}));
    QCOMPARE(child<QLabel>(dialog, u"certainty"_s)->text(), guess.reason);
    // A field changed by hand: no offered reading is marked.
    child<QComboBox>(dialog, u"polarity"_s)->setCurrentIndex(guess.layout.activeHigh ? 1 : 0);
    QCOMPARE(list->currentRow(), -1);

    list->setFocus();
    // With none marked, the first key marks the first reading, as lists do.
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.choice(), (ReadTableDialog::Choice{ranked.constLast().table, ranked.constLast().layout}));
}

void TestReadTable::rememberedChoiceIsJudged()
{
    // Regression: a remembered choice that shows every character inverted
    // was called sure, in the words of the guess it was not.
    const FoundTables tables = fixtureTables(u"columns_flat.c"_s);
    const LayoutGuess::Guess guess = LayoutGuess::guess(tables);
    ReadTableDialog dialog(tables, guess, u"columns_flat.c"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Sure: nothing else offered, nothing to go back to.
    QVERIFY(!child<QListWidget>(dialog, u"alternatives"_s)->isVisible());
    auto *toGuess = child<QPushButton>(dialog, u"toGuess"_s);
    QVERIFY(!toGuess->isEnabled());

    ReadTableDialog::Choice remembered{guess.table, guess.layout};
    remembered.layout.activeHigh = false;
    dialog.setChoice(remembered);
    const auto *certainty = child<QLabel>(dialog, u"certainty"_s);
    QCOMPARE(certainty->text(), u"Unsicher: In diesem Aufbau steht kein dunkles Leerzeichen mit „!“ danach, und der "
                                "Vorschlag des Programms passt besser; bitte Aufbau und Vorschau prüfen."_s);
    QVERIFY(toGuess->isEnabled());
    QCOMPARE(toGuess->text(), u"Vorschla&g des Programms"_s);

    // The button, by its key, goes back to the guess; Enter then reads it.
    QTest::keyClick(&dialog, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(dialog.choice(), (ReadTableDialog::Choice{guess.table, guess.layout}));
    QCOMPARE(certainty->text(), guess.reason);
    QVERIFY(!toGuess->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.choice(), (ReadTableDialog::Choice{guess.table, guess.layout}));
}

void TestReadTable::enterInAnOpenDropDownChooses_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("orientation");
    QTest::newRow("Anordnung") << u"orientation"_s << 0;
    QTest::newRow("Bits") << u"bit"_s << 0;
    QTest::newRow("Zeilenbytes") << u"rowBytes"_s << 1;
    QTest::newRow("Polarität") << u"polarity"_s << 0;
}

// Regression: Down and Enter in an open drop-down are the drop-down's: Enter
// chooses the entry and closes it, and the dialog stays open.
void TestReadTable::enterInAnOpenDropDownChooses()
{
    QFETCH(QString, box);
    QFETCH(int, orientation);
    const FoundTables tables = fixtureTables(u"columns_flat.c"_s);
    ReadTableDialog dialog(tables, LayoutGuess::guess(tables), u"columns_flat.c"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    child<QComboBox>(dialog, u"orientation"_s)->setCurrentIndex(orientation);
    auto *combo = child<QComboBox>(dialog, box);
    combo->setFocus();
    QCOMPARE(combo->currentIndex(), 0);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(combo->view()->isVisible());
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QWidget *keys = popup->focusWidget() ? popup->focusWidget() : popup;
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Enter again, on the closed drop-down, reads the table.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestReadTable)
#include "tst_readtable.moc"
