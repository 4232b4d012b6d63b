// The Windows build has no SVG renderer: its pictures and glyphs are the pixels drawn at
// build time for each of Windows' usual display scales. Each must be there at its size, and
// the picture control must put it on the screen as it is where the scale is one of those,
// and brought down from the next larger one where it is not.
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/pictures.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace vavavad::test {
namespace {

struct Picture {
    const char* resource;
    QSize size; // at density 1, as the layout places it
};

const Picture kPictures[] = {
    {":/pictures/chart.svg", {409, 404}},
    {":/pictures/symbol.svg", {82, 48}},
    {":/pictures/banner.svg", {313, 78}},
    {":/pictures/close.svg", {27, 27}},
};

const qreal kScales[] = {1, 1.25, 1.5, 1.75, 2};

// The picture control painted into an image of `scale` device pixels per pixel.
QImage paintedAt(const Picture& picture, qreal scale) {
    TImage control;
    control.setPicture(QString::fromLatin1(picture.resource));
    control.resize(picture.size);
    QImage image((QSizeF(picture.size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How far apart two images of one size are, on average, in levels of a channel.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

TEST(WindowsPixels, EveryPictureIsDrawnForEveryScaleAtItsSizeInDevicePixels) {
    for (const Picture& picture : kPictures) {
        for (const qreal scale : kScales) {
            const QImage pixels = ScaledPictureRaster(QString::fromLatin1(picture.resource), scale);
            EXPECT_EQ(pixels.size(), (QSizeF(picture.size) * scale).toSize())
                << picture.resource << " at " << scale;
        }
    }
}

TEST(WindowsPixels, PictureControlCopiesThePixelsOfItsScale) {
    for (const Picture& picture : kPictures) {
        for (const qreal scale : kScales) {
            const QImage painted = paintedAt(picture, scale);
            const QImage drawn = ScaledPictureRaster(QString::fromLatin1(picture.resource), scale)
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_EQ(painted.size(), drawn.size()) << picture.resource << " at " << scale;
            EXPECT_EQ(meanDifference(painted, drawn), 0.0) << picture.resource << " at " << scale;
        }
    }
}

TEST(WindowsPixels, ScaleBetweenTheDrawnOnesIsBroughtDownFromTheNextLarger) {
    // 120 % and 300 %: from the pixels of 125 % and of 200 %.
    for (const Picture& picture : kPictures) {
        for (const auto& [scale, drawn] : {std::pair{1.2, 1.25}, std::pair{3.0, 2.0}}) {
            const QImage larger = ScaledPictureRaster(QString::fromLatin1(picture.resource), scale);
            EXPECT_EQ(larger.size(), (QSizeF(picture.size) * drawn).toSize()) << picture.resource;
            const QImage painted = paintedAt(picture, scale);
            const QImage expected =
                larger.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(painted.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Only the filtering of the two ways of scaling may differ: the picture painted
            // lies far nearer to the one expected than to an empty one.
            QImage empty(painted.size(), QImage::Format_ARGB32_Premultiplied);
            empty.fill(Qt::transparent);
            const double off = meanDifference(painted, expected);
            EXPECT_LT(off, meanDifference(painted, empty) / 4)
                << picture.resource << " at " << scale << ": " << off << " levels off";
        }
    }
}

TEST(WindowsPixels, GlyphsHaveTheirPixelsAtEveryScale) {
    for (const char* glyph : {":/pictures/site.svg", ":/pictures/help.svg"}) {
        const QIcon icon = SvgIcon(QString::fromLatin1(glyph));
        QList<int> sizes;
        for (const QSize& size : icon.availableSizes()) {
            sizes << size.width();
        }
        // 22 pixels at 100, 125, 150, 175 and 200 %.
        EXPECT_EQ(sizes, (QList<int>{22, 28, 33, 39, 44})) << glyph;
    }
}

} // namespace
} // namespace vavavad::test
