// SPDX-License-Identifier: MIT
// Our layer in place of the window toolkit: the semantics the windows rely on.
#include "toolkit/CrispIcon.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPageControl.h"
#include "toolkit/TPanel.h"
#include "toolkit/TSpeedButton.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QTranslator>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Names the form, gives its caption and a 300 by 200 client size, and sets an 11-pixel non-bold
// font. formIsFixedWithoutMaximise relies on that size.
const TForm::Design kTestForm{u"TestForm"_s, u"Prüfung"_s, {300, 200}, {kMsSansSerif, 11, false}};

// A shown form to put controls on; clicks go to its window as a user's do,
// to the front-most control under the pointer.
struct FormFixture
{
    // Each fixture builds its own form, so controls added in one test never reach another.
    TForm form{kTestForm};

    void show()
    {
        form.show();
        // Waits until the window is exposed, since mouse events sent to an unmapped window would
        // reach no control.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    // Turns a point in a control's own coordinates into form coordinates, the coordinates click
    // and the QTest calls on the window handle take.
    QPoint inForm(const QWidget *widget, QPoint local) const { return widget->mapTo(&form, local); }
    void click(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        // Sending the event to the QWindow, not to a widget, leaves it to Qt to pick the receiver.
        // That is the routing under test.
        QTest::mouseClick(form.windowHandle(), button, {}, pos);
    }
};

// Whether this process has Qt's German catalogue mapped.
bool catalogueIsRead()
{
    // /proc/self/maps lists the files mapped into this process. If it cannot be opened, as off
    // Linux, the answer is false.
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/qtbase_de.qm");
}

QImage solid(QSize size, QColor colour)
{
    // RGB32 has no alpha channel, so the image is fully opaque in the given colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestToolkit : public QObject
{
    Q_OBJECT

private slots:
    void centredPosition_data();
    void centredPosition();
    void formIsFixedWithoutMaximise();
    void freeSurfaceClickReachesFormOnly();
    void labelFitsItsText_data();
    void labelFitsItsText();
    void labelFontHasThePixelHeightAsked_data();
    void labelFontHasThePixelHeightAsked();
    void framedPanelPlacesChildrenInsideItsEdge();
    void pictureClick_data();
    void pictureClick();
    void frontPictureAloneTakesTheClick();
    void speedButtonReportsEveryButton_data();
    void speedButtonReportsEveryButton();
    void speedButtonReleaseOutsideIsNoClick();
    void speedButtonPressCancelledByDeactivation();
    void speedButtonPressTakenAwayEndsLikeARelease_data();
    void speedButtonPressTakenAwayEndsLikeARelease();
    void speedButtonAtRestIsItsParentsBackground_data();
    void speedButtonAtRestIsItsParentsBackground();
    void pageControlHighlightsTheHotTabOnly();
    void applicationTitle_data();
    void applicationTitle();
    void crispIconIsBlownUpPixelForPixel_data();
    void crispIconIsBlownUpPixelForPixel();
    void windowIconAnswersAsTheCrispIcon_data();
    void windowIconAnswersAsTheCrispIcon();
    void qtTextsAreReadWhenFirstAsked();
};

void TestToolkit::centredPosition_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");
    // Centring: (1024 − 444) / 2 = 290 and (768 − 506) / 2 = 131.
    QTest::newRow("centred") << QSize(1024, 768) << QSize(444, 506) << QPoint(290, 131);
    // (1025 − 444) / 2 = 290.5 and (769 − 506) / 2 = 131.5 must both truncate to the same 290 and
    // 131.
    QTest::newRow("odd remainder rounds down") << QSize(1025, 769) << QSize(444, 506) << QPoint(290, 131);
    // 400 − 444 is negative, and the expected x of 0 shows the result is clamped so the window
    // never starts left of the desktop.
    QTest::newRow("desktop narrower") << QSize(400, 768) << QSize(444, 506) << QPoint(0, 131);
    QTest::newRow("desktop lower") << QSize(1024, 480) << QSize(444, 506) << QPoint(290, 0);
    QTest::newRow("desktop smaller both ways") << QSize(320, 240) << QSize(444, 506) << QPoint(0, 0);
}

void TestToolkit::centredPosition()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    QCOMPARE(TForm::centredPosition(desktop, outer), expected);
}

