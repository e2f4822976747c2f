// SPDX-License-Identifier: MIT
// The lamp pictures and the program icon, pixel by pixel.
#include "pictures/Banner.h"
#include "pictures/InfoGlyph.h"
#include "pictures/LampPictures.h"
#include "pictures/OkGlyph.h"
#include "pictures/ProgramIcon.h"
#include "LoadedLibrary.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

#include <map>

namespace {

using Legend = std::map<char, QRgb>;

// Every pixel of the picture is the colour its map's letter stands for.
void compareWithMap(const QImage &picture, PixelRows map, const Legend &legend)
{
    // The height must equal the number of map rows, and each row's length is checked against the
    // width, so a ragged map fails at its first row that is too short or too long.
    QCOMPARE(picture.height(), int(map.size()));
    for (int y = 0; y < picture.height(); ++y) {
        QCOMPARE(picture.width(), int(map[y].size()));
        for (int x = 0; x < picture.width(); ++x) {
            const auto colour = legend.find(map[y][x]);
            // A letter missing from the legend stands for fully transparent black, qRgba(0, 0, 0,
            // 0), so a map can leave transparent areas in any unlisted letter.
            const QRgb expected = colour == legend.end() ? qRgba(0, 0, 0, 0) : colour->second;
            // Stops at the first pixel that differs and reports both values as eight hex digits of
            // ARGB, for example ffff0000 for red.
            if (picture.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, its map says %4")
                                     .arg(x).arg(y).arg(picture.pixel(x, y), 8, 16).arg(expected, 8, 16)));
        }
    }
}

// Opaque colours in QRgb's 0xAARRGGBB form, the form QImage::pixel returns, so they compare
// directly with pixel values.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kSilver = 0xffc0c0c0;

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void libjpegWaitsForTheFirstBanner();
    void lampPicturesFollowTheirMaps_data();
    void lampPicturesFollowTheirMaps();
    void gridLampIsARingOnSilver();
    void previewLampIsADiscOnBlack();
    void iconFollowsItsMap();
    void iconShowsTheDigitEightOnADisplay();
    void glyphsFollowTheirMaps();
    void infoGlyphHasItsMarkWhereDrawn();
    void bannerDecodes();
    void damagedBannerGivesNoPicture_data();
    void damagedBannerGivesNoPicture();
};

// Regression: libjpeg is not loaded at start, only by the first decoding.
void TestPictures::libjpegWaitsForTheFirstBanner()
{
    // QTest runs slots in the order they are declared, and this one is first, so no other test has
    // decoded the banner before this check.
    QVERIFY(!isLoaded("libjpeg.so"));
    QVERIFY(!Banner::picture().isNull());
    QVERIFY(isLoaded("libjpeg.so"));
}

void TestPictures::lampPicturesFollowTheirMaps_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QRgb>("inside");
    // Each row gives a picture, which map it follows, and the colour of its 'o' pixels; the unlit
    // preview's inside, 0xff400040, is the one colour here that is neither red nor silver.
    QTest::newRow("grid, lit") << LampPictures::gridLit() << true << kRed;
    QTest::newRow("grid, unlit") << LampPictures::gridUnlit() << true << kSilver;
    QTest::newRow("preview, lit") << LampPictures::previewLit() << false << kRed;
    QTest::newRow("preview, unlit") << LampPictures::previewUnlit() << false << QRgb(0xff400040);
}

void TestPictures::lampPicturesFollowTheirMaps()
{
    QFETCH(QImage, picture);
    QFETCH(bool, grid);
    QFETCH(QRgb, inside);
    // With no alpha channel every pixel reads back opaque, so a map letter missing from the
    // legend, which expects transparent, would fail here.
    QVERIFY(!picture.hasAlphaChannel());
    QCOMPARE(picture.size(), grid ? QSize(30, 30) : QSize(16, 16));
    // Grid maps use three letters, with 'o' taking the row's inside colour; preview maps use only
    // 'o' and '.', on a black background.
    if (grid)
        compareWithMap(picture, LampPictures::gridMap(), {{'X', kBlack}, {'o', inside}, {'.', kSilver}});
    else
        compareWithMap(picture, LampPictures::previewMap(), {{'o', inside}, {'.', kBlack}});
}

