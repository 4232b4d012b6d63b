#pragma once

#include <QColor>

class QPainter;
class QRect;
class QWidget;

namespace vavavad {

// The colour of a focus mark on `control` that lies between `inside` and the background
// around the control: the control's text colour where it stands out from both at least
// 3 to 1, else black or white, whichever stands out more.
QColor focusMarkColour(const QWidget* control, const QColor& inside);

// A frame `width` pixels thick along the inside of `area`.
void drawFocusFrame(QPainter& painter, const QRect& area, const QColor& colour, int width);

} // namespace vavavad
