// SPDX-License-Identifier: MIT
// The main window as a user works it: clicks routed by the window to the
// front-most control under the pointer, and what the window then shows.
#include "document/CharacterDocument.h"
#include "document/Commands.h"
#include "editor/Main_Unit.h"
#include "toolkit/TMenu.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPanel.h"
#include "toolkit/TSpeedButton.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;
using MainDesign::kColumns;
using MainDesign::kRows;

namespace {

using MainDesign::kColumnWeights;
// A lamp counts as lit only when its pixel is exactly this colour; any other shade, including a
// dark red, reads as off.
const QColor kLitRed{0xff, 0, 0};

// Writes a value the way the row code labels show it: upper-case hexadecimal, padded on the left
// to three digits, then "H". For example, 247 becomes "F7", then "0F7", then "0F7H". Longer values
// are not cut, so 4095 gives "FFFH".
QString expectedRowCode(int value) { return QString::number(value, 16).toUpper().rightJustified(3, u'0') + u'H'; }

// The character as the test believes it to be.
struct Character
{
    // Indexed [row - 1][column - 1], while every caller counts rows and columns from 1.
    // Value-initialised to all false, so a default or empty-braced Character is the dark
    // character.
    std::array<std::array<bool, kColumns>, kRows> lit{};

    // Flips one lamp, with row and column counted from 1. There is no range check, so callers keep
    // row in 1..kRows and column in 1..kColumns.
    void toggle(int row, int column) { lit[row - 1][column - 1] = !lit[row - 1][column - 1]; }
    // Starts from 255, the code of a dark row, and takes off the weight of each lit column. The
    // tests rely on weights 16, 8, 4, 2, 1 from left to right. For example, columns 1 and 2 lit
    // give 255 - 16 - 8 = 231, which is 0E7H. A full row gives 255 - 31 = 224, which is 0E0H.
    int rowCode(int row) const
    {
        int code = 255;
        for (int column = 1; column <= kColumns; ++column)
            code -= lit[row - 1][column - 1] ? kColumnWeights[column - 1] : 0;
        return code;
    }
};

// Drives a shown main window through its native window with synthetic mouse and key events, and
// reads back labels, colours and pixels. Every position it hands out or accepts is in the form's
// own coordinates.
class Editor
{
public:
    // show() creates the native window, so windowHandle() returns it afterwards. Every click and
    // key helper below sends its events to that handle.
    Editor()
    {
        form.show();
        window = form.windowHandle();
    }

    // Looks a control up by object name among all descendants. If no control of type T has that
    // name, the test aborts instead of getting a null pointer. A control of a different type
    // counts as missing.
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        auto *widget = form.findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    // Maps the centre of the control's own rectangle into form coordinates. The form is the
    // top-level widget, so these are the coordinates the window events expect.
    QPoint centreOf(const QString &name) const
    {
        const QWidget *widget = control(name);
        return widget->mapTo(&form, widget->rect().center());
    }
    // The false argument picks one of a lamp's two pictures. The layout test checks that both
    // pictures sit at the same place, so either centre is the lamp's centre.
    QPoint lampCentre(int row, int column) const
    {
        return centreOf(MainDesign::gridLampName(row, column, false));
    }
    QPoint previewCentre(int row, int column) const
    {
        return centreOf(MainDesign::previewLampName(row, column, false));
    }
    // A spot on the window's surface where no control lies.
    QPoint freeSurface() const
    {
        // This fixed spot is checked against the real layout on every call. If a control ever
        // covers it, the test stops instead of clicking that control by mistake.
        const QPoint spot{12, 300};
        if (form.childAt(spot))
            qFatal("the free-surface spot is covered by a control");
        return spot;
    }

    // A press and a release at the same point with no modifiers; the buttons other than the left
    // one are used by the LED test cases.
    void click(QPoint pos, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(window, button, {}, pos); }
    void key(const QKeySequence &keys) { QTest::keySequence(window, keys); }
    // Ctrl+Z, the key the window binds to undo.
    void undo() { key(QKeySequence(Qt::CTRL | Qt::Key_Z)); }
    // QUndoStack::count() also counts commands that were undone and not yet dropped by a later
    // push. The callers that compare it therefore never undo first.
    int steps() const { return form.document()->undoStack()->count(); }
    void clickLamp(int row, int column) { click(lampCentre(row, column)); }
    // Clears through the "Alles Löschen" button, the same way a user does.
    void clear() { click(centreOf(u"SBtnClear"_s)); }

    QString rowCode(int row) const { return control<TLabel>(u"lblHEX%1"_s.arg(row))->text(); }
    TColor colour(const QString &name) const { return control<TLabel>(name)->fontColor(); }
    // True if either overlay, over the grid or over the preview, is visible.
    bool overlaysShown() const
    {
        return control(u"pnlLedTest"_s)->isVisible() || control(u"pnlLedTest1"_s)->isVisible();
    }

