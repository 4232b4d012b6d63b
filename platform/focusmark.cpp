/*
 * Picks a mark's colour by its contrast with both neighbouring surfaces, and paints a frame as
 * four filled strips.
 */
#include "focusmark.h"

#include "colours.h"

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace vavavad {

QColor focusMarkColour(const QWidget* control, const QColor& inside) {
    const QColor outside = BackgroundOf(control->parentWidget());
    // The weaker side decides: ratios of 7 and 2 give 2, so that colour fails the 3.0 test below.
    const auto weakest = [&](const QColor& mark) {
        return std::min(ContrastRatio(mark, inside), ContrastRatio(mark, outside));
    };
    const QColor text = control->palette().color(control->foregroundRole());
    if (weakest(text) >= 3.0) {
        return text;
    }
    const QColor black(0, 0, 0), white(255, 255, 255);
    return weakest(black) >= weakest(white) ? black : white;
}

void drawFocusFrame(QPainter& painter, const QRect& area, const QColor& colour, int width) {
    painter.fillRect(area.left(), area.top(), area.width(), width, colour);
    // bottom() is the last row inside: from top 0, height 20 and width 2 start this strip at 18.
    painter.fillRect(area.left(), area.bottom() - width + 1, area.width(), width, colour);
    // The side strips fill the corners again, which a translucent colour would show.
    painter.fillRect(area.left(), area.top(), width, area.height(), colour);
    painter.fillRect(area.right() - width + 1, area.top(), width, area.height(), colour);
}

} // namespace vavavad
