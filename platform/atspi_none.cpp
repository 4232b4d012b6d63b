/*
 * Here a description change sends readers no additional event.
 */
#include "atspi.h"

namespace vavavad {

void tellDescriptionOnTheBus(QWidget*, const QString&) {}

} // namespace vavavad