void TestToolkit::formIsFixedWithoutMaximise()
{
    FormFixture f;
    f.show();
    QCOMPARE(f.form.size(), QSize(300, 200));
    // Equal minimum and maximum sizes mean the user cannot resize the form.
    QCOMPARE(f.form.minimumSize(), f.form.maximumSize());
    QVERIFY(!(f.form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(f.form.windowFlags() & Qt::WindowCloseButtonHint);
    const QRect desktop = f.form.screen()->geometry();
    // The frame geometry, window decorations included, is what gets centred on the screen, offset
    // by the screen's own top-left corner.
    QCOMPARE(f.form.frameGeometry().topLeft(),
             desktop.topLeft() + TForm::centredPosition(desktop.size(), f.form.frameGeometry().size()));
}

void TestToolkit::freeSurfaceClickReachesFormOnly()
{
    FormFixture f;
    auto *label = new TLabel({u"lbl"_s, u"Text"_s, {10, 10, 50, 20}}, &f.form);
    auto *panel = new TPanel({u"pnl"_s, {100, 10, 80, 80}, true}, &f.form);
    auto *button = new TSpeedButton({u"btn"_s, u"Knopf"_s, {10, 120, 80, 30}}, &f.form);
    f.show();
    QSignalSpy formClicks(&f.form, &TForm::clicked);

    // A click on the label, the panel's interior, the panel's edge or the speed button is taken by
    // that control and must not raise the form's clicked.
    f.click(f.inForm(label, {2, 5}));
    f.click(f.inForm(panel, {40, 40}));
    f.click(f.inForm(panel, {0, 0}));   // on its edge
    f.click(f.inForm(button, {5, 5}));
    QCOMPARE(formClicks.size(), 0);

    // The right button on free surface does not count. Only the left click that follows raises
    // clicked, and it does so exactly once.
    f.click({250, 150}, Qt::RightButton);
    QCOMPARE(formClicks.size(), 0);
    f.click({250, 150});
    QCOMPARE(formClicks.size(), 1);
}

void TestToolkit::labelFitsItsText_data()
{
    QTest::addColumn<TLabel::Alignment>("alignment");
    QTest::addColumn<QString>("text");
    QTest::newRow("left, longer") << TLabel::Alignment::Left << u"0FFFFFH"_s;
    QTest::newRow("left, shorter") << TLabel::Alignment::Left << u","_s;
    QTest::newRow("right, longer") << TLabel::Alignment::Right << u"51720351"_s;
    QTest::newRow("right, shorter") << TLabel::Alignment::Right << u"5"_s;
}

void TestToolkit::labelFitsItsText()
{
    QFETCH(TLabel::Alignment, alignment);
    QFETCH(QString, text);
    QWidget parent;
    // The designed width of 43 is not kept. The constructor sizes the label to the advance of its
    // text, as the next check shows.
    const QRect designed{60, 20, 43, 13};
    TLabel label({u"lbl"_s, u"517203"_s, designed, {kArial, 13, true}, clWindowText, alignment}, &parent);
    const QRect before = label.geometry();
    QCOMPARE(before.width(), label.fontMetrics().horizontalAdvance(u"517203"_s));

    label.setText(text);
    QCOMPARE(label.text(), text);
    QCOMPARE(label.width(), label.fontMetrics().horizontalAdvance(text));
    QCOMPARE(label.y(), designed.y());
    // A left-aligned label keeps its x and grows to the right. A right-aligned one keeps its right
    // edge and grows or shrinks to the left.
    if (alignment == TLabel::Alignment::Left)
        QCOMPARE(label.x(), designed.x());
    else
        QCOMPARE(label.geometry().right(), designed.right());
}

void TestToolkit::labelFontHasThePixelHeightAsked_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Arial 27 bold") << kArial.toString() << 27 << true;
    QTest::newRow("Arial 13 bold") << kArial.toString() << 13 << true;
    QTest::newRow("MS Sans Serif 11") << kMsSansSerif.toString() << 11 << false;
    QTest::newRow("MS Sans Serif 11 bold") << kMsSansSerif.toString() << 11 << true;
}

void TestToolkit::labelFontHasThePixelHeightAsked()
{
    QFETCH(QString, family);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QWidget parent;
    TLabel label({u"lbl"_s, u"Löschen"_s, {0, 0, 10, 10}, {family, pixelHeight, bold}}, &parent);
    // QFontInfo reports the font actually matched, not the one asked for, so the pixel size and
    // weight are checked after any substitution.
    const QFontInfo resolved(label.font());
    QCOMPARE(resolved.pixelSize(), pixelHeight);
    QCOMPARE(resolved.bold(), bold);
    // The stand-in face must be a real sans-serif with the umlauts, not a fallback box font.
    QCOMPARE(resolved.family(), u"Liberation Sans"_s);
    // The resolved face must be the named one and must hold the ö of the caption, so a fallback
    // font is caught.
    QVERIFY(label.fontMetrics().inFont(u'ö'));
}

void TestToolkit::framedPanelPlacesChildrenInsideItsEdge()
{
    QWidget parent;
    // A panel whose third value is true insets its client by 2 pixels on every side. A child at
    // (0, 0) therefore lands at (66, 82) in the parent, and the client is 237 by 309.
    TPanel framed({u"framed"_s, {64, 80, 241, 313}, true}, &parent);
    // Built with false and lowered bevels, this panel's client fills the whole 97 by 129
    // rectangle.
    TPanel bevelled({u"bevelled"_s, {320, 128, 97, 129}, false, TBevelCut::Lowered, TBevelCut::Lowered}, &parent);
    auto *child = new QWidget(framed.client());
    child->setGeometry(0, 0, 30, 30);
    QCOMPARE(child->mapTo(&parent, QPoint(0, 0)), QPoint(64 + 2, 80 + 2));
    QCOMPARE(framed.client()->geometry(), QRect(2, 2, 241 - 4, 313 - 4));
    // Bevels are drawn inside the client area and move nothing.
    QCOMPARE(bevelled.client()->geometry(), QRect(0, 0, 97, 129));
}

void TestToolkit::pictureClick_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left click") << u"click"_s << 1;
    QTest::newRow("right click") << u"right"_s << 0;
    QTest::newRow("middle click") << u"middle"_s << 0;
    QTest::newRow("pressed here, released outside") << u"drag-out"_s << 0;
    QTest::newRow("pressed outside, released here") << u"drag-in"_s << 0;
    QTest::newRow("double click") << u"double"_s << 1;
}

