// The pictures are compiled in with their texts turned into outlines at build time. Each
// must look like its source, whose texts Qt's SVG renderer draws itself: same words, same
// places, same size and slant. A glyph placed, scaled or anchored wrongly moves whole
// letters, which shows here as far more differing pixels than the antialiasing of the two
// ways of drawing the same outlines.
//
// Gradients become a flat colour and strokes are left out, in both, before drawing: Qt's
// renderer lays a gradient given in the picture's units, and a stroke's width, over a text
// in the scaled space it draws text in, not as the SVG rules say (browsers and the outlines
// agree with each other: the title's stroke is its 1.2 units there). The shapes are what is
// compared here.
#include "formfixture.h"
#include "platform/controls.h"
#include "platform/raster.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QResource>
#include <QString>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vavavad::test {
namespace {

QImage render(QSvgRenderer& picture, qreal scale) {
    QImage image((picture.defaultSize() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter);
    return image;
}

// Pixels whose colour differs by more than `tolerance` levels in some channel.
int pixelsApart(const QImage& a, const QImage& b, int tolerance) {
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance ||
                std::abs(qAlpha(p) - qAlpha(q)) > tolerance) {
                ++apart;
            }
        }
    }
    return apart;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray flatPaint(const QByteArray& svg) {
    static const QRegularExpression url(QStringLiteral("url\\(#[^)]*\\)"));
    static const QRegularExpression stroke(QStringLiteral(" stroke(-width)?=\"[^\"]*\""));
    return QString::fromUtf8(svg).replace(url, QStringLiteral("#FFD21F")).remove(stroke).toUtf8();
}

// The window is open for every test here: its picture controls say which pictures are
// drawn, and at what size.
class PicturesTest : public FormTest {};

struct Picture {
    const char* source;   // in the source tree
    const char* compiled; // the resource the program draws
};

TEST_F(PicturesTest, OutlinedPicturesLookLikeTheirSources) {
    const Picture pictures[] = {
        {"ui/pictures/banner.svg", ":/pictures/banner.svg"},
        {"ui/pictures/chart.svg", ":/pictures/chart.svg"},
        {"ui/pictures/symbol.svg", ":/pictures/symbol.svg"},
        {"ui/pictures/close.svg", ":/pictures/close.svg"},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.source);
        const QByteArray sourceText =
            readAll(QStringLiteral(VAVAVAD_SOURCE_DIR "/") + QLatin1String(p.source));
        const QByteArray compiledText = readAll(QString::fromLatin1(p.compiled));
        ASSERT_FALSE(sourceText.isEmpty());
        ASSERT_FALSE(compiledText.isEmpty());
        EXPECT_FALSE(compiledText.contains("<text")) << "the texts were not outlined";

        QSvgRenderer source(flatPaint(sourceText));
        QSvgRenderer compiled(flatPaint(compiledText));
        ASSERT_TRUE(source.isValid());
        ASSERT_TRUE(compiled.isValid());
        ASSERT_EQ(compiled.defaultSize(), source.defaultSize());

        // Twice the size, as on a high-density screen, where misplacements show most.
        const QImage expected = render(source, 2);
        const QImage actual = render(compiled, 2);
        const int area = expected.width() * expected.height();
        EXPECT_LE(pixelsApart(expected, actual, 96), area / 500);
    }
}

// Where the screen's density is 1 the picture controls copy pixels drawn at build time
// instead of drawing their picture. Those pixels must be exactly what the picture draws at
// the control's size: a picture edited without its pixels drawn again, a control resized
// in the layout, or pixels stored in another order or format shows here.
TEST_F(PicturesTest, EachPictureOfTheWindowHasItsOwnPixelsAtItsSize) {
    const QList<TImage*> images = form->findChildren<TImage*>();
    ASSERT_FALSE(images.isEmpty());
    for (const TImage* image : images) {
        SCOPED_TRACE(image->objectName().toStdString() + " " + image->picture().toStdString());
        const QImage raster = PictureRaster(image->picture(), image->size());
        ASSERT_FALSE(raster.isNull()) << "no pixels for the picture at its control's size";

        // The picture drawn as the control draws it where it has no such pixels.
        QSvgRenderer picture(image->picture());
        ASSERT_TRUE(picture.isValid());
        QImage drawn(image->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(image->size())));
        painter.end();
        EXPECT_EQ(pixelsApart(raster, drawn, 0), 0);

        // Drawn in place: the rows are the resource's own memory, not a copy of it.
        const QResource resource(RasterNameOf(image->picture()));
        EXPECT_EQ(raster.constBits(), resource.data() + kRasterHeader);
    }
}

} // namespace
} // namespace vavavad::test
