#include "bordergap.h"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace vavavad {

void fillBorderGap(QPainter& painter, const QFrame& box) {
    if (const qreal ratio = box.devicePixelRatioF(); ratio > 1) {
        // On a scaled screen Windows' theme draws the border one device pixel thick and
        // fills the rest of the scaled border with its own white, which the viewport does
        // not cover: a white line inside the border. It takes the colour of the text's
        // ground, as the border is all there is at 100 %.
        const int frame = box.frameWidth();
        QPainterPath ring;
        ring.addRect(QRectF(box.rect()).adjusted(1 / ratio, 1 / ratio, -1 / ratio, -1 / ratio));
        ring.addRect(QRectF(box.rect().adjusted(frame, frame, -frame, -frame)));
        painter.fillPath(ring, box.palette().color(QPalette::Base));
    }
}

} // namespace vavavad