    // The code line as the user reads it: the labels of its panel from left to right.
    QString codeLine() const
    {
        // findChildren gives no left-to-right order, so the labels are sorted by x first. They are
        // joined with nothing between them, which is why the expected lines read "DEFB0FFH"
        // without the blank that the clipboard and the screen reader text have.
        QList<TLabel *> labels = control(u"Panel2"_s)->findChildren<TLabel *>();
        std::sort(labels.begin(), labels.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        QStringList texts;
        for (const TLabel *label : labels)
            texts << label->text();
        return texts.join(QString());
    }

    // Every lamp of the grid and of the preview shows what the character says,
    // and every row code reads 255 less the weights of its lit lamps.
    void verifyShows(const Character &character)
    {
        // One grab of the whole form serves every pixel test. It renders the widgets themselves,
        // not what is on the screen.
        const QImage shown = form.grab().toImage();
        for (int row = 1; row <= kRows; ++row) {
            // The row code is checked before the pixels so that a wrong code is reported as such.
            QCOMPARE(rowCode(row), expectedRowCode(character.rowCode(row)));
            for (int column = 1; column <= kColumns; ++column) {
                const bool lit = character.lit[row - 1][column - 1];
                const QString where = u"lamp (%1, %2)"_s.arg(row).arg(column);
                // Each side of == is a bool, so a lamp fails both when it is red but should be
                // dark and when it is dark but should be red.
                QVERIFY2((shown.pixelColor(lampCentre(row, column)) == kLitRed) == lit, qPrintable(where));
                QVERIFY2((shown.pixelColor(previewCentre(row, column)) == kLitRed) == lit,
                         qPrintable(u"preview "_s + where));
            }
        }
    }

    // Nothing marked: every label at its resting colour.
    void verifyUnmarked() const { verifyMarked(0, 0); }
    // Row 0 and weight 0 match no row and no weight label, so passing them checks that every label
    // is at its resting colour. A marked row shows a purple number and a red code, and a marked
    // column shows a maroon weight. The colours before the first click are checked on their own in
    // startsDarkAndUnmarked against clWindowText.
    void verifyMarked(int row, int weight) const
    {
        for (int r = 1; r <= kRows; ++r) {
            QCOMPARE(colour(u"lblZ%1"_s.arg(r)), r == row ? clPurple : clBlack);
            QCOMPARE(colour(u"lblHEX%1"_s.arg(r)), r == row ? clRed : clBlue);
        }
        // The weight labels are named by weight, not by column, for example "lbl16" and "lbl1".
        for (int w : kColumnWeights)
            QCOMPARE(colour(u"lbl%1"_s.arg(w)), w == weight ? clMaroon : clBlack);
    }

    // Built first and shown by the constructor. window does not own what it points to and stays
    // valid while form lives.
    TForm1 form;
    QWindow *window = nullptr;
};

} // namespace

// Each slot that has a _data companion runs once for each row that companion adds.
class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void hexTextToInt_data();
    void hexTextToInt();

    void startsDarkAndUnmarked();
    void workedExample();
    void fullRowInAnyOrder_data();
    void fullRowInAnyOrder();
    void randomUseKeepsCodesAndPreviewTrue();
    void repaintedPartsMatchAWholeRepaint();
    void clickNeedsPressAndReleaseOnTheLamp();
    void doubleClickSwitchesOnce();
    void clearSwitchesEverythingOff();

    void markingFollowsTheLastLamp();
    void freeSurfaceClickRemovesTheMark();
    void clicksThatChangeNothing_data();
    void clicksThatChangeNothing();

    void ledTestLightsEverythingWhileHeld_data();
    void ledTestLightsEverythingWhileHeld();
    void ledTestReleasedElsewhere_data();
    void ledTestReleasedElsewhere();
    void ledTestEndsWhenTheWindowLosesActivation();
    void ledTestOverlaysHoldEachLampOnce();

    void undoAndRedoBringBackEveryState_data();
    void undoAndRedoBringBackEveryState();
    void markingAfterUndoAndRedo();
    void onlyChangesAreSteps();
    void editingAids_data();
    void editingAids();
    void extrasListsTheHistoryAndTheAids();
    void fileKeysAskForTheSetsCommand_data();
    void fileKeysAskForTheSetsCommand();

    void screenReaderNamesAndStates();
    void copyCodeLine();
    void pasteCodeLine_data();
    void pasteCodeLine();

    void layout();
    void codeLineLabelsNeverOverlap();
    void fontsHaveThePixelHeightsAsked_data();
    void fontsHaveThePixelHeightsAsked();
};

// All expected values follow one rule: each character shifts the value four bits to the left and
// adds its digit. A character that is not a hexadecimal digit adds 0, and the value wraps at 32
// bits. For example, "0FFH" ends on H, which counts as 0, giving 0xFF0. "FFFFFFFFH" gives
// 0xFFFFFFF0, which is -16. In "123456789" the first digit is shifted out, leaving 0x23456789.
void TestEditor::hexTextToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("rowCode");   // the value as the window writes it into a row code
    QTest::newRow("dark row") << u"0FF"_s << 255;
    QTest::newRow("full row") << u"0E0"_s << 224;
    QTest::newRow("one lamp") << u"0F7"_s << 247;
    QTest::newRow("largest three digits") << u"FFF"_s << 4095;
    QTest::newRow("lower case") << u"0ef"_s << 239;
    QTest::newRow("mixed case") << u"aBc"_s << 0xabc;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("zeros") << u"000"_s << 0;
    QTest::newRow("first three of 1000H") << u"100"_s << 256;
    QTest::newRow("single digit") << u"7"_s << 7;
    // Our choice: a character that is no hexadecimal digit counts as 0 and keeps its place.
    QTest::newRow("not a digit in the middle") << u"1G1"_s << 257;
    QTest::newRow("nothing but non-digits") << u"xyz"_s << 0;
    QTest::newRow("the H of a row code") << u"0FFH"_s << 0xff0;
    // Regression: only a to z are upper-cased; "ß" must not grow into "SS".
    QTest::newRow("sharp s keeps one place") << u"1ß"_s << 16;
    // Regression: the ligature "ﬀ" is one non-digit, not the digits "FF".
    QTest::newRow("ligature ff is no digit") << u"ﬀ1"_s << 1;
    // Longer texts wrap like the 32-bit value they stand for, never overflow.
    // Regression: a row code below 0 wraps as the 8-bit code it is, never a minus sign ("0-1H").
    QTest::newRow("eight digits") << u"FFFFFFFF"_s << -1;
    QTest::newRow("nine digits") << u"123456789"_s << 0x23456789;
    QTest::newRow("row code below 0 and its H") << u"FFFFFFFFH"_s << -16;
}

