// SPDX-License-Identifier: MIT
#include "toolkit/CrispIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array kFactors{1, 2, 3};

// Every pixel repeated factor times in each direction, in the picture's own
// format: what QImage::scaled() makes of it without smoothing, but without
// its general transformation, whose code and buffers made up most of what
// the window's icon cost at start-up.
QImage blownUp(const QImage &picture, int factor)
{
    const QImage source = picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    QImage large(source.size() * factor, source.format());
    for (int y = 0; y < large.height(); ++y) {
        const auto *from = reinterpret_cast<const quint32 *>(source.constScanLine(y / factor));
        auto *to = reinterpret_cast<quint32 *>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x)
            to[x] = from[x / factor];
    }
    return large;
}

QPixmap crispPixmap(const QImage &picture, int factor)
{
    QPixmap pixmap = QPixmap::fromImage(factor == 1 ? picture : blownUp(picture, factor));
    pixmap.setDevicePixelRatio(factor);
    return pixmap;
}

// Whether the picture reads the same straight and premultiplied, as it does
// when every pixel is opaque or wholly transparent black.
bool readsStraight(const QImage &picture)
{
    if (picture.format() == QImage::Format_RGB32)
        return true;
    if (picture.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        if (!std::all_of(line, line + picture.width(), [](QRgb pixel) { return qAlpha(pixel) == 255 || pixel == 0; }))
            return false;
    }
    return true;
}

// A window's icon is asked for its pixmaps when the window is made, at the
// screen's pixel ratio, and passes them on to the window system. Where that
// ratio is 1, Qt's icon answers every size the picture fits in with the
// picture itself: this engine makes it for the question and keeps nothing,
// where crispIcon's icon keeps the copies blown up for other ratios for the
// program's life. A picture that reads the same straight goes straight, as
// the window system takes it: then nothing converts it on the way, and Qt's
// first conversion of an image, which sets up its thread pool (64 KiB of its
// and the C library's code at start-up), waits for another. Any other
// question goes to the crisp icon, made for the first one.
class WindowIconEngine final : public QIconEngine
{
public:
    explicit WindowIconEngine(const QImage &picture)
        : m_picture(picture)
        , m_readsStraight(readsStraight(picture))
    {
    }

    QIconEngine *clone() const override { return new WindowIconEngine(*this); }
    bool isNull() override { return m_picture.isNull(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off && !m_picture.isNull()) {
            for (int factor : kFactors)
                sizes.append(m_picture.size() * factor);
        }
        return sizes;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && state == QIcon::Off && !m_picture.isNull()
            && size.expandedTo(m_picture.size()) == size) {
            if (!m_readsStraight)
                return crispPixmap(m_picture, 1);
            QImage straight = m_picture;
            straight.reinterpretAsFormat(QImage::Format_ARGB32);
            return QPixmap::fromImage(std::move(straight), Qt::NoFormatConversion);
        }
        return allRatios().pixmap(size, 1.0, mode, state);
    }

    // Asked with the size in device pixels: the icon's own question is the
    // size in its pixels, which rounds back to the same.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return allRatios().pixmap(size / scale, scale, mode, state);
    }

    // Qt's icon scales the pixmap it picks to exactly this size.
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_picture.isNull() ? QSize() : pixmap(size, mode, state).size();
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        allRatios().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon &allRatios()
    {
        if (m_allRatios.isNull())
            m_allRatios = crispIcon(m_picture);
        return m_allRatios;
    }

    QImage m_picture;
    bool m_readsStraight = false;
    QIcon m_allRatios;
};

} // namespace

QIcon crispIcon(const QImage &picture)
{
    QIcon icon;
    for (int factor : kFactors)
        icon.addPixmap(crispPixmap(picture, factor));
    return icon;
}

QIcon crispWindowIcon(const QImage &picture) { return QIcon(new WindowIconEngine(picture)); }
