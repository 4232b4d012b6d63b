// Draws a picture into the pixels the window shows where the screen's density is 1, at build
// time:
//
//     picture-raster IN.svg OUT.pixels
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

#include <cstdio>

int main(int argc, char** argv) {
    // Drawing into an image only: no display is needed, and none is used where there is one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture-raster IN.svg OUT.pixels\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "picture-raster: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage pixels(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels.size())));
    painter.end();
    const QByteArray result = vavavad::EncodeRaster(pixels);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(result) != result.size() || !out.flush()) {
        std::fprintf(stderr, "picture-raster: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