// The copy lets the test check that the function leaves its argument untouched, even though it
// receives it by reference.
void TestEditor::hexTextToInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const QString before = text;
    QCOMPARE(TForm1::HexTextToInt(text), value);
    QCOMPARE(text, before);

    // Row 1 starts at 0FFH; a "lamp" of weight 255 - value switched on through
    // the API leaves the value there, as the 8-bit row code it is: every
    // text written has the row code's form.
    TForm1 form;
    // With value 4095 the weight is -3840, so the row is left at 4095 and its label must read
    // "0FFH", since 4095 & 0xFF is 0xFF. With value -16 the weight is 271, and the label must read
    // "0F0H".
    form.RowLedOn(0xFF - value, 1);
    const QString written = form.findChild<TLabel *>(u"lblHEX1"_s)->text();
    static const QRegularExpression rowCodeForm(u"^0[0-9A-F]{2}H$"_s);
    QVERIFY2(rowCodeForm.match(written).hasMatch(), qPrintable(written));
    // chopped(1) drops the trailing H, so the parser sees only the three digits and does not shift
    // in an extra 0.
    QCOMPARE(TForm1::HexTextToInt(written.chopped(1)), value & 0xFF);
}

void TestEditor::startsDarkAndUnmarked()
{
    Editor e;
    e.verifyShows({});
    // In the dark character each of the seven rows reads 0FFH.
    QCOMPARE(e.codeLine(), u"DEFB0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_s);
    QVERIFY(!e.overlaysShown());
    for (int row = 1; row <= kRows; ++row) {
        QCOMPARE(e.colour(u"lblZ%1"_s.arg(row)), clWindowText);
        QCOMPARE(e.colour(u"lblHEX%1"_s.arg(row)), clBlue);
    }
    for (int w : kColumnWeights)
        QCOMPARE(e.colour(u"lbl%1"_s.arg(w)), clWindowText);
    // The number label and the title are compared as exact strings.
    QCOMPARE(e.control<TLabel>(u"Label1"_s)->text(), u"517203"_s);
    QCOMPARE(e.form.windowTitle(), u"Rasterling für Ferolt Juni 2001"_s);
}

// Traced through the weights: column 2 on gives 255 - 8 = 247 (0F7H). Column 1 on as well gives
// 247 - 16 = 231 (0E7H). Column 2 off again gives 255 - 16 = 239 (0EFH).
void TestEditor::workedExample()
{
    Editor e;
    Character character;
    const std::array<std::pair<int, QString>, 3> steps{{{2, u"0F7H"_s}, {1, u"0E7H"_s}, {2, u"0EFH"_s}}};
    for (const auto &[column, code] : steps) {
        e.clickLamp(3, column);
        character.toggle(3, column);
        QCOMPARE(e.rowCode(3), code);
        e.verifyShows(character);
    }
}

void TestEditor::fullRowInAnyOrder_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("row 1, left to right") << 1 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("row 7, scattered") << 7 << QList<int>{4, 1, 5, 3, 2};
}

// Each lamp of the row is switched on once and then off once, in a second, different order. This
// shows that the code depends only on which lamps are lit, not on the order of the clicks.
void TestEditor::fullRowInAnyOrder()
{
    QFETCH(int, row);
    QFETCH(QList<int>, order);
    Editor e;
    Character character;
    const auto switchAll = [&](const QList<int> &columns) {
        for (int column : columns) {
            e.clickLamp(row, column);
            character.toggle(row, column);
            // Only the lamp's own row code changes.
            for (int r = 1; r <= kRows; ++r)
                QCOMPARE(e.rowCode(r), expectedRowCode(character.rowCode(r)));
        }
    };
    // After all five columns the row reads 255 - 31 = 224, which is 0E0H.
    switchAll(order);
    QCOMPARE(e.rowCode(row), u"0E0H"_s);
    // Reversing and then rotating by two gives a new order. For row 1 the order {1, 2, 3, 4, 5}
    // becomes {5, 4, 3, 2, 1} and then {3, 2, 1, 5, 4}.
    std::reverse(order.begin(), order.end());
    std::rotate(order.begin(), order.begin() + 2, order.end());
    switchAll(order);
    QCOMPARE(e.rowCode(row), u"0FFH"_s);
    e.verifyShows(character);
}

// A fixed seed gives the same 600 actions on every run. About 70 in 100 are lamp clicks, 8 are
// clears, 10 are clicks on the free surface, and 12 are full clicks on the LED test with a random
// button.
void TestEditor::randomUseKeepsCodesAndPreviewTrue()
{
    Editor e;
    Character character;
    QRandomGenerator random(20010601);
    const std::array<Qt::MouseButton, 3> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int step = 0; step < 600; ++step) {
        const int action = random.bounded(100);
        if (action < 70) {
            const int row = random.bounded(1, kRows + 1), column = random.bounded(1, kColumns + 1);
            e.clickLamp(row, column);
            character.toggle(row, column);
        } else if (action < 78) {
            e.clear();
            character = {};
        } else if (action < 88) {
            e.click(e.freeSurface());
        } else {
            // A full click ends with its release, so the overlays must be hidden again by the
            // checks that follow.
            e.click(e.centreOf(u"SBtnLedTest"_s), buttons[random.bounded(3)]);
        }
        for (int row = 1; row <= kRows; ++row)
            QCOMPARE(e.rowCode(row), expectedRowCode(character.rowCode(row)));
        QVERIFY(!e.overlaysShown());
        // Row codes and overlays are checked after every step, and pixels on every twentieth step
        // and once more at the end.
        if (step % 20 == 0)
            e.verifyShows(character);
    }
    e.verifyShows(character);
}