void TestPictures::gridLampIsARingOnSilver()
{
    const QImage lit = LampPictures::gridLit();
    // 30 wide, 29 high: the bottom row is background throughout.
    for (int x = 0; x < 30; ++x)
        QCOMPARE(lit.pixel(x, 29), kSilver);
    // At both borders, x = 0 and x = 29, rows 12 to 16 are ring pixels, so the ring reaches the
    // left and right edges around its vertical middle.
    for (int y = 12; y <= 16; ++y) {
        QCOMPARE(lit.pixel(0, y), kBlack);
        QCOMPARE(lit.pixel(29, y), kBlack);
    }
    // The ring reaches row 0 at x = 12 and row 28 at x = 17, while the corner (0, 0) stays
    // background and the centre (15, 14) is lit.
    QCOMPARE(lit.pixel(12, 0), kBlack);
    QCOMPARE(lit.pixel(17, 28), kBlack);
    QCOMPARE(lit.pixel(0, 0), kSilver);
    QCOMPARE(lit.pixel(15, 14), kRed);
    // The ring is about two pixels thick on every side.
    QCOMPARE(lit.pixel(1, 14), kBlack);
    // Along row 14 the ring covers x = 0 and x = 1, and the lit inside begins at x = 2.
    QCOMPARE(lit.pixel(2, 14), kRed);
    QCOMPARE(lit.pixel(14, 1), kBlack);
}

void TestPictures::previewLampIsADiscOnBlack()
{
    const QImage lit = LampPictures::previewLit();
    // A null QRect united with each red pixel's 1 x 1 rect grows into the bounding box of all red
    // pixels, and every pixel that is not red must be black.
    QRect disc;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (lit.pixel(x, y) == kRed)
                disc |= QRect(x, y, 1, 1);
            else
                QCOMPARE(lit.pixel(x, y), kBlack);
        }
    }
    // The box runs from (3, 3) to (12, 12) inclusive, which is 10 x 10 pixels.
    QCOMPARE(disc, QRect(QPoint(3, 3), QPoint(12, 12)));
    // The bounding box's own corner is black, which shows the red area is rounded.
    QCOMPARE(lit.pixel(3, 3), kBlack);   // round, not square
}

void TestPictures::iconFollowsItsMap()
{
    const QImage icon = ProgramIcon::picture();
    QCOMPARE(icon.size(), QSize(32, 32));
    // Unlisted letters in the icon's map must be transparent pixels, because the icon, unlike the
    // lamps, has transparency outside its rim.
    compareWithMap(icon, ProgramIcon::map(),
                   {{'K', kBlack}, {'g', 0xff989898}, {'w', 0xffffffff}, {'s', 0xfff5f5f5}, {'e', 0xffececec},
                    {'r', kRed}});
}

void TestPictures::iconShowsTheDigitEightOnADisplay()
{
    const QImage icon = ProgramIcon::picture();
    // The face spans (4, 2) to (27, 29) inclusive, 24 x 28 pixels, and the rim is one pixel larger
    // on every side, from (3, 1) to (28, 30).
    const QRect face(QPoint(4, 2), QPoint(27, 29));
    const QRect rim = face.adjusted(-1, -1, 1, 1);
    // The digit 8 on the 5 x 7 grid: the middle columns in rows 1, 4 and 7,
    // the outer columns in the rows between.
    const auto dotLit = [](int c, int r) {
        // Columns and rows count from 1; for example, row 4 lights columns 2 to 4, and row 2
        // lights only columns 1 and 5.
        return (r == 1 || r == 4 || r == 7) ? (c >= 2 && c <= 4) : (c == 1 || c == 5);
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QPoint p(x, y);
            const QRgb pixel = icon.pixel(p);
            // The rim's four corner pixels count as outside, so the rim has clipped corners, and
            // everything outside must be fully transparent.
            const bool corner = (x == rim.left() || x == rim.right()) && (y == rim.top() || y == rim.bottom());
            if (!rim.contains(p) || corner) {
                QCOMPARE(qAlpha(pixel), 0);
            } else if (!face.contains(p)) {
                // Rim pixels must be opaque and light, with a grey level of at least 0xec.
                QVERIFY2(qGray(pixel) >= 0xec && qAlpha(pixel) == 255, "light rim");
            } else if (x == face.left() + 1 || x == face.right() - 1 || y == face.top() + 1 || y == face.bottom() - 1) {
                // On the line one pixel inside the face, pixels strictly within the face are the
                // grey frame; where that line meets the face's outermost row or column, the pixel
                // is black.
                const bool onFrame = x > face.left() && x < face.right() && y > face.top() && y < face.bottom();
                QCOMPARE(pixel, onFrame ? QRgb(0xff989898) : kBlack);
            } else {
                // Dots start at (9, 6) on a 3-pixel pitch, each 2 x 2 with a one-pixel gap; for
                // example, (12, 6) gives c = 2, r = 1 at offsets 0 and 0, so it falls in a lit
                // dot.
                const int c = (x - 9) / 3 + 1, r = (y - 6) / 3 + 1;
                const bool inDot = x >= 9 && y >= 6 && (x - 9) % 3 < 2 && (y - 6) % 3 < 2 && c <= 5 && r <= 7;
                QCOMPARE(pixel, inDot && dotLit(c, r) ? kRed : kBlack);
            }
        }
    }
}

