// SPDX-License-Identifier: MIT
// The menu bar: how it builds its buttons from a menu, and the main menu
// Extras > Info as a user reaches it with the pointer and the keyboard.
#include "editor/Main_Unit.h"
#include "FakeFacts.h"
#include "TestSupport.h"
#include "info/Info_Unit.h"
#include "menubar/MenuBar.h"
#include "toolkit/TLabel.h"
#include "toolkit/TMenu.h"

#include <QAction>
#include <QPointer>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Runs step once the bar's drop-down is open, from inside the drop-down's loop.
void whenDropDownOpens(TToolBar *bar, std::function<void(QMenu *)> step)
{
    whenReady(bar, [bar] { return bar->openDropDown() && bar->openDropDown()->isVisible(); },
              [bar, step] { step(bar->openDropDown()); });
}

// Runs step once a modal window is up, from inside its loop.
void whenModal(QObject *context, std::function<void(QWidget *)> step)
{
    const auto modal = [] { return QApplication::activeModalWidget(); };
    whenReady(context, [modal] { return modal() && modal()->isVisible(); }, [modal, step] { step(modal()); });
}

struct Menu
{
    TMainMenu main{u"menu"_s};

    explicit Menu(const QStringList &captions)
    {
        for (const QString &caption : captions) {
            TMenuItem *item = main.add(new TMenuItem(caption, caption));
            item->add(new TMenuItem(caption + u"1"_s, u"Eins"_s));
        }
    }
};

// Fails the placing of the n-th button.
class FailingMenuBar : public TMenuBar
{
public:
    FailingMenuBar(QWidget *parent, int failAt)
        : TMenuBar(parent)
        , m_failAt(failAt)
    {
    }
    void insertButton(TToolButton *button) override
    {
        if (m_placed++ == m_failAt)
            throw std::runtime_error("no room");
        TMenuBar::insertButton(button);
    }

private:
    int m_failAt;
    int m_placed = 0;
};

QStringList captionsOf(const TToolBar &bar)
{
    QStringList captions;
    for (int i = 0; i < bar.buttonCount(); ++i)
        captions << bar.button(i)->caption();
    return captions;
}

// A shown bar with three menus, for moving between drop-downs.
struct ThreeMenus
{
    QWidget window;
    Menu menu{{u"&Datei"_s, u"&Bearbeiten"_s, u"&Hilfe"_s}};   // outlives the bar
    TMenuBar bar{&window};

    ThreeMenus()
    {
        window.resize(400, 100);
        bar.resize(400, 25);
        bar.setMenu(&menu.main);
        window.show();
    }
};


// The main window with its information dialog, as the program starts them.
struct Program
{
    FakeFacts facts;
    TForm1 form;
    TfrmInfo dialog{&facts};
    TMenuBar *bar = nullptr;

    Program()
    {
        form.setInfoDialog(&dialog);
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("the main window did not become active");
        bar = form.findChild<TMenuBar *>(u"MenuBar1"_s);
    }
    TToolButton *extras() const { return bar->button(0); }
    // Through the window, as a user's click comes: an open drop-down sees it first.
    void pressExtras()
    {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, extras()->mapTo(&form, extras()->rect().center()));
    }
    // Through the window, so that short cuts see it as they see a user's keys.
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form.windowHandle(), Qt::Key(key), modifiers);
    }
    QString state() const
    {
        QStringList parts;
        for (const TLabel *label : form.findChildren<TLabel *>())
            parts << label->objectName() + u'=' + label->text();
        return parts.join(u' ');
    }
};

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void rebuild_data();
    void rebuild();
    void failureWhileMakingAButton();
    void bindingCopiesTheItem();
    void extrasButtonLooksAsDesigned();
    void shortCutText_data();
    void shortCutText();

    void choosingInfo_data();
    void choosingInfo();
    void clickElsewhereClosesWithoutCommand();
    void pressingExtrasAgainCloses();
    void ctrlIOpensTheDialogAtOnce();
    void escapeLeavesExtrasHighlighted();
    void altAloneThenAltLeaves();
    void pressHeldAcrossMenuKeys_data();
    void pressHeldAcrossMenuKeys();
    void rightAndLeftWrapAround();
    void hoverSwitchesTheDropDown();
};

