// SPDX-License-Identifier: MIT
// On a screen scaled by 2 (run with QT_SCALE_FACTOR=2) the pixel art is blown
// up pixel for pixel, never smoothed.
#include "editor/Main_Unit.h"
#include "info/Info_Unit.h"
#include "pictures/LampPictures.h"
#include "pictures/OkGlyph.h"
#include "pictures/ProgramIcon.h"
#include "toolkit/CrispIcon.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every pixel of the picture stands as a factor x factor block in shown, from origin.
void compareBlownUp(const QImage &shown, QPoint origin, const QImage &picture, int factor)
{
    for (int y = 0; y < picture.height() * factor; ++y) {
        for (int x = 0; x < picture.width() * factor; ++x) {
            const QRgb expected = picture.pixel(x / factor, y / factor);
            const QRgb actual = shown.pixel(origin + QPoint(x, y));
            if (qAlpha(expected) == 255 && (actual | 0xff000000) != (expected | 0xff000000))
                QFAIL(qPrintable(u"device pixel (%1, %2) is %3, not %4"_s.arg(x).arg(y).arg(actual, 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT

private slots:
    void lampsAreBlownUpPixelForPixel();
    void iconsHaveCrispLargerPictures();
};

void TestScaling::lampsAreBlownUpPixelForPixel()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QWidget *lamp = form.findChild<QWidget *>(MainDesign::gridLampName(7, 5, false));
    QWidget *preview = form.findChild<QWidget *>(MainDesign::previewLampName(1, 1, false));
    compareBlownUp(shown, lamp->mapTo(&form, QPoint(0, 0)) * 2, LampPictures::gridUnlit(), 2);
    compareBlownUp(shown, preview->mapTo(&form, QPoint(0, 0)) * 2, LampPictures::previewUnlit(), 2);
}

void TestScaling::iconsHaveCrispLargerPictures()
{
    // The icons as the window and the dialog's OK button carry them.
    const TForm1 form;
    TfrmInfo dialog;
    dialog.show();   // its controls are made by the first showing
    const QIcon okIcon = dialog.findChild<QPushButton *>(u"BitBtnOK"_s)->icon();
    for (const auto &[icon, picture] : {std::pair{form.windowIcon(), ProgramIcon::picture()},
                                        std::pair{okIcon, OkGlyph::picture()}}) {
        QCOMPARE(icon.availableSizes().value(0), picture.size());
        const QImage large = icon.pixmap(picture.size(), 2.0).toImage();
        QCOMPARE(large.size(), picture.size() * 2);
        compareBlownUp(large, {0, 0}, picture, 2);
    }
    // The window's icon, asked as the window system asks it on this screen,
    // answers as the crisp icon does.
    const QIcon crisp = crispIcon(ProgramIcon::picture());
    for (QSize size : {QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(96, 96), QSize(128, 64)}) {
        QCOMPARE(form.windowIcon().actualSize(size), crisp.actualSize(size));
        const QPixmap made = form.windowIcon().pixmap(size);
        QCOMPARE(made.devicePixelRatio(), crisp.pixmap(size).devicePixelRatio());
        QCOMPARE(made.toImage(), crisp.pixmap(size).toImage());
    }
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