void TestToolkit::pictureClick()
{
    QFETCH(QString, gesture);
    QFETCH(int, clicks);
    FormFixture f;
    // The image takes the size of its picture, 30 by 30 here, with its top-left at (20, 20).
    auto *picture = new TImage(u"img"_s, solid({30, 30}, Qt::red), {20, 20}, &f.form);
    f.show();
    QCOMPARE(picture->size(), QSize(30, 30));
    QSignalSpy spy(picture, &TImage::clicked);
    QWindow *window = f.form.windowHandle();
    const QPoint inside = f.inForm(picture, {15, 15});
    const QPoint outside{200, 150};

    if (gesture == u"click")
        f.click(inside);
    else if (gesture == u"right")
        f.click(inside, Qt::RightButton);
    else if (gesture == u"middle")
        f.click(inside, Qt::MiddleButton);
    else if (gesture == u"drag-out") {
        // Pressing inside and releasing outside must not count as a click. The reverse, below,
        // must not count either.
        QTest::mousePress(window, Qt::LeftButton, {}, inside);
        QTest::mouseMove(window, outside);
        QTest::mouseRelease(window, Qt::LeftButton, {}, outside);
    } else if (gesture == u"drag-in") {
        QTest::mousePress(window, Qt::LeftButton, {}, outside);
        QTest::mouseMove(window, inside);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inside);
    } else if (gesture == u"double")
        QTest::mouseDClick(window, Qt::LeftButton, {}, inside);
    QCOMPARE(spy.size(), clicks);
}