// Guards the repaints of only what changed (panel fill inside the frame, kept
// label shapes, lamps raised only when they switch): what reaches the screen
// is what a whole repaint of the window draws.
void TestEditor::repaintedPartsMatchAWholeRepaint()
{
    Editor e;
    // grabWindow reads pixels from the screen, so the window has to be exposed before any
    // comparison means anything.
    QVERIFY(QTest::qWaitForWindowExposed(&e.form));
    QList<Glyph> glyphs;
    // Every code in these eight glyphs lies between 0E0H and 0FFH, so each one is a valid
    // character. For example, with i = 7 the codes are 0xE7, 0xF8 and 0xF8.
    for (int i = 0; i < 8; ++i)
        glyphs.append(Glyph(Glyph::RowCodes{quint8(0xE0 + i), 0xF5, quint8(0xFF - i), 0xEE, 0xE0, quint8(0xF1 + i), 0xFB}));
    QRandomGenerator random(19990817);
    for (int step = 0; step < 120; ++step) {
        const int action = random.bounded(100);
        if (action < 60)
            e.clickLamp(random.bounded(1, kRows + 1), random.bounded(1, kColumns + 1));
        else if (action < 66)
            e.clear();
        else if (action < 74)
            e.click(e.freeSurface());
        else if (action < 82)
            e.undo();
        else if (action < 86)
            e.form.document()->reset(glyphs, 32);
        else
            e.form.document()->select(random.bounded(e.form.document()->count()));
        // Posted events are flushed and processed first, so that pending partial repaints reach
        // the screen before it is read.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Both images are converted to one format, because QImage's == returns false when the
        // formats differ, even if the pixels match.
        const QImage onScreen = e.form.screen()->grabWindow(e.form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = e.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(onScreen == whole, qPrintable(u"after step %1, action %2"_s.arg(step).arg(action)));
    }
}

// The press lands on lamp (2, 3) and the release on its neighbour, so no lamp may switch. Row 2
// may not be marked either, so its number stays at the start colour.
void TestEditor::clickNeedsPressAndReleaseOnTheLamp()
{
    Editor e;
    const QPoint lamp = e.lampCentre(2, 3);
    const QPoint neighbour = e.lampCentre(2, 4);
    QTest::mousePress(e.window, Qt::LeftButton, {}, lamp);
    QTest::mouseMove(e.window, neighbour);
    QTest::mouseRelease(e.window, Qt::LeftButton, {}, neighbour);
    e.verifyShows({});
    QCOMPARE(e.colour(u"lblZ2"_s), clWindowText);
}

// A double click sends more than one press. The lamp still ends up on, so it was switched exactly
// once.
void TestEditor::doubleClickSwitchesOnce()
{
    Editor e;
    QTest::mouseDClick(e.window, Qt::LeftButton, {}, e.lampCentre(4, 4));
    Character character;
    character.toggle(4, 4);
    e.verifyShows(character);
}

void TestEditor::clearSwitchesEverythingOff()
{
    Editor e;
    // The column (row % kColumns) + 1 lights one lamp per row: column 2 in row 1 and in row 6, and
    // column 1 in row 5.
    for (int row = 1; row <= kRows; ++row)
        e.clickLamp(row, (row % kColumns) + 1);
    e.clear();
    e.verifyShows({});
    e.verifyUnmarked();
    QCOMPARE(e.codeLine(), u"DEFB0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_s);

    // Clearing a dark character only removes the mark; the next click switches on.
    e.clickLamp(6, 2);
    // The first clear switches lamp (6, 2) off and the second one works on a dark character. The
    // click after them must still switch on, so no state is left inverted.
    e.clear();
    e.clear();
    e.verifyShows({});
    e.clickLamp(6, 2);
    Character character;
    character.toggle(6, 2);
    e.verifyShows(character);
}

// The expected weights are those of the columns clicked: column 2 is 8, column 5 is 1 and column 1
// is 16.
void TestEditor::markingFollowsTheLastLamp()
{
    Editor e;
    e.clickLamp(3, 2);
    e.verifyMarked(3, 8);
    e.clickLamp(5, 5);
    e.verifyMarked(5, 1);
    // Switching off marks just as switching on does.
    e.clickLamp(3, 2);
    e.verifyMarked(3, 8);
    e.clickLamp(7, 1);
    e.verifyMarked(7, 16);
}

void TestEditor::freeSurfaceClickRemovesTheMark()
{
    Editor e;
    e.clickLamp(3, 2);
    e.clickLamp(5, 5);
    // A click on the free surface removes only the mark, so the code line must be unchanged.
    const QString before = e.codeLine();
    e.click(e.freeSurface());
    e.verifyUnmarked();
    QCOMPARE(e.codeLine(), before);
}

void TestEditor::clicksThatChangeNothing_data()
{
    QTest::addColumn<QString>("target");
    // Each offset is a point inside its target control, so the click lands on that control and not
    // on a lamp.
    QTest::addColumn<QPoint>("offset");   // from the control's top-left corner
    QTest::newRow("row number label") << u"lblZ2"_s << QPoint(4, 10);
    QTest::newRow("column weight label") << u"lbl4"_s << QPoint(4, 10);
    QTest::newRow("number label") << u"Label1"_s << QPoint(3, 5);
    QTest::newRow("row code label") << u"lblHEX6"_s << QPoint(5, 5);
    QTest::newRow("editor grid between lamps") << u"Panel1"_s << QPoint(2 + 24 + 34, 2 + 24 + 34);
    QTest::newRow("editor grid edge") << u"Panel1"_s << QPoint(1, 100);
    QTest::newRow("code line panel") << u"Panel2"_s << QPoint(4, 4);
    QTest::newRow("preview lamp") << MainDesign::previewLampName(3, 2, false) << QPoint(8, 8);
    QTest::newRow("preview between lamps") << u"Panel3"_s << QPoint(3, 3);
    QTest::newRow("cool bar") << u"CoolBar1"_s << QPoint(200, 12);
}

// The spot gets a single click and then a double click. Neither may switch a lamp or move the
// mark, which stays on (1, 5): row 1 with weight 1, from the last lamp clicked.
void TestEditor::clicksThatChangeNothing()
{
    QFETCH(QString, target);
    QFETCH(QPoint, offset);
    Editor e;
    e.clickLamp(3, 2);
    e.clickLamp(1, 5);
    Character character;
    character.toggle(3, 2);
    character.toggle(1, 5);

    e.click(e.control(target)->mapTo(&e.form, offset));
    QTest::mouseDClick(e.window, Qt::LeftButton, {}, e.control(target)->mapTo(&e.form, offset));
    e.verifyShows(character);
    e.verifyMarked(1, 1);
}

void TestEditor::ledTestLightsEverythingWhileHeld_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestEditor::ledTestLightsEverythingWhileHeld()
{
    QFETCH(Qt::MouseButton, button);
    Editor e;
    Character character;
    for (auto [row, column] : {std::pair{1, 1}, {4, 3}, {7, 5}}) {
        e.clickLamp(row, column);
        character.toggle(row, column);
    }
    const QString codeLine = e.codeLine();
    // The grid and the preview are grabbed before and after the test, so that even pixels outside
    // the lamp centres must come back the same.
    const auto gridAndPreview = [&e] {
        return std::pair{e.control(u"Panel1"_s)->grab().toImage(), e.control(u"Panel3"_s)->grab().toImage()};
    };
    const auto before = gridAndPreview();

    const QPoint ledTest = e.centreOf(u"SBtnLedTest"_s);
    // The overlays must appear on the press alone, before any release.
    QTest::mousePress(e.window, button, {}, ledTest);
    QVERIFY(e.overlaysShown());
    Character allLit;
    for (auto &row : allLit.lit)
        row.fill(true);
    const QImage held = e.form.grab().toImage();
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            // Every lamp centre of the grid and of the preview must be red while the button is
            // held, whatever the character is.
            QCOMPARE(held.pixelColor(e.lampCentre(row, column)), kLitRed);
            QCOMPARE(held.pixelColor(e.previewCentre(row, column)), kLitRed);
        }
    }
    QTest::mouseRelease(e.window, button, {}, ledTest);

    QVERIFY(!e.overlaysShown());
    e.verifyShows(character);
    // The mark is still the one from the last lamp clicked before the test, (7, 5), whose weight
    // is 1.
    e.verifyMarked(7, 1);
    QCOMPARE(e.codeLine(), codeLine);
    QVERIFY(gridAndPreview() == before);
}

