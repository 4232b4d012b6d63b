/*
 * Here the box's border stays as the style painted it.
 */
#include "bordergap.h"

namespace vavavad {

void fillBorderGap(QPainter&, const QFrame&) {}

} // namespace vavavad