void TestToolkit::frontPictureAloneTakesTheClick()
{
    FormFixture f;
    auto *back = new TImage(u"back"_s, solid({30, 30}, Qt::red), {20, 20}, &f.form);
    auto *front = new TImage(u"front"_s, solid({30, 30}, Qt::gray), {20, 20}, &f.form);
    f.show();
    QSignalSpy backClicks(back, &TImage::clicked);
    QSignalSpy frontClicks(front, &TImage::clicked);

    // Both images cover the same rectangle. The one created later lies on top, so (35, 35) hits
    // front.
    f.click({35, 35});
    QCOMPARE(frontClicks.size(), 1);
    // After bringToFront the earlier image is on top. It alone takes the next click, and the grab
    // below confirms its red is what is painted there.
    back->bringToFront();
    f.click({35, 35});
    QCOMPARE(backClicks.size(), 1);
    QCOMPARE(frontClicks.size(), 1);
    QCOMPARE(f.form.grab().toImage().pixelColor(35, 35), QColor(Qt::red));
}

void TestToolkit::speedButtonReportsEveryButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

void TestToolkit::speedButtonReportsEveryButton()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicks);
    FormFixture f;
    auto *speed = new TSpeedButton({u"btn"_s, u"LED-Test"_s, {10, 10, 97, 33}}, &f.form);
    f.show();
    // NoFocus means pressing the button never moves keyboard focus away from the form.
    QCOMPARE(speed->focusPolicy(), Qt::NoFocus);
    QSignalSpy downs(speed, &TSpeedButton::mouseDown);
    QSignalSpy ups(speed, &TSpeedButton::mouseUp);
    QSignalSpy clicked(speed, &TSpeedButton::clicked);

    // mouseDown and mouseUp report every button along with which one it was. Only the left button
    // also gives clicked.
    QTest::mousePress(f.form.windowHandle(), button, {}, {20, 20});
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs.at(0).at(0).value<Qt::MouseButton>(), button);
    QVERIFY(speed->isDown());
    QCOMPARE(ups.size(), 0);
    QTest::mouseRelease(f.form.windowHandle(), button, {}, {20, 20});
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups.at(0).at(0).value<Qt::MouseButton>(), button);
    QVERIFY(!speed->isDown());
    QCOMPARE(clicked.size(), clicks);
}

void TestToolkit::speedButtonReleaseOutsideIsNoClick()
{
    FormFixture f;
    auto *speed = new TSpeedButton({u"btn"_s, u"LED-Test"_s, {10, 10, 97, 33}}, &f.form);
    auto *other = new TImage(u"img"_s, solid({30, 30}, Qt::red), {150, 100}, &f.form);
    f.show();
    QSignalSpy ups(speed, &TSpeedButton::mouseUp);
    QSignalSpy clicked(speed, &TSpeedButton::clicked);
    QSignalSpy otherClicks(other, &TImage::clicked);
    QSignalSpy formClicks(&f.form, &TForm::clicked);

    // One release lands over another control and one lands off the window altogether. Each ends
    // the press with mouseUp, but neither may count as a click anywhere.
    for (QPoint releaseAt : {f.inForm(other, {5, 5}), QPoint(-40, 500)}) {
        QTest::mousePress(f.form.windowHandle(), Qt::LeftButton, {}, {20, 20});
        QTest::mouseMove(f.form.windowHandle(), releaseAt);
        QTest::mouseRelease(f.form.windowHandle(), Qt::LeftButton, {}, releaseAt);
    }
    QCOMPARE(ups.size(), 2);
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(otherClicks.size(), 0);
    QCOMPARE(formClicks.size(), 0);
}

void TestToolkit::speedButtonPressCancelledByDeactivation()
{
    FormFixture f;
    auto *speed = new TSpeedButton({u"btn"_s, u"LED-Test"_s, {10, 10, 97, 33}}, &f.form);
    f.show();
    f.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    QSignalSpy ups(speed, &TSpeedButton::mouseUp);

    // A right press is still held when another window becomes active. Deactivation alone must end
    // it with mouseUp for the right button and leave the button up.
    QTest::mousePress(f.form.windowHandle(), Qt::RightButton, {}, {20, 20});
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QVERIFY(!speed->isDown());

    // The release that finally comes is not reported a second time.
    QTest::mouseRelease(f.form.windowHandle(), Qt::RightButton, {}, {20, 20});
    QCOMPARE(ups.size(), 1);
}