void TestEditor::ledTestReleasedElsewhere_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("over a lamp under the overlay") << MainDesign::gridLampName(3, 3, false);
    QTest::newRow("over Alles Löschen") << u"SBtnClear"_s;
    QTest::newRow("outside the window") << QString();
}

// The release happens away from the LED test button: over a lamp, over the clear button, or
// outside the window. It must neither switch that lamp nor clear the character, and it must still
// hide the overlays.
void TestEditor::ledTestReleasedElsewhere()
{
    QFETCH(QString, over);
    Editor e;
    e.clickLamp(2, 2);
    Character character;
    character.toggle(2, 2);
    // (-30, 600) lies left of the window's edge, so that release falls outside the window.
    const QPoint release = over.isEmpty() ? QPoint(-30, 600) : e.centreOf(over);

    QTest::mousePress(e.window, Qt::LeftButton, {}, e.centreOf(u"SBtnLedTest"_s));
    QTest::mouseMove(e.window, release);
    QTest::mouseRelease(e.window, Qt::LeftButton, {}, release);

    QVERIFY(!e.overlaysShown());
    e.verifyShows(character);
    // Lamp (2, 2) keeps its mark: row 2 with weight 8.
    e.verifyMarked(2, 8);
}

void TestEditor::ledTestEndsWhenTheWindowLosesActivation()
{
    Editor e;
    e.clickLamp(5, 3);
    Character character;
    character.toggle(5, 3);
    // The form has to be active first, so that activating the other window is a real change of
    // activation.
    e.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.form));

    QTest::mousePress(e.window, Qt::LeftButton, {}, e.centreOf(u"SBtnLedTest"_s));
    QVERIFY(e.overlaysShown());
    QWidget other;
    other.show();
    other.activateWindow();
    // No release is ever sent. The overlays have to hide only because the form lost activation.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!e.overlaysShown());
    e.verifyShows(character);
    e.verifyMarked(5, 4);
}

// Regression: the overlays' lit lamps are made by the first press of the LED
// test, and no press after it makes them again.
void TestEditor::ledTestOverlaysHoldEachLampOnce()
{
    Editor e;
    const QPoint ledTest = e.centreOf(u"SBtnLedTest"_s);
    for (int press = 0; press < 3; ++press) {
        QTest::mousePress(e.window, Qt::LeftButton, {}, ledTest);
        QTest::mouseRelease(e.window, Qt::LeftButton, {}, ledTest);
    }
    // Each overlay must have exactly one picture per lamp, 35 in all, after three presses. A
    // second press must not add another set.
    for (const QString &overlay : {u"pnlLedTest"_s, u"pnlLedTest1"_s})
        QCOMPARE(e.control(overlay)->findChildren<TImage *>().size(), kRows * kColumns);
}

void TestEditor::screenReaderNamesAndStates()
{
    Editor e;
    // "Image3_2" is the lit picture of lamp (3, 2) and "ImageOff3_2" is the unlit one. Both must
    // carry the same name and role, so the screen reader reports one switch per lamp.
    QAccessibleInterface *lit = QAccessible::queryAccessibleInterface(e.control(u"Image3_2"_s));
    QAccessibleInterface *unlit = QAccessible::queryAccessibleInterface(e.control(u"ImageOff3_2"_s));
    QAccessibleInterface *codeLine = QAccessible::queryAccessibleInterface(e.control(u"Panel2"_s));
    QVERIFY(lit && unlit && codeLine);
    for (QAccessibleInterface *picture : {lit, unlit}) {
        QCOMPARE(picture->text(QAccessible::Name), u"Zeile 3, Spalte 2"_s);
        QCOMPARE(picture->role(), QAccessible::CheckBox);
    }
    // Only the picture in front shows, and it tells the lamp's state.
    QVERIFY(lit->state().invisible);
    QVERIFY(!unlit->state().invisible && !unlit->state().checked);
    e.clickLamp(3, 2);
    QVERIFY(!lit->state().invisible && lit->state().checked);
    QVERIFY(unlit->state().invisible);
    // The screen reader name of the code line has a blank after DEFB, which the joined labels do
    // not have. Row 3 reads 0F7H after column 2 is switched on.
    QCOMPARE(codeLine->text(QAccessible::Name), u"DEFB 0FFH,0FFH,0F7H,0FFH,0FFH,0FFH,0FFH;0"_s);
    e.clear();
    QCOMPARE(codeLine->text(QAccessible::Name), u"DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_s);
    QVERIFY(lit->state().invisible);
    // The preview is no set of switches.
    QCOMPARE(QAccessible::queryAccessibleInterface(e.control(u"ImgLed3_2"_s))->role(), QAccessible::Graphic);
}

void TestEditor::copyCodeLine()
{
    Editor e;
    // The form is activated and waited on, so that the Ctrl+C key event reaches this window's
    // shortcut.
    e.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.form));
    e.clickLamp(1, 1);
    e.clickLamp(3, 2);
    QTest::keyClick(e.window, Qt::Key_C, Qt::ControlModifier);
    // Lamp (1, 1) gives 255 - 16 = 239 (0EFH) in row 1, and lamp (3, 2) gives 0F7H in row 3.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"DEFB 0EFH,0FFH,0F7H,0FFH,0FFH,0FFH,0FFH;0"_s);
}

