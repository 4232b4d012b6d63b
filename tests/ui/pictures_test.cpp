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
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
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

struct Picture {
    const char* source;   // in the source tree
    const char* compiled; // the resource the program draws
};

TEST(PicturesTest, OutlinedPicturesLookLikeTheirSources) {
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

} // namespace
} // namespace vavavad::test