void TestToolkit::speedButtonPressTakenAwayEndsLikeARelease_data()
{
    QTest::addColumn<QString>("taker");
    // Regression: a drop-down opened while LED-Test was held left the LED test lit.
    QTest::newRow("a popup opens") << u"popup"_s;
    QTest::newRow("another control grabs the mouse") << u"mouse"_s;
    QTest::newRow("a control grabs the keyboard") << u"keyboard"_s;
    QTest::newRow("a modal window opens") << u"modal"_s;
}

void TestToolkit::speedButtonPressTakenAwayEndsLikeARelease()
{
    QFETCH(QString, taker);
    FormFixture f;
    auto *speed = new TSpeedButton({u"btn"_s, u"LED-Test"_s, {10, 10, 97, 33}}, &f.form);
    auto *other = new QWidget(&f.form);
    other->setGeometry(150, 100, 30, 30);
    f.show();
    QSignalSpy ups(speed, &TSpeedButton::mouseUp);

    // The left press is held while one of four things takes it away: a popup menu, a mouse grab, a
    // keyboard grab or an application-modal window.
    QTest::mousePress(f.form.windowHandle(), Qt::LeftButton, {}, {20, 20});
    QMenu menu;
    menu.addAction(u"Eintrag"_s);
    QWidget modal;
    if (taker == u"popup") {
        menu.popup(QPoint(200, 200));
    } else if (taker == u"mouse") {
        other->grabMouse();
    } else if (taker == u"keyboard") {
        other->grabKeyboard();
    } else {
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
    }
    // QTRY_COMPARE keeps running the event loop until the condition holds or it times out, since
    // the loss of the press may arrive through queued events.
    QTRY_COMPARE(ups.size(), 1);
    QCOMPARE(ups.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QVERIFY(!speed->isDown());

    // Everything that took the press is undone before the late release is sent, so that release
    // can reach the button.
    menu.hide();
    other->releaseMouse();
    other->releaseKeyboard();
    modal.hide();
    // The release that finally comes is not reported a second time.
    QTest::mouseRelease(f.form.windowHandle(), Qt::LeftButton, {}, {20, 20});
    QCOMPARE(ups.size(), 1);
}

void TestToolkit::speedButtonAtRestIsItsParentsBackground_data()
{
    QTest::addColumn<QString>("parent");
    // Regression: on a group box the button filled its rectangle with the button face, a faint box.
    QTest::newRow("group box") << u"group"_s;
    QTest::newRow("window") << u"form"_s;
    QTest::newRow("panel") << u"panel"_s;
}

void TestToolkit::speedButtonAtRestIsItsParentsBackground()
{
    QFETCH(QString, parent);
    FormFixture f;
    // The button's parent is the form itself by default. Otherwise it is a group box, or the
    // client widget of a framed panel.
    QWidget *host = &f.form;
    if (parent == u"group")
        host = new TGroupBox({u"grp"_s, u"Internet"_s, {20, 20, 200, 120}}, &f.form);
    else if (parent == u"panel")
        host = (new TPanel({u"pnl"_s, {20, 20, 200, 120}, true}, &f.form))->client();
    // No caption: every pixel of it is background at rest.
    auto *speed = new TSpeedButton({u"btn"_s, QString(), {40, 40, 97, 33}}, host);
    f.show();
    QVERIFY(!speed->underMouse());

    // The area under the button is grabbed once with the button shown and once with it hidden. The
    // two must be identical pixel for pixel.
    const QImage shown = host->grab(speed->geometry()).toImage();
    speed->hide();
    const QImage parentAlone = host->grab(speed->geometry()).toImage();
    QCOMPARE(shown, parentAlone);
}

void TestToolkit::pageControlHighlightsTheHotTabOnly()
{
    FormFixture f;
    auto *pages = new TPageControl(u"pages"_s, {10, 10, 280, 180}, &f.form);
    pages->addPage(u"first"_s, u"Allgemeines"_s);
    pages->addPage(u"second"_s, u"Der Autor"_s);
    f.show();
    // The page control's tab bar is found as its child QTabBar, and the second tab's rectangle is
    // grabbed as the resting reference.
    QTabBar *tabs = pages->findChild<QTabBar *>();
    const QRect second = tabs->tabRect(1);
    const QImage atRest = tabs->grab(second).toImage();

    QTest::mouseMove(f.form.windowHandle(), f.inForm(tabs, second.center()));
    // With the pointer over the unselected second tab, its picture must change.
    QTRY_VERIFY2(tabs->grab(second).toImage() != atRest, "the tab under the pointer looks like the others");
    // Over the selected tab, nothing but the selection shows.
    QTest::mouseMove(f.form.windowHandle(), f.inForm(tabs, tabs->tabRect(0).center()));
    // With the pointer over the selected first tab, the second must return to its resting look.
    QTRY_COMPARE(tabs->grab(second).toImage(), atRest);
    QTest::mouseMove(f.form.windowHandle(), f.inForm(tabs, second.center()));
    QTRY_VERIFY(tabs->grab(second).toImage() != atRest);
    // Off the tabs, the highlight is gone.
    QTest::mouseMove(f.form.windowHandle(), {150, 150});
    // Moving the pointer to (150, 150), off the tab bar, clears the highlight again.
    QTRY_COMPARE(tabs->grab(second).toImage(), atRest);
}

void TestToolkit::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The title is the file name up to its first dot. A name in mixed or lower case keeps its
    // case, while an all-capital name comes back with only its first letter capital, as in
    // RASTERLING giving Rasterling.
    QTest::newRow("lower case") << u"/usr/bin/rasterling"_s << u"rasterling"_s;
    QTest::newRow("upper case") << u"/opt/RASTERLING.EXE"_s << u"Rasterling"_s;
    QTest::newRow("several dots") << u"Raster.Ling.bin"_s << u"Raster"_s;
}