void TestEditor::pasteCodeLine_data()
{
    QTest::addColumn<QString>("clipboard");
    // The order of the lit list matters: its last entry names the lamp the paste must leave
    // marked.
    QTest::addColumn<QList<QPoint>>("lit");   // (row, column); empty with a rejected line
    QTest::addColumn<bool>("accepted");
    // 0EFH lights column 1 of row 1, 0F7H lights column 2 of row 3, and 0E0H lights all of row 7.
    QTest::newRow("own form") << u"DEFB 0EFH,0FFH,0F7H,0FFH,0FFH,0FFH,0E0H;0"_s
                              << QList<QPoint>{{1, 1}, {3, 2}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}} << true;
    QTest::newRow("lower case, blanks around") << u"  defb  0feh , 0ffh,0ffh,0ffh,0ffh,0ffh, 0ffh ;0 \n"_s
                                               << QList<QPoint>{{1, 5}} << true;
    QTest::newRow("dark character") << u"DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_s << QList<QPoint>{} << true;
    QTest::newRow("0x prefix") << u"DEFB 0xEF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF;0"_s << QList<QPoint>{} << false;
    QTest::newRow("$ prefix") << u"DEFB $EF,$FF,$FF,$FF,$FF,$FF,$FF;0"_s << QList<QPoint>{} << false;
    // 0DFH is 223, below 224. That is more than the five weights 16 + 8 + 4 + 2 + 1 can take away
    // from 255.
    QTest::newRow("a code below 0E0H") << u"DEFB 0DFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_s << QList<QPoint>{} << false;
    QTest::newRow("six codes") << u"DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_s << QList<QPoint>{} << false;
    QTest::newRow("without ;0") << u"DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH"_s << QList<QPoint>{} << false;
    // The C form with a 0x prefix is accepted, while the same prefix inside a DEFB line is not.
    // 0xE7 is 231, which is columns 1 and 2 of row 7.
    QTest::newRow("C table row") << u"{0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xE7},"_s
                                 << QList<QPoint>{{1, 1}, {7, 1}, {7, 2}} << true;
    QTest::newRow("C row, bare, lower case, newline") << u"0xfe,0xff,0xff,0xff,0xff,0xff,0xff\n"_s
                                                      << QList<QPoint>{{1, 5}} << true;
    // 0x00 lies far below 0xE0, so a table in which lit means a set bit is rejected.
    QTest::newRow("C row, active high") << u"{0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}"_s << QList<QPoint>{}
                                        << false;
    QTest::newRow("C row of eight") << u"{0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF}"_s << QList<QPoint>{} << false;
    QTest::newRow("two lines") << u"DEFB 0FEH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0\nDEFB 0FEH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_s
                               << QList<QPoint>{} << false;
    QTest::newRow("other text") << u"Hallo"_s << QList<QPoint>{} << false;
    QTest::newRow("empty") << QString() << QList<QPoint>{} << false;
}

// Every case first lights lamp (2, 2), so a rejected paste shows up as that earlier character left
// in place.
void TestEditor::pasteCodeLine()
{
    QFETCH(QString, clipboard);
    QFETCH(QList<QPoint>, lit);
    QFETCH(bool, accepted);
    Editor e;
    e.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.form));
    e.clickLamp(2, 2);   // the character before
    Character character;
    character.toggle(2, 2);

    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(e.window, Qt::Key_V, Qt::ControlModifier);
    if (accepted) {
        character = {};
        for (const QPoint &lamp : lit)
            character.toggle(lamp.x(), lamp.y());
    }
    // Row codes, grid and preview agree, switched as clicks switch them.
    e.verifyShows(character);
    // An accepted paste marks the last lamp it switches on, and a paste that leaves everything
    // dark marks nothing. A rejected paste keeps the mark of lamp (2, 2), whose weight is 8.
    if (accepted && !lit.isEmpty())
        e.verifyMarked(lit.back().x(), kColumnWeights[lit.back().y() - 1]);
    else if (accepted)
        e.verifyUnmarked();
    else
        e.verifyMarked(2, 8);

    // A paste is one step of the history; a rejected one none.
    e.undo();
    Character before;
    if (accepted)
        before.toggle(2, 2);
    e.verifyShows(before);
}

void TestEditor::undoAndRedoBringBackEveryState_data()
{
    QTest::addColumn<QKeySequence>("redo");
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// states[i] is the character after i steps. states[0] is dark, and each click and the final clear
// add one entry.
void TestEditor::undoAndRedoBringBackEveryState()
{
    QFETCH(QKeySequence, redo);
    Editor e;
    QList<Character> states{Character{}};
    const auto clickLamp = [&](int row, int column) {
        e.clickLamp(row, column);
        states.append(states.last());
        states.last().toggle(row, column);
    };
    clickLamp(1, 1);
    clickLamp(3, 2);
    clickLamp(3, 1);
    clickLamp(3, 2);
    clickLamp(7, 5);
    e.clear();
    states.append(Character{});

    // Undo walks back from the last state but one down to the dark start, and each state is
    // checked on the way.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        e.undo();
        e.verifyShows(states[i]);
    }
    // An undo with nothing left to undo must leave the window as it is.
    e.undo();   // nothing more to undo
    e.verifyShows(states.first());
    QCOMPARE(e.codeLine(), u"DEFB0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;0"_s);
    for (qsizetype i = 1; i < states.size(); ++i) {
        e.key(redo);
        e.verifyShows(states[i]);
    }
    e.key(redo);   // nothing more to redo
    e.verifyShows(states.last());

    // A new edit after undoing drops what could have been redone.
    e.undo();
    e.clickLamp(4, 4);
    e.key(redo);
    Character expected = states[states.size() - 2];
    expected.toggle(4, 4);
    e.verifyShows(expected);
}

