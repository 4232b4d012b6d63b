// Draws a picture into the pixels the window shows where the screen's density is 1, at build
// time:
//
//     picture-raster IN.svg OUT.pixels [SCALE [WIDTH HEIGHT]]
//
// SCALE (1 by default) and the size at density 1 (the picture's own by default) are for the
// build without the SVG renderer, which needs the pixels for other densities and sizes too.
//
// Reading a picture's SVG and filling its paths was most of the work of the window's first
// frame. At density 1 the program copies these pixels instead: the picture drawn by Qt's SVG
// renderer at its own size into a transparent premultiplied ARGB32 image, exactly as the
// picture control draws it, and stored the way a QImage holds it (24-bit where the picture
// is opaque throughout), so that nothing is decoded at run time (platform/raster.h). Other
// densities still draw from the vector source.
#include "platform/raster.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
    // Drawing into an image only: no display is needed, and none is used where there is one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: picture-raster IN.svg OUT.pixels [SCALE [WIDTH HEIGHT]]\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "picture-raster: cannot read %s\n", argv[1]);
        return 1;
    }
    // Read in the C locale whatever the build machine's regional settings: "1.25".
    const double scale = argc >= 4 ? QByteArray(argv[3]).toDouble() : 1.0;
    const QSize base = argc == 6 ? QSize(QByteArray(argv[4]).toInt(), QByteArray(argv[5]).toInt())
                                 : renderer.defaultSize();
    if (!(scale > 0) || base.isEmpty()) {
        std::fprintf(stderr, "picture-raster: no size to draw at\n");
        return 2;
    }
    // At a fractional scale the picture control draws at the next whole scale and brings
    // the result down by averaging, so that shapes meet without seams: the same here.
    const int whole = int(std::ceil(scale));
    QImage pixels(base * whole, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels.size())));
    painter.end();
    if (scale != whole) {
        pixels = pixels.scaled((QSizeF(base) * scale).toSize(), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    }
    const QByteArray result = vavavad::EncodeRaster(pixels);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(result) != result.size() || !out.flush()) {
        std::fprintf(stderr, "picture-raster: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
