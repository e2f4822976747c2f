// SPDX-License-Identifier: MIT
// 100,000 random user events on the main window, with its menu, dialog,
// history and editing aids, and after each the invariants that hold the
// editor together.
#include "document/CharacterDocument.h"
#include "editor/Main_Unit.h"
#include "FakeFacts.h"
#include "TestSupport.h"
#include "info/Info_Unit.h"
#include "menubar/MenuBar.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QRandomGenerator>
#include <QTest>
#include <QUndoStack>

#include <array>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEvents = 100000;
constexpr int kSetSize = 96;
constexpr int kFirstCode = 32;
using MainDesign::kColumns;
using MainDesign::kColumnWeights;
using MainDesign::kRows;

// Every short cut of the history and the editing aids.
const std::array<QKeySequence, 10> kEditKeys{
    QKeySequence(Qt::CTRL | Qt::Key_Z),         QKeySequence(Qt::CTRL | Qt::Key_Y),
    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Left),
    QKeySequence(Qt::CTRL | Qt::Key_Right),     QKeySequence(Qt::CTRL | Qt::Key_Up),
    QKeySequence(Qt::CTRL | Qt::Key_Down),      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H),
    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomUserEvents();

private:
    void verifyInvariants();
    QPoint centreOf(QWidget *widget) const { return widget->mapTo(m_form, widget->rect().center()); }

    TForm1 *m_form = nullptr;
    std::array<std::array<TImage *, kColumns>, kRows> m_unlit{}, m_previewUnlit{};
    std::array<TLabel *, kRows> m_rowCodes{}, m_rowNumbers{};
    std::array<TLabel *, kColumns> m_weights{};
    QWidget *m_overlay = nullptr, *m_previewOverlay = nullptr;
};

void TestSoak::verifyInvariants()
{
    int markedRows = 0, markedColumns = 0;
    const Glyph &character = m_form->document()->current();
    for (int r = 0; r < kRows; ++r) {
        int code = 255;
        for (int c = 0; c < kColumns; ++c) {
            // A lamp is lit when its unlit picture is covered; the preview and
            // the document must agree.
            const bool lit = m_unlit[r][c]->isCovered();
            QCOMPARE(m_previewUnlit[r][c]->isCovered(), lit);
            QCOMPARE(character.lit(r + 1, c + 1), lit);
            code -= lit ? kColumnWeights[c] : 0;
        }
        QCOMPARE(m_rowCodes[r]->text(), QString::number(code, 16).toUpper().rightJustified(3, u'0') + u'H');
        markedRows += m_rowNumbers[r]->fontColor() == clPurple;
        QCOMPARE(m_rowCodes[r]->fontColor() == clRed, m_rowNumbers[r]->fontColor() == clPurple);
    }
    for (TLabel *weight : m_weights)
        markedColumns += weight->fontColor() == clMaroon;
    QVERIFY(markedRows <= 1 && markedColumns <= 1);
    QVERIFY(!m_overlay->isVisible() && !m_previewOverlay->isVisible());
}

