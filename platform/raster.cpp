#include "raster.h"

#include <QResource>

#include <cstdint>
#include <cstring>

namespace vavavad {

namespace {

// Whether every pixel of a premultiplied ARGB32 image is opaque.
bool isOpaque(const QImage& premultiplied) {
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            if (qAlpha(row[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

QByteArray EncodeRaster(const QImage& pixels) {
    const QImage premultiplied = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool opaque = isOpaque(premultiplied);
    const QImage image =
        opaque ? premultiplied.convertToFormat(QImage::Format_RGB888) : premultiplied;
    const std::uint32_t size[2] = {std::uint32_t(image.width()), std::uint32_t(image.height())};
    const qsizetype rowBytes = image.bytesPerLine();
    const qsizetype body = rowBytes * image.height();
    QByteArray file(kRasterHeader + (body + 15) / 16 * 16, '\0');
    std::memcpy(file.data(), opaque ? kOpaqueTag : kAlphaTag, 4);
    std::memcpy(file.data() + 4, size, sizeof size);
    // Only each row's pixels: a 24-bit row is padded to a multiple of four bytes, and QImage
    // leaves that padding as the memory was. Copied, it would make no two builds of the
    // program the same; the file keeps zeros there.
    const qsizetype pixelBytes = qsizetype(image.width()) * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(file.data() + kRasterHeader + y * rowBytes, image.constScanLine(y), pixelBytes);
    }
    return file;
}

QString RasterNameOf(const QString& picture, const QString& variant) {
    QString name = picture;
    if (name.endsWith(QLatin1String(".svg"))) {
        name.chop(4);
    }
    if (!variant.isEmpty()) {
        name += u'@' + variant;
    }
    return name + QLatin1String(".pixels");
}

QImage RasterResource(const QString& name, QSize size) {
    const QResource resource(name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    const uchar* data = resource.data();
    if (data == nullptr || resource.size() < kRasterHeader) {
        return {};
    }
    const bool opaque = std::memcmp(data, kOpaqueTag, 4) == 0;
    if (!opaque && std::memcmp(data, kAlphaTag, 4) != 0) {
        return {};
    }
    std::uint32_t stored[2];
    std::memcpy(stored, data + 4, sizeof stored);
    if (!size.isValid()) {
        size = QSize(int(stored[0]), int(stored[1]));
    }
    // Rows as QImage lays them out: each starts on a 4-byte boundary.
    const qsizetype rowBytes = (qsizetype(size.width()) * (opaque ? 3 : 4) + 3) / 4 * 4;
    if (size.isEmpty() || stored[0] != std::uint32_t(size.width()) ||
        stored[1] != std::uint32_t(size.height()) ||
        resource.size() < kRasterHeader + rowBytes * size.height()) {
        return {};
    }
    const uchar* pixels = data + kRasterHeader;
    QImage image(pixels, size.width(), size.height(), rowBytes,
                 opaque ? QImage::Format_RGB888 : QImage::Format_ARGB32_Premultiplied);
    // Where the resource compiler placed the data otherwise than planned, a copy: a QImage
    // over memory wants its rows aligned to 4 bytes.
    return reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0 ? image : image.copy();
}

QImage PictureRaster(const QString& picture, QSize size) {
    if (!picture.startsWith(u':')) {
        return {};
    }
    return RasterResource(RasterNameOf(picture), size);
}

} // namespace vavavad