void TestMenuBar::rebuild_data()
{
    QTest::addColumn<QStringList>("foreign");   // buttons placed by other code first
    QTest::addColumn<QStringList>("first");     // the first menu's items; empty: none assigned
    QTest::addColumn<QString>("then");          // "same+", "other", "none", "empty" or ""
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("bound");
    QTest::newRow("one item") << QStringList() << QStringList{u"&Extras"_s} << QString() << QStringList{u"&Extras"_s} << 1;
    QTest::newRow("same menu again, items added in between")
        << QStringList() << QStringList{u"&Extras"_s} << u"same+"_s << QStringList{u"&Extras"_s} << 1;
    QTest::newRow("another menu with fewer items") << QStringList() << QStringList{u"&Datei"_s, u"&Extras"_s}
                                                  << u"other"_s << QStringList{u"&Hilfe"_s} << 1;
    QTest::newRow("none") << QStringList() << QStringList{u"&Datei"_s, u"&Extras"_s} << u"none"_s << QStringList()
                          << 0;
    QTest::newRow("a menu without items") << QStringList() << QStringList() << u"empty"_s << QStringList() << 0;
    QTest::newRow("three foreign buttons, two items")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{u"&Datei"_s, u"&Extras"_s} << QString()
        << QStringList{u"&Datei"_s, u"&Extras"_s, u"c"_s} << 2;
}

void TestMenuBar::rebuild()
{
    QFETCH(QStringList, foreign);
    QFETCH(QStringList, first);
    QFETCH(QString, then);
    QFETCH(QStringList, captions);
    QFETCH(int, bound);
    QWidget window;
    TMenuBar bar(&window);
    for (const QString &caption : foreign) {
        auto *button = new TToolButton(&bar);
        button->setCaption(caption);
        bar.insertButton(button);
    }
    Menu menu(first);
    Menu other({u"&Hilfe"_s});
    Menu empty({});
    if (!first.isEmpty())
        bar.setMenu(&menu.main);

    QList<QPointer<TToolButton>> before;
    for (int i = 0; i < bar.buttonCount(); ++i)
        before << bar.button(i);
    if (then == u"same+") {
        menu.main.add(new TMenuItem(u"added"_s, u"&Neu"_s));
        bar.setMenu(&menu.main);
        QCOMPARE(bar.button(0), before.first());   // nothing rebuilt
    } else if (then == u"other") {
        bar.setMenu(&other.main);
    } else if (then == u"none") {
        bar.setMenu(nullptr);
    } else if (then == u"empty") {
        bar.setMenu(&empty.main);
    }

    QCOMPARE(captionsOf(bar), captions);
    int boundButtons = 0;
    for (int i = 0; i < bar.buttonCount(); ++i)
        boundButtons += bar.button(i)->menuItem() != nullptr;
    QCOMPARE(boundButtons, bound);
    if (then == u"other") {
        for (const QPointer<TToolButton> &old : before)
            QVERIFY(old.isNull());
    }
}

void TestMenuBar::failureWhileMakingAButton()
{
    QWidget window;
    FailingMenuBar bar(&window, 1);
    Menu menu({u"&Datei"_s, u"&Bearbeiten"_s, u"&Extras"_s});
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bar.setMenu(&menu.main));
    // The first button stays, the failed one is gone, nothing is bound, the menu is kept.
    QCOMPARE(bar.buttonCount(), 1);
    QCOMPARE(bar.findChildren<TToolButton *>().size(), 1);
    QVERIFY(!bar.button(0)->menuItem());
    QCOMPARE(bar.menu(), &menu.main);
}

void TestMenuBar::bindingCopiesTheItem()
{
    QWidget window;
    TMenuBar bar(&window);
    Menu menu({u"&Datei"_s, u"&Extras"_s});
    TMenuItem *hidden = menu.main.items().at(0);
    TMenuItem *disabled = menu.main.items().at(1);
    hidden->setVisible(false);
    disabled->setEnabled(false);
    disabled->setChecked(true);
    disabled->setHint(u"Werkzeuge"_s);
    disabled->setImageIndex(3);
    bar.setMenu(&menu.main);
    window.show();
    QVERIFY(!bar.button(0)->isVisible());
    QVERIFY(!bar.button(1)->isEnabled());
    QVERIFY(bar.button(1)->isDown());
    QCOMPARE(bar.button(1)->toolTip(), u"Werkzeuge"_s);
    QCOMPARE(bar.button(1)->imageIndex(), 3);
    // Later changes are not followed; a destroyed item drops the binding.
    disabled->setCaption(u"&Anders"_s);
    QCOMPARE(bar.button(1)->caption(), u"&Extras"_s);
    delete disabled;
    QVERIFY(!bar.button(1)->menuItem());
}