void TestSoak::randomUserEvents()
{
    FakeFacts facts;
    TForm1 form;
    TfrmInfo dialog(&facts);
    form.setInfoDialog(&dialog);
    // A set of dark characters, of which the events choose one now and then.
    form.document()->reset(QList<Glyph>(kSetSize), kFirstCode);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    m_form = &form;
    const auto find = [&form](const QString &name) {
        auto *widget = form.findChild<QWidget *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            m_unlit[r][c] = static_cast<TImage *>(find(MainDesign::gridLampName(r + 1, c + 1, false)));
            m_previewUnlit[r][c] = static_cast<TImage *>(find(MainDesign::previewLampName(r + 1, c + 1, false)));
        }
        m_rowCodes[r] = static_cast<TLabel *>(find(u"lblHEX%1"_s.arg(r + 1)));
        m_rowNumbers[r] = static_cast<TLabel *>(find(u"lblZ%1"_s.arg(r + 1)));
    }
    for (int c = 0; c < kColumns; ++c)
        m_weights[c] = static_cast<TLabel *>(find(u"lbl%1"_s.arg(kColumnWeights[c])));
    m_overlay = find(u"pnlLedTest"_s);
    m_previewOverlay = find(u"pnlLedTest1"_s);
    auto *bar = form.findChild<TMenuBar *>(u"MenuBar1"_s);
    QWindow *window = form.windowHandle();
    const QPoint extras = centreOf(bar->button(0));
    const QPoint clear = centreOf(find(u"SBtnClear"_s));
    const QPoint ledTest = centreOf(find(u"SBtnLedTest"_s));
    const QPoint freeSurface{12, 300};
    QVERIFY(!form.childAt(freeSurface));
    const std::array<Qt::MouseButton, 3> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

    QRandomGenerator random(19660601);
    std::array<int, 9> counts{};
    QElapsedTimer elapsed;
    elapsed.start();
    for (int event = 0; event < kEvents; ++event) {
        const int kind = random.bounded(1000);
        const QPoint lamp = centreOf(m_unlit[random.bounded(kRows)][random.bounded(kColumns)]);
        if (kind < 500) {
            ++counts[0];
            QTest::mouseClick(window, Qt::LeftButton, {}, lamp);
        } else if (kind < 540) {
            ++counts[8];
            form.document()->select(random.bounded(kSetSize));
        } else if (kind < 600) {
            ++counts[7];
            QTest::keySequence(window, kEditKeys[random.bounded(int(kEditKeys.size()))]);
        } else if (kind < 680) {
            ++counts[1];
            QTest::mouseDClick(window, Qt::LeftButton, {}, lamp);
        } else if (kind < 740) {
            ++counts[2];
            QTest::mouseClick(window, Qt::LeftButton, {}, clear);
        } else if (kind < 820) {
            ++counts[3];
            QTest::mouseClick(window, Qt::LeftButton, {}, freeSurface);
        } else if (kind < 990) {
            ++counts[4];
            const Qt::MouseButton button = buttons[random.bounded(3)];
            const std::array<QPoint, 4> releases{lamp, clear, ledTest, QPoint(-20, 700)};
            const QPoint release = releases[random.bounded(4)];
            QTest::mousePress(window, button, {}, ledTest);
            QVERIFY2(m_overlay->isVisible() && m_previewOverlay->isVisible(), qPrintable(QString::number(event)));
            QTest::mouseMove(window, release);
            QTest::mouseRelease(window, button, {}, release);
        } else if (kind < 995) {
            ++counts[5];
            const bool escape = random.bounded(2) == 0;
            whenReady(&form, [bar] { return bar->openDropDown() && bar->openDropDown()->isVisible(); },
                 [&, escape, lamp] {
                     if (escape)
                         QTest::keyClick(bar->openDropDown(), Qt::Key_Escape);
                     else
                         QTest::mouseClick(window, Qt::LeftButton, {}, lamp);
                 });
            QTest::mouseClick(window, Qt::LeftButton, {}, extras);
            // Escape in the drop-down leaves Extras highlighted in menu mode
            // (which may settle a moment later offscreen); Escape leaves it.
            if (escape) {
                QTRY_VERIFY(bar->inMenuMode());
                QTest::keyClick(window, Qt::Key_Escape);
            }
            QVERIFY(!bar->inMenuMode() && !QWidget::mouseGrabber());
            // Offscreen, nothing hands the activation back after the drop-down
            // closed, as a window manager does; a late deactivation would end
            // the next LED test's press early (as it should).
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
        } else {
            ++counts[6];
            bool shown = false;
            whenReady(&form, [&dialog] { return QApplication::activeModalWidget() == &dialog; }, [&dialog, &shown] {
                shown = true;
                dialog.close();
            });
            QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
            QVERIFY(shown);
            // The dialog hands the activation back; let it arrive before the
            // next press, which a late deactivation would end early.
            QVERIFY(QTest::qWaitForWindowActive(&form));
        }
        verifyInvariants();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"after event %1 of kind %2"_s.arg(event).arg(kind)));
    }
    const double seconds = elapsed.elapsed() / 1000.0;
    // Printed directly: QtTest stops passing on messages after its limit of
    // warnings, which the offscreen platform's reports about grabs exceed.
    std::printf("%d events in %.1f s, %.0f events per second: %d clicks, %d double clicks, %d clears, %d free-surface "
          "clicks, %d LED tests, %d menus, %d dialogs, %d undo, redo and editing-aid keys, %d characters chosen\n",
          kEvents, seconds, kEvents / seconds, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5],
          counts[6], counts[7], counts[8]);
    std::fflush(stdout);
    QVERIFY(counts[5] > 0 && counts[6] > 0 && counts[7] > 0 && counts[8] > 0);

    // The whole history, back to the dark characters and forward again. A
    // last click makes the characters as they are the newest step.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(m_unlit[0][0]));
    CharacterDocument *document = form.document();
    QUndoStack *history = document->undoStack();
    QVERIFY(!history->canRedo());
    const auto characters = [document] {
        QList<Glyph> glyphs;
        for (int i = 0; i < document->count(); ++i)
            glyphs.append(document->glyph(i));
        return glyphs;
    };
    const QList<Glyph> last = characters();
    while (history->canUndo())
        history->undo();
    QCOMPARE(characters(), QList<Glyph>(kSetSize));
    verifyInvariants();
    while (history->canRedo())
        history->redo();
    QCOMPARE(characters(), last);
    verifyInvariants();
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
