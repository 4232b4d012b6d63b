// Renders the application icon (app/icons/vavavad.svg, as the build hands it over: its Ω
// turned into an outline by outline-text) into the raster files the platforms want: for
// Windows an .ico with the one image that MAINICON must hold (32 x 32, 24 bits per pixel,
// fully opaque), for the Linux icon theme a 32 x 32 PNG of the same pixels.
//
//   make-ico ICON.svg OUTPUT.ico|OUTPUT.png
//
// Qt's SVG renderer draws the picture rather than ImageMagick's, which puts a dark outline
// around the blue Ω of the icon. Qt's own .ico writer is no use either: it always writes
// 32-bit images with an alpha channel, so the .ico is put together here.
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

constexpr int Side = 32;

// One icon directory entry followed by its image: a bottom-up 24-bit BGR bitmap whose header
// counts the rows of the colour bitmap and of the AND mask together, then the AND mask, all
// zero, so that every pixel is opaque.
QByteArray icoFile(const QImage& picture) {
    constexpr quint32 HeaderSize = 40;
    constexpr quint32 ColourRowBytes = Side * 3; // 96: a multiple of 4, so no row padding
    constexpr quint32 MaskRowBytes = 4;          // 32 bits, already a multiple of 4
    constexpr quint32 ImageSize = HeaderSize + Side * ColourRowBytes + Side * MaskRowBytes;
    constexpr quint32 DirectorySize = 6 + 16;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);

    out << quint16(0) << quint16(1) << quint16(1); // reserved, type icon, one image
    out << quint8(Side) << quint8(Side) << quint8(0) << quint8(0) << quint16(1) << quint16(24)
        << ImageSize << DirectorySize;

    out << HeaderSize << qint32(Side) << qint32(2 * Side) << quint16(1) << quint16(24)
        << quint32(0) /* BI_RGB */ << quint32(ImageSize - HeaderSize) << qint32(0) << qint32(0)
        << quint32(0) << quint32(0);
    for (int y = Side - 1; y >= 0; --y) {
        for (int x = 0; x < Side; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            out << quint8(qBlue(pixel)) << quint8(qGreen(pixel)) << quint8(qRed(pixel));
        }
    }
    for (quint32 i = 0; i < Side * MaskRowBytes; ++i) {
        out << quint8(0);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // The build hands the icon over with its Ω as an outline; one whose Ω is still text (the
    // source, run by hand) needs Qt's font database, hence a QGuiApplication. Nothing is
    // shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-ico ICON.svg OUTPUT.ico|OUTPUT.png\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);

    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "make-ico: cannot read %s\n", argv[1]);
        return 1;
    }
    // White behind the picture: the icon is opaque, whatever the SVG leaves transparent.
    QImage picture(Side, Side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();

    bool written = false;
    if (target.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        QFile file(target);
        const QByteArray bytes = icoFile(picture);
        written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    } else if (target.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        written = picture.convertToFormat(QImage::Format_RGB888).save(target, "PNG");
    } else {
        std::fprintf(stderr, "make-ico: %s is neither .ico nor .png\n", argv[2]);
        return 2;
    }
    if (!written) {
        std::fprintf(stderr, "make-ico: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