void TestMenuBar::extrasButtonLooksAsDesigned()
{
    Program p;
    QCOMPARE(p.bar->buttonCount(), 1);
    const TToolButton *extras = p.extras();
    QCOMPARE(extras->caption(), u"&Extras"_s);
    QCOMPARE(extras->accessLetter(), QChar(u'E'));
    // As wide as its text (with the button's margins), in the band at 9, 0 of the cool bar.
    QCOMPARE(extras->width() - extras->fontMetrics().horizontalAdvance(u"Extras"_s), 8);
    QCOMPARE(p.bar->mapTo(&p.form, QPoint(0, 0)), QPoint(2 + 9, 2));
    QCOMPARE(p.bar->size(), QSize(419, 25));
}

void TestMenuBar::shortCutText_data()
{
    QTest::addColumn<int>("shortCut");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ctrl+I") << 16457 << u"Strg+I"_s;
    // In Qt's order, as the set window's menus write keys.
    QTest::newRow("Shift+Ctrl+S") << (0x2000 | 0x4000 | 'S') << u"Strg+Umschalt+S"_s;
    QTest::newRow("Shift+Ctrl+Alt+F4") << (0x2000 | 0x4000 | 0x8000 | 0x73) << u"Strg+Alt+Umschalt+F4"_s;
    QTest::newRow("Alt+F4") << (0x8000 | 0x73) << u"Alt+F4"_s;
    QTest::newRow("Ctrl+Left") << (0x4000 | 0x25) << u"Strg+Links"_s;
    QTest::newRow("Ctrl+Down") << (0x4000 | 0x28) << u"Strg+Herunter"_s;
    QTest::newRow("none") << 0 << QString();
}

void TestMenuBar::shortCutText()
{
    QFETCH(int, shortCut);
    QFETCH(QString, text);
    QCOMPARE(shortCutToText(shortCut), text);
    // Qt's key sequence for it leads back to the same code.
    QCOMPARE(shortCutOf(keySequenceOf(shortCut)), shortCut);
}

void TestMenuBar::choosingInfo_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("press Extras, click Info") << u"click"_s;
    QTest::newRow("press Extras, Enter") << u"enter"_s;
    QTest::newRow("press Extras, I") << u"letter"_s;
    QTest::newRow("Alt+E, Enter") << u"alt+e"_s;
    QTest::newRow("E alone, Enter") << u"e"_s;
    QTest::newRow("Alt, then Down, Enter") << u"alt-down"_s;
    QTest::newRow("Alt, then Enter, Enter") << u"alt-enter"_s;
    // Regression: with Shift the access letter opened nothing (letters match regardless of case).
    QTest::newRow("Shift+E, Enter") << u"shift+e"_s;
    QTest::newRow("Alt+Shift+E, Enter") << u"alt+shift+e"_s;
}

void TestMenuBar::choosingInfo()
{
    QFETCH(QString, how);
    Program p;
    const QWidget *lamp = p.form.findChild<QWidget *>(MainDesign::gridLampName(3, 2, false));
    QTest::mouseClick(p.form.windowHandle(), Qt::LeftButton, {}, lamp->mapTo(&p.form, QPoint(15, 15)));
    const QString before = p.state();

    QString entry;
    bool entryHasGlyph = false;
    bool buttonDown = false;
    QPoint dropDownAt, buttonCorner;
    whenDropDownOpens(p.bar, [&](QMenu *menu) {
        QAction *highlighted = menu->activeAction();
        entry = highlighted ? highlighted->text() : QString();
        entryHasGlyph = highlighted && !highlighted->icon().isNull();
        buttonDown = p.extras()->isDown();
        dropDownAt = menu->pos();
        buttonCorner = p.extras()->mapToGlobal(QPoint(0, p.extras()->height()));
        if (how == u"click")
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(highlighted).center());
        else
            QTest::keyClick(menu, how == u"letter" ? Qt::Key_I : Qt::Key_Return);
    });
    bool modal = false;
    whenModal(&p.form, [&](QWidget *window) {
        modal = window == &p.dialog;
        p.dialog.close();
    });

    if (how == u"click" || how == u"enter" || how == u"letter") {
        p.pressExtras();
    } else if (how == u"alt+e") {
        p.key(Qt::Key_E, Qt::AltModifier);
    } else if (how == u"e") {
        p.key(Qt::Key_E);
    } else if (how == u"shift+e") {
        p.key(Qt::Key_E, Qt::ShiftModifier);
    } else if (how == u"alt+shift+e") {
        p.key(Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier);
    } else {
        p.key(Qt::Key_Alt);
        QVERIFY(p.bar->inMenuMode());
        QVERIFY(p.extras()->isHighlighted());
        QVERIFY(!p.bar->openDropDown());
        p.key(how == u"alt-down" ? Qt::Key_Down : Qt::Key_Return);
    }

    QCOMPARE(entry, u"&Info\tStrg+I"_s);
    QVERIFY(entryHasGlyph);
    QVERIFY(buttonDown);
    QCOMPARE(dropDownAt, buttonCorner);
    QTRY_VERIFY(modal);
    QVERIFY(!p.bar->inMenuMode());
    QCOMPARE(p.state(), before);
}

