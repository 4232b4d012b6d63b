// The focus marks: a colour that stands out from what the mark lies between, and the frame
// it is drawn as.
#include "printers.h"

#include "engine/colour.h" // the colour values by their classic names
#include "platform/colours.h"
#include "platform/focusmark.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace vavavad::test {
namespace {

TEST(FocusMark, ColourIsTheTextsWhereItStandsOutElseBlackOrWhite) {
    struct Case {
        const char* what;
        QColor text;          // the control's text colour
        QColor inside;        // the control's own surface
        std::uint32_t around; // the surface the control lies on, as a platform colour
        QColor expected;
    };
    const QColor black(0, 0, 0), white(255, 255, 255), navy(0, 0, 128);
    const Case cases[] = {
        {"navy on white", navy, white, clWhite, navy},
        // A dark scheme's white text on the window's light boxes.
        {"white on aqua in teal", white, QColor(0, 255, 255), clTeal, black},
        // Readable on the box but not on the surface around it.
        {"navy on white in navy", navy, white, clNavy, black},
        // A grey text in a dark scheme's boxes: white stands out from both, black from
        // neither.
        {"grey on dark grey", QColor(110, 110, 110), QColor(61, 61, 61), 0x202022, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget around;
        SetColours(&around, clWindowText, c.around);
        auto* control = new QWidget(&around);
        QPalette palette = control->palette();
        palette.setColor(control->foregroundRole(), c.text);
        control->setPalette(palette);

        EXPECT_EQ(focusMarkColour(control, c.inside), c.expected);
    }
}

TEST(FocusMark, FrameLiesAlongTheInsideOfItsArea) {
    const QRect area(2, 3, 16, 9);
    for (int width : {1, 2, 3}) {
        SCOPED_TRACE(width);
        QImage image(22, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            drawFocusFrame(painter, area, Qt::red, width);
        }
        const QRect hole = area.adjusted(width, width, -width, -width);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool framed = area.contains(x, y) && !hole.contains(x, y);
                ASSERT_EQ(image.pixelColor(x, y), framed ? QColor(Qt::red) : QColor(Qt::white))
                    << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace vavavad::test
