// SPDX-License-Identifier: MIT
// "Zeichensatz lesen": the guess shown and taken with Enter, the fields and
// the live preview and its rows following the dialog's width, another table
// guessed anew, a choice made before.
#include "FontFixtures.h"
#include "Golden.h"
#include "setwindow/ReadTableDialog.h"
#include "setwindow/TablePreview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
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

QTEST_MAIN(TestReadTable)
#include "tst_readtable.moc"