void TestMenuBar::clickElsewhereClosesWithoutCommand()
{
    Program p;
    const QString before = p.state();
    bool dialogShown = false;
    whenModal(&p.form, [&](QWidget *window) {
        dialogShown = true;
        window->close();
    });
    whenDropDownOpens(p.bar, [&](QMenu *menu) {
        // On a lamp beside the drop-down: the drop-down closes, the click is used up with it.
        for (const QPoint &place : {QPoint(4, 4), QPoint(7, 5)}) {
            const QWidget *lamp = p.form.findChild<QWidget *>(MainDesign::gridLampName(place.x(), place.y(), false));
            if (menu->geometry().contains(lamp->mapToGlobal(QPoint(15, 15))))
                continue;
            QTest::mouseClick(p.form.windowHandle(), Qt::LeftButton, {}, lamp->mapTo(&p.form, QPoint(15, 15)));
            return;
        }
        QFAIL("the drop-down covers every lamp tried");
    });
    p.pressExtras();
    QTRY_VERIFY(!p.bar->openDropDown());
    QTest::qWait(20);
    QVERIFY(!dialogShown);
    QCOMPARE(p.state(), before);
}

void TestMenuBar::pressingExtrasAgainCloses()
{
    Program p;
    int opened = 0;
    std::function<void(QMenu *)> step = [&](QMenu *) {
        ++opened;
        p.pressExtras();
    };
    whenDropDownOpens(p.bar, step);
    p.pressExtras();
    QTest::qWait(50);
    QCOMPARE(opened, 1);
    QVERIFY(!p.bar->openDropDown());
}