void TestPictures::glyphsFollowTheirMaps()
{
    QCOMPARE(InfoGlyph::picture().size(), QSize(16, 16));
    // The mark letter 'e' maps to blue 0xff0000c0, the colour the next test looks for.
    compareWithMap(InfoGlyph::picture(), InfoGlyph::map(),
                   {{'b', 0xffe0c040}, {'c', 0xffe0a040}, {'d', 0xffe08040}, {'f', 0xffe06040}, {'e', 0xff0000c0}});
    QCOMPARE(OkGlyph::picture().size(), QSize(18, 18));
    compareWithMap(OkGlyph::picture(), OkGlyph::map(), {{'g', OkGlyph::kGreen}, {'d', OkGlyph::kDarkGreen}});
}

void TestPictures::infoGlyphHasItsMarkWhereDrawn()
{
    // The exclamation mark: a bar in columns 7 and 8 over rows 3 to 10, a dot in rows 12 and 13.
    const QImage glyph = InfoGlyph::picture();
    for (int x : {7, 8}) {
        for (int y = 0; y < 16; ++y) {
            // In columns 7 and 8, only rows 3 to 10, 12 and 13 carry the mark colour; row 11 is
            // the gap between the bar and the dot.
            const bool mark = (y >= 3 && y <= 10) || y == 12 || y == 13;
            QCOMPARE(glyph.pixel(x, y) == 0xff0000c0, mark);
        }
    }
    // The corner is transparent, so this glyph, unlike the lamps, has an alpha channel.
    QCOMPARE(qAlpha(glyph.pixel(0, 0)), 0);
}

void TestPictures::bannerDecodes()
{
    const QImage banner = Banner::picture();
    // The size is checked against Banner's own constants, so a replaced image needs matching
    // constants.
    QCOMPARE(banner.size(), QSize(Banner::kWidth, Banner::kHeight));
    // Light in its lower part, where the address labels stand.
    for (int y = Banner::kHeight * 2 / 3; y < Banner::kHeight; y += 7)
        QVERIFY(qGray(banner.pixel(Banner::kWidth / 2, y)) > 200);
}

void TestPictures::damagedBannerGivesNoPicture_data()
{
    // The real banner is read from the Qt resource system so that the damaged rows are variants of
    // the actual file.
    QFile file(QStringLiteral(":/pictures/banner.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    // This guards the fixture: it must start with the JPEG start-of-image marker FF D8 and contain
    // a JFIF tag, or the damaged rows would not be damaged JPEGs.
    QVERIFY(jpeg.startsWith("\xff\xd8") && jpeg.contains("JFIF"));
    QByteArray corrupt = jpeg;
    // Every third byte from the middle onward is set to 0xff, stopping before the last two bytes,
    // so the header and the final two bytes stay intact; in a 9000-byte file, bytes 4500, 4503 and
    // so on up to 8997 change.
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() - 2; i += 3)
        corrupt[i] = char(0xff);
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a and so on");
    QTest::newRow("only the header") << jpeg.left(200);
    // The truncated rows keep the start of the file: the first 200 bytes, or everything but the
    // last 300.
    QTest::newRow("last scan cut off") << jpeg.left(jpeg.size() - 300);
    QTest::newRow("scrambled scans") << corrupt;
}

void TestPictures::damagedBannerGivesNoPicture()
{
    QFETCH(QByteArray, data);
    // Every damaged input must yield a null QImage rather than a partial picture.
    QVERIFY(Banner::decodeJpeg(data).isNull());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
