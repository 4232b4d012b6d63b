#pragma once

class QFrame;
class QPainter;

namespace vavavad {

// Paints over the white that Windows' theme leaves inside the border of the text box `box` on
// a scaled screen (bordergap_win.cpp); elsewhere it does nothing (bordergap_none.cpp).
void fillBorderGap(QPainter& painter, const QFrame& box);

} // namespace vavavad
