// The build-time pixels' format (raster.h): what tools/picture-raster.cpp writes and the
// picture controls draw in place.
#include "platform/raster.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace vavavad::test {
namespace {

TEST(Raster, EncodedFileHoldsTheTagTheSizeAndTheRowsAsQImageLaysThemOut) {
    struct Case {
        const char* what;
        QColor fill;
        const char* tag;
        QImage::Format stored;
    };
    const Case cases[] = {
        {"opaque", QColor(10, 200, 30), "RGB ", QImage::Format_RGB888},
        {"translucent", QColor(10, 200, 30, 128), "ARGB", QImage::Format_ARGB32_Premultiplied},
    };
    // 7 pixels wide: a 24-bit row is 21 bytes of pixels in a row of 24.
    const int width = 7, height = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(c.fill);
        picture.setPixelColor(3, 2, QColor(250, 0, 5, c.fill.alpha()));

        const QByteArray file = EncodeRaster(picture);

        const QImage expected =
            picture.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(c.stored);
        const qsizetype rowBytes = expected.bytesPerLine();
        ASSERT_GE(file.size(), kRasterHeader + rowBytes * height);
        EXPECT_EQ(file.size() % 16, kRasterHeader % 16) << "rows padded to 16 bytes";
        EXPECT_EQ(QByteArray(file.constData(), 4), QByteArray(c.tag));
        std::uint32_t size[2];
        std::memcpy(size, file.constData() + 4, sizeof size);
        EXPECT_EQ(size[0], std::uint32_t(width));
        EXPECT_EQ(size[1], std::uint32_t(height));
        const qsizetype pixelBytes = qsizetype(width) * expected.depth() / 8;
        for (int y = 0; y < height; ++y) {
            SCOPED_TRACE(y);
            const char* row = file.constData() + kRasterHeader + y * rowBytes;
            EXPECT_EQ(std::memcmp(row, expected.constScanLine(y), pixelBytes), 0);
            // What QImage leaves as the memory was is zeros in the file: the same bytes
            // from every build.
            for (qsizetype i = pixelBytes; i < rowBytes; ++i) {
                EXPECT_EQ(row[i], '\0') << i;
            }
        }
        for (qsizetype i = kRasterHeader + rowBytes * height; i < file.size(); ++i) {
            EXPECT_EQ(file[i], '\0') << i;
        }
    }
}

TEST(Raster, PixelsAreNamedAfterTheirPicture) {
    EXPECT_EQ(RasterNameOf(QStringLiteral(":/pictures/chart.svg")),
              QStringLiteral(":/pictures/chart.pixels"));
    EXPECT_EQ(RasterNameOf(QStringLiteral(":/pictures/chart")),
              QStringLiteral(":/pictures/chart.pixels"));
    // Those drawn for a size or a scale carry it (ui/CMakeLists.txt names them so).
    EXPECT_EQ(RasterNameOf(QStringLiteral(":/pictures/help.svg"), QStringLiteral("22")),
              QStringLiteral(":/pictures/help@22.pixels"));
    EXPECT_EQ(RasterNameOf(QStringLiteral(":/pictures/chart.svg"), QStringLiteral("1.5x")),
              QStringLiteral(":/pictures/chart@1.5x.pixels"));
    // Only resources have pixels beside them, and only those the build drew.
    EXPECT_TRUE(PictureRaster(QStringLiteral("/tmp/chart.svg"), QSize(10, 10)).isNull());
    EXPECT_TRUE(RasterResource(QStringLiteral(":/no/such.pixels")).isNull());
}

} // namespace
} // namespace vavavad::test