void TestMenuBar::ctrlIOpensTheDialogAtOnce()
{
    Program p;
    bool opened = false;
    bool dropDown = true;
    whenModal(&p.form, [&](QWidget *window) {
        opened = window == &p.dialog;
        dropDown = p.bar->openDropDown() != nullptr;
        window->close();
    });
    p.key(Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY(opened);
    QVERIFY(!dropDown);
    // The main window is active again once the dialog has closed.
    QTRY_VERIFY(p.form.isActiveWindow());
    // A second showing, facts read afresh, works the same.
    opened = false;
    whenModal(&p.form, [&](QWidget *window) {
        opened = true;
        window->close();
    });
    p.key(Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY(opened);
}

void TestMenuBar::escapeLeavesExtrasHighlighted()
{
    Program p;
    whenDropDownOpens(p.bar, [](QMenu *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    p.pressExtras();
    QVERIFY(!p.bar->openDropDown());
    QVERIFY(p.bar->inMenuMode());
    QVERIFY(p.extras()->isHighlighted());
    p.key(Qt::Key_Escape);
    QVERIFY(!p.bar->inMenuMode());
    QVERIFY(!p.extras()->isHighlighted());
}

void TestMenuBar::altAloneThenAltLeaves()
{
    Program p;
    p.key(Qt::Key_Alt);
    QVERIFY(p.bar->inMenuMode());
    p.key(Qt::Key_Alt);
    QVERIFY(!p.bar->inMenuMode());
    // A letter without a button passes on and opens nothing.
    p.key(Qt::Key_X, Qt::AltModifier);
    QVERIFY(!p.bar->inMenuMode());
}

void TestMenuBar::pressHeldAcrossMenuKeys_data()
{
    QTest::addColumn<QString>("held");   // the control the left button is held on
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Regression: Alt tapped during a press started the menu mode, whose grab kept the release from the control.
    QTest::newRow("LED-Test held, Alt tapped") << u"SBtnLedTest"_s << int(Qt::Key_Alt) << Qt::KeyboardModifiers();
    QTest::newRow("lamp held, Alt tapped") << MainDesign::gridLampName(5, 5, false) << int(Qt::Key_Alt)
                                           << Qt::KeyboardModifiers();
    // Regression: the drop-down took the pointer and the LED test stayed lit after it.
    QTest::newRow("LED-Test held, E") << u"SBtnLedTest"_s << int(Qt::Key_E) << Qt::KeyboardModifiers();
    QTest::newRow("LED-Test held, Alt+E") << u"SBtnLedTest"_s << int(Qt::Key_E)
                                          << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestMenuBar::pressHeldAcrossMenuKeys()
{
    QFETCH(QString, held);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Program p;
    const auto ledTestLit = [&p] { return p.form.findChild<QWidget *>(u"pnlLedTest"_s)->isVisible(); };
    QWidget *target = p.form.findChild<QWidget *>(held);
    const QPoint at = target->mapTo(&p.form, target->rect().center());
    const QString before = p.state();

    bool litWhileDropDownOpen = true;
    whenDropDownOpens(p.bar, [&](QMenu *menu) {
        litWhileDropDownOpen = ledTestLit();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::mousePress(p.form.windowHandle(), Qt::LeftButton, {}, at);
    p.key(key, modifiers);
    const bool dropDown = key != Qt::Key_Alt;
    QCOMPARE(p.bar->inMenuMode(), dropDown);   // Escape in the drop-down leaves the menu mode on
    QTest::mouseRelease(p.form.windowHandle(), Qt::LeftButton, {}, at);
    if (dropDown) {
        QVERIFY(!litWhileDropDownOpen);
        p.key(Qt::Key_Escape);
    }
    QVERIFY(!p.bar->inMenuMode());
    QVERIFY(!ledTestLit());
    // The release reached the lamp: it switched.
    QCOMPARE(p.state() != before, held != u"SBtnLedTest"_s);
}

void TestMenuBar::rightAndLeftWrapAround()
{
    ThreeMenus three;
    TMenuBar &bar = three.bar;
    QVERIFY(QTest::qWaitForWindowExposed(&three.window));

    QList<int> opened;   // which button shows pressed while its drop-down is open
    const QList<int> keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Escape};
    int step = 0;
    std::function<void(QMenu *)> next = [&](QMenu *menu) {
        for (int i = 0; i < bar.buttonCount(); ++i) {
            if (bar.button(i)->isDown())
                opened << i;
        }
        const int key = keys.at(step++);
        if (key != Qt::Key_Escape)
            whenDropDownOpens(&bar, next);
        QTest::keyClick(menu, Qt::Key(key));
    };
    whenDropDownOpens(&bar, next);
    QTest::mouseClick(bar.button(0), Qt::LeftButton, {}, QPoint(5, 5));
    // Datei, Bearbeiten, Hilfe, Datei again (wrapped), then Hilfe (wrapped back).
    QCOMPARE(opened, (QList<int>{0, 1, 2, 0, 2}));
}

void TestMenuBar::hoverSwitchesTheDropDown()
{
    ThreeMenus three;
    TMenuBar &bar = three.bar;
    QVERIFY(QTest::qWaitForWindowExposed(&three.window));

    int owner = -1;
    whenDropDownOpens(&bar, [&](QMenu *first) {
        whenDropDownOpens(&bar, [&](QMenu *second) {
            owner = bar.button(2)->isDown() ? 2 : -1;
            QTest::keyClick(second, Qt::Key_Escape);
        });
        // The drop-down holds the pointer: the move reaches it, over Hilfe.
        const QPoint over = bar.button(2)->mapToGlobal(bar.button(2)->rect().center());
        QMouseEvent move(QEvent::MouseMove, first->mapFromGlobal(over), over, Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(first, &move);
    });
    QTest::mouseClick(bar.button(0), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(owner, 2);
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
