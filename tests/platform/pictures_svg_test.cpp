// Pictures at fractional screen scales. Shapes of a picture that meet edge to edge, or an
// outline and its fill that start at the same edge over another shape, must look like one
// surface at every scale: drawn straight at 1.5x, an edge that falls in the middle of a
// device pixel is blended twice, and a line of the colour underneath shows through.
#include "platform/controls.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace vavavad {
namespace {

// A light body, and over it from x = 12 to 32 a dark outline with its light fill, as the
// end caps lie over the body of the drawn resistor.
constexpr char kMeetingShapes[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"
    viewBox="0 0 40 20">
  <rect width="40" height="20" fill="#FFFFFF"/>
  <rect x="2" y="4" width="36" height="12" fill="#E8D4A8"/>
  <rect x="12" y="2" width="20" height="16" fill="#5C4A2E"/>
  <rect x="12" y="3" width="20" height="14" fill="#E8D4A8"/>
</svg>)";
constexpr QRgb kBody = 0xE8D4A8;

class PictureScaleTest : public ::testing::TestWithParam<double> {};

TEST_P(PictureScaleTest, ShapesThatMeetShowNoSeam) {
    const qreal scale = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("meeting.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kMeetingShapes);
    file.close();

    // At 1,1 in its window, so that the picture's own edges fall between device pixels.
    QWidget window;
    window.resize(42, 22);
    TImage picture(&window);
    picture.setGeometry(1, 1, 40, 20);
    picture.setPicture(path);

    // The first paint and a later one (the picture may keep a copy after the first).
    for (int paint = 1; paint <= 2; ++paint) {
        SCOPED_TRACE(paint);
        QImage screen((QSizeF(window.size()) * scale).toSize(), QImage::Format_RGB32);
        screen.setDevicePixelRatio(scale);
        screen.fill(Qt::white);
        window.render(&screen);

        // Along the middle row of the body, from well inside its left end to well inside its
        // right end, across both edges of the cap.
        const int y = int((1 + 10) * scale);
        int seams = 0;
        for (int x = int((1 + 4) * scale); x < int((1 + 36) * scale); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (std::abs(qRed(p) - qRed(kBody)) > 8 || std::abs(qGreen(p) - qGreen(kBody)) > 8 ||
                std::abs(qBlue(p) - qBlue(kBody)) > 8) {
                ADD_FAILURE() << "seam at device pixel " << x << "," << y << ": "
                              << QColor(p).name().toStdString();
                ++seams;
            }
        }
        EXPECT_EQ(seams, 0);
    }
}

// Named by the display scale in percent: Scale125.
INSTANTIATE_TEST_SUITE_P(Scales, PictureScaleTest, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Scale" + std::to_string(std::lround(info.param * 100));
                         });

} // namespace
} // namespace vavavad
