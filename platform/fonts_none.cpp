#include "fonts.h"

namespace vavavad {

// The toolkit finds its fonts without fontconfig here: there is nothing to read ahead.

void StartReadingFontConfiguration() {}

void waitForFontConfiguration() {}

} // namespace vavavad