// An undo or a redo of one lamp's switch marks that lamp: column 1 gives weight 16 and column 3
// gives weight 4. Column 6 - 1 is column 5, whose weight is 1.
void TestEditor::markingAfterUndoAndRedo()
{
    Editor e;
    e.clickLamp(2, 3);
    e.clickLamp(5, 1);
    e.undo();   // one lamp's switch: that lamp is marked, as its click marked it
    e.verifyMarked(5, 16);
    e.undo();
    e.verifyMarked(2, 4);
    e.key(QKeySequence(Qt::CTRL | Qt::Key_Y));
    e.verifyMarked(2, 4);
    e.key(QKeySequence(Qt::CTRL | Qt::Key_Y));
    e.clear();
    e.clickLamp(6, 6 - 1);
    e.undo();
    e.verifyMarked(6, 1);
    e.undo();   // clearing changed many lamps: nothing is marked
    e.verifyUnmarked();
}

// A LED test click, a clear on a dark character, a shift of a dark character and a rejected paste
// all leave the character unchanged, so none of them may add a step.
void TestEditor::onlyChangesAreSteps()
{
    Editor e;
    e.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.form));
    const QPoint ledTest = e.centreOf(u"SBtnLedTest"_s);
    e.click(ledTest);
    e.clear();   // a dark character
    e.key(QKeySequence(Qt::CTRL | Qt::Key_Left));
    QGuiApplication::clipboard()->setText(u"Hallo"_s);
    e.key(QKeySequence(Qt::CTRL | Qt::Key_V));
    QCOMPARE(e.steps(), 0);

    e.clickLamp(4, 2);
    e.clear();
    // The click on (4, 2) is one step, and clearing the lit lamp is a second one.
    QCOMPARE(e.steps(), 2);
    e.undo();   // clearing lit lamps can be taken back
    Character character;
    character.toggle(4, 2);
    e.verifyShows(character);
}

void TestEditor::editingAids_data()
{
    QTest::addColumn<QKeySequence>("keys");
    // Shifting left drops (1, 1) out of the matrix and moves the other two lamps one column left.
    // Mirroring left to right maps column c to 6 - c, and mirroring top to bottom maps row r to 8
    // - r. Inverting leaves 35 - 3 = 32 lamps lit.
    QTest::addColumn<QList<QPoint>>("lit");   // (row, column) after the aid, from (1, 1), (2, 2), (7, 5)
    QTest::newRow("shift left") << QKeySequence(Qt::CTRL | Qt::Key_Left) << QList<QPoint>{{2, 1}, {7, 4}};
    QTest::newRow("shift right") << QKeySequence(Qt::CTRL | Qt::Key_Right) << QList<QPoint>{{1, 2}, {2, 3}};
    QTest::newRow("shift up") << QKeySequence(Qt::CTRL | Qt::Key_Up) << QList<QPoint>{{1, 2}, {6, 5}};
    QTest::newRow("shift down") << QKeySequence(Qt::CTRL | Qt::Key_Down) << QList<QPoint>{{2, 1}, {3, 2}};
    QTest::newRow("mirror left-right") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)
                                       << QList<QPoint>{{1, 5}, {2, 4}, {7, 1}};
    QTest::newRow("mirror top-bottom") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)
                                       << QList<QPoint>{{7, 1}, {6, 2}, {1, 5}};
    QList<QPoint> allButThree;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            if (!QList<QPoint>{{1, 1}, {2, 2}, {7, 5}}.contains(QPoint(row, column)))
                allButThree.append({row, column});
        }
    }
    QTest::newRow("invert") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I) << allButThree;
}

// An aid changes many lamps at once, so afterwards nothing is marked.
void TestEditor::editingAids()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QList<QPoint>, lit);
    Editor e;
    Character start;
    for (const QPoint lamp : {QPoint(1, 1), QPoint(2, 2), QPoint(7, 5)}) {
        e.clickLamp(lamp.x(), lamp.y());
        start.toggle(lamp.x(), lamp.y());
    }
    e.key(keys);
    Character expected;
    for (const QPoint &lamp : lit)
        expected.toggle(lamp.x(), lamp.y());
    e.verifyShows(expected);
    e.verifyUnmarked();
    // One step: lamps pushed out of the matrix come back with it.
    e.undo();
    e.verifyShows(start);
}

void TestEditor::extrasListsTheHistoryAndTheAids()
{
    Editor e;
    const auto *extras = e.form.findChild<TMenuItem *>(u"mnuExtras"_s);
    QStringList entries;
    // A separator has no shortcut, so its entry reads "- " with a trailing blank.
    for (const TMenuItem *item : extras->items())
        entries << item->caption() + u' ' + shortCutToText(item->shortCut());
    QCOMPARE(entries, (QStringList{u"&Info Strg+I"_s, u"- "_s, u"&Rückgängig Strg+Z"_s, u"&Wiederherstellen Strg+Y"_s,
                                   u"- "_s, u"Nach &links schieben Strg+Links"_s, u"Nach rec&hts schieben Strg+Rechts"_s,
                                   u"Nach &oben schieben Strg+Hoch"_s, u"Nach &unten schieben Strg+Herunter"_s, u"- "_s,
                                   u"Links und rechts &spiegeln Strg+Umschalt+H"_s,
                                   u"Oben und unten s&piegeln Strg+Umschalt+V"_s, u"In&vertieren Strg+Umschalt+I"_s,
                                   u"- "_s, u"&Zeichensatz… Strg+Umschalt+O"_s}));
    // Undo and redo are there while there is something to undo or redo.
    const auto *undo = e.form.findChild<TMenuItem *>(u"mnuUndo"_s);
    const auto *redo = e.form.findChild<TMenuItem *>(u"mnuRedo"_s);
    // Before any edit both entries are disabled. After one click only undo is enabled, and after
    // undoing it only redo is enabled.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    e.clickLamp(1, 1);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    e.undo();
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
}