void TestToolkit::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(::applicationTitle(path), title);
}

void TestToolkit::crispIconIsBlownUpPixelForPixel_data()
{
    QTest::addColumn<QImage>("picture");
    // Every pixel different, so that a pixel taken from a neighbour shows.
    QImage opaque(7, 5, QImage::Format_RGB32);
    // Red grows with x, green with y, blue with x·y. Alpha grows with y only when the format has
    // an alpha channel, and is 255 otherwise.
    QImage translucent(6, 9, QImage::Format_ARGB32);
    for (QImage *image : {&opaque, &translucent}) {
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x)
                image->setPixel(x, y, qRgba(37 * x, 23 * y, 5 * x * y, image->hasAlphaChannel() ? 40 * y : 255));
        }
    }
    QTest::newRow("opaque") << opaque;
    QTest::newRow("translucent") << translucent;
    // The translucent picture converted to an 8-bit palette checks that indexed images are scaled
    // the same way.
    QTest::newRow("indexed colours") << translucent.convertToFormat(QImage::Format_Indexed8);
}

void TestToolkit::crispIconIsBlownUpPixelForPixel()
{
    // Crisp means what Qt's scaling makes of the picture without smoothing,
    // as the pixmaps of the icon's sizes, at every device pixel ratio.
    QFETCH(QImage, picture);
    QIcon reference;
    // The reference holds 1×, 2× and 3× nearest-neighbour enlargements, each tagged with its
    // device pixel ratio.
    for (int factor : {1, 2, 3}) {
        QPixmap pixmap = QPixmap::fromImage(
            picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(factor);
        reference.addPixmap(pixmap);
    }
    const QIcon icon = crispIcon(picture);
    // The crisp icon must offer exactly the reference's sizes.
    QCOMPARE(icon.availableSizes(), reference.availableSizes());
    // 1.5 is not one of the stored factors, so that ratio also checks what both icons make between
    // the stored pixmaps.
    for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        const QImage made = icon.pixmap(picture.size(), ratio).toImage();
        const QImage expected = reference.pixmap(picture.size(), ratio).toImage();
        QCOMPARE(made.format(), expected.format());
        QCOMPARE(made.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(made, expected);
    }
}

void TestToolkit::windowIconAnswersAsTheCrispIcon_data()
{
    // Reuses the three pictures above and adds a framed one.
    crispIconIsBlownUpPixelForPixel_data();
    // As the program's icon is drawn: opaque, and transparent black around.
    QImage framed(8, 6, QImage::Format_ARGB32);
    // fill(0) makes every pixel transparent black. Only the inner rectangle, one pixel in from
    // each edge, is then drawn opaque.
    framed.fill(0);
    for (int y = 1; y < framed.height() - 1; ++y) {
        for (int x = 1; x < framed.width() - 1; ++x)
            framed.setPixel(x, y, qRgb(31 * x, 41 * y, 200));
    }
    QTest::newRow("opaque on transparent black") << framed;
}

void TestToolkit::windowIconAnswersAsTheCrispIcon()
{
    // The window's icon keeps no pixmap; whatever it is asked, it answers as
    // the crisp icon does, to the pixel (a picture that reads the same
    // straight is given straight, as the window system takes it).
    QFETCH(QImage, picture);
    const QIcon expected = crispIcon(picture);
    const QIcon icon = crispWindowIcon(picture);
    // Four times wider and half as high, this size does not keep the picture's aspect ratio, so
    // the two icons' handling of a mismatched request is compared.
    const QSize wide(picture.width() * 4, picture.height() / 2);
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (QIcon::State state : {QIcon::Off, QIcon::On}) {
            QCOMPARE(icon.availableSizes(mode, state), expected.availableSizes(mode, state));
            for (QSize size : {picture.size(), picture.size() * 2, picture.size() * 3, picture.size() / 2,
                               picture.size() * 5, wide}) {
                // For every mode, state and size, the window icon must report the same actual size
                // as the crisp icon.
                QCOMPARE(icon.actualSize(size, mode, state), expected.actualSize(size, mode, state));
                for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
                    const QImage made = icon.pixmap(size, ratio, mode, state).toImage();
                    const QImage wanted = expected.pixmap(size, ratio, mode, state).toImage();
                    QCOMPARE(made.devicePixelRatio(), wanted.devicePixelRatio());
                    // Both pixmaps are converted to ARGB32 before comparing, because the window
                    // icon may return its picture in another format while the pixels must still
                    // agree.
                    QCOMPARE(made.convertToFormat(QImage::Format_ARGB32), wanted.convertToFormat(QImage::Format_ARGB32));
                }
            }
        }
    }
    // Painted, as a button paints its icon.
    QImage painted(picture.size() * 4, QImage::Format_ARGB32_Premultiplied);
    // Both icons paint a Disabled image into a 2× rectangle at (3, 5) on a transparent canvas four
    // times the picture's size. The results must match exactly.
    QImage wanted = painted;
    for (auto [target, source] : {std::pair{&painted, &icon}, std::pair{&wanted, &expected}}) {
        target->fill(Qt::transparent);
        QPainter painter(target);
        source->paint(&painter, QRect({3, 5}, picture.size() * 2), Qt::AlignCenter, QIcon::Disabled);
    }
    QCOMPARE(painted, wanted);
}

void TestToolkit::qtTextsAreReadWhenFirstAsked()
{
    // Regression: the catalogue was read at start-up, 84 KiB of the main
    // window's memory at its first paint, though the window shows none of it.
    QVERIFY(!catalogueIsRead());
    // installQtTranslations returning false means the German catalogue is absent, and the test
    // skips rather than fails.
    if (!installQtTranslations(*QCoreApplication::instance()))
        QSKIP("Qt's German translations are not installed");
    // The guard deletes every translator installed on the application when the test ends, even
    // when a check fails.
    const auto removeTranslator = qScopeGuard([] { qDeleteAll(qApp->findChildren<QTranslator *>()); });
    QVERIFY(!catalogueIsRead());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // Turning a key sequence into native text needs Qt's own translations. The German key names
    // prove the catalogue was read at this first request and not before.
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete).toString(QKeySequence::NativeText),
             u"Strg+Umschalt+Entf"_s);
    QVERIFY(catalogueIsRead());
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
