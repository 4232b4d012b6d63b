/*
 * Makes announcing a description do nothing.
 */
#include "announce.h"

namespace vavavad {

// Neither argument is read, so a null widget is accepted.
void announceDescription(QWidget*, const QString&) {}

} // namespace vavavad