void TestEditor::layout()
{
    Editor e;
    // The window has a fixed size: its minimum and maximum sizes are equal, and it has no maximise
    // button.
    QCOMPARE(e.form.size(), QSize(436, 478));
    QVERIFY(!(e.form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(e.form.minimumSize(), e.form.maximumSize());

    // Lamp (7, 5) and its preview lamp, in window coordinates: the editor
    // grid's controls sit inside its two-pixel edge, the preview has none.
    for (const bool lit : {true, false})
        QCOMPARE(e.control(MainDesign::gridLampName(7, 5, lit))->mapTo(&e.form, QPoint(0, 0)),
                 QPoint(64 + 2 + 184, 80 + 2 + 264));
    for (const bool lit : {true, false})
        QCOMPARE(e.control(MainDesign::previewLampName(7, 5, lit))->mapTo(&e.form, QPoint(0, 0)),
                 QPoint(320 + 8 + 64, 128 + 8 + 96));

    // Everything on a framed panel lies inside its edge.
    for (const QString &panelName : {u"Panel1"_s, u"Panel2"_s, u"pnlLedTest"_s}) {
        const auto *panel = e.control<TPanel>(panelName);
        // The rectangle shrunk by two pixels on each side is the area inside the frame. Children
        // are looked up under client() and mapped into the panel's coordinates.
        const QRect inside = panel->rect().adjusted(2, 2, -2, -2);
        for (const QWidget *child : panel->client()->findChildren<QWidget *>()) {
            const QRect bounds(child->mapTo(panel, QPoint(0, 0)), child->size());
            QVERIFY2(inside.contains(bounds), qPrintable(panelName + u' ' + child->objectName()));
        }
    }
    // The overlays cover the grid and the preview exactly.
    QCOMPARE(e.control(u"pnlLedTest"_s)->geometry(), e.control(u"Panel1"_s)->geometry());
    QCOMPARE(e.control(u"pnlLedTest1"_s)->geometry(), e.control(u"Panel3"_s)->geometry());

    const QWidget *number = e.control(u"Label1"_s);
    // The right end of the number label is at x + width, which must be 305.
    QCOMPARE(number->x() + number->width(), 305);
}

void TestEditor::codeLineLabelsNeverOverlap()
{
    Editor e;
    const auto verifyApart = [&] {
        QList<TLabel *> labels = e.control(u"Panel2"_s)->findChildren<TLabel *>();
        // The code line has 15 labels: DEFB, seven codes, six commas and ";0".
        QCOMPARE(labels.size(), 15);
        std::sort(labels.begin(), labels.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        for (qsizetype i = 1; i < labels.size(); ++i)
            QVERIFY2(labels[i - 1]->geometry().right() < labels[i]->x(), qPrintable(labels[i]->objectName()));
    };
    verifyApart();
    // The widest codes: every lamp lit, "0E0H" in every row; then a mixed character.
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column)
            e.clickLamp(row, column);
    }
    QCOMPARE(e.codeLine(), u"DEFB0E0H,0E0H,0E0H,0E0H,0E0H,0E0H,0E0H;0"_s);
    verifyApart();
    // With every lamp on, these clicks switch one lamp per row back off, which gives each row a
    // different code.
    for (int row = 1; row <= kRows; ++row)
        e.clickLamp(row, row % kColumns + 1);
    verifyApart();
}

void TestEditor::fontsHaveThePixelHeightsAsked_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window") << u"Form1"_s << 11 << false;
    QTest::newRow("LED-Test") << u"SBtnLedTest"_s << 11 << false;
    QTest::newRow("Alles Löschen") << u"SBtnClear"_s << 11 << true;
    QTest::newRow("number label") << u"Label1"_s << 11 << true;
    QTest::newRow("column weight") << u"lbl16"_s << 27 << true;
    QTest::newRow("row number") << u"lblZ7"_s << 27 << true;
    QTest::newRow("row code") << u"lblHEX4"_s << 13 << true;
    QTest::newRow("DEFB") << u"lblDEFB"_s << 13 << true;
}

void TestEditor::fontsHaveThePixelHeightsAsked()
{
    QFETCH(QString, control);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    Editor e;
    // findChild searches only the descendants, so the form itself is matched by its own object
    // name.
    const QWidget *widget = control == e.form.objectName() ? &e.form : e.control(control);
    // QFontInfo reports the font that was actually resolved, so the test sees the real pixel
    // height and not only the one asked for.
    const QFontInfo font(widget->font());
    QCOMPARE(font.pixelSize(), pixelHeight);
    QCOMPARE(font.bold(), bold);
}

void TestEditor::fileKeysAskForTheSetsCommand_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<Commands::Command>("command");
    QTest::newRow("Strg+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << Commands::Command::NewSet;
    QTest::newRow("Strg+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << Commands::Command::OpenSet;
    QTest::newRow("Strg+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << Commands::Command::SaveSet;
    QTest::newRow("Strg+Umschalt+S") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << Commands::Command::SaveSetAs;
    QTest::newRow("Strg+E") << QKeySequence(Qt::CTRL | Qt::Key_E) << Commands::Command::ExportSet;
    QTest::newRow("Strg+W") << QKeySequence(Qt::CTRL | Qt::Key_W) << Commands::Command::CloseSet;
}

// Strg+S and the other keys of the set's file did nothing in the main window:
// they ask the set window for its command, and change nothing here.
void TestEditor::fileKeysAskForTheSetsCommand()
{
    QFETCH(QKeySequence, keys);
    QFETCH(Commands::Command, command);
    Editor e;
    e.clickLamp(3, 2);
    const QImage before = e.form.grab().toImage();
    // The spy counts every emission of the request. Exactly one emission, carrying the matching
    // command, is allowed per key sequence.
    QSignalSpy asked(&e.form, &TForm1::setFileCommandRequested);
    e.key(keys);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).value<Commands::Command>(), command);
    // The whole window must look exactly as it did before the key, so the key changed nothing
    // here.
    QCOMPARE(e.form.grab().toImage(), before);
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because TestEditor is declared in this .cpp file.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
