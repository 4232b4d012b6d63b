#pragma once

namespace vavavad {

// The decimal separator of the user's regional settings, as Qt reads them: from the
// environment (LC_ALL, LC_NUMERIC, LANG) on Linux, from the user's settings as Windows holds
// them on Windows. Reading the input box and writing every
// number both use it. A separator that is not a single plain character that cannot be
// confused with the number syntax falls back to the point.
char DecimalSeparator();

// Tests choose the separator instead of the environment; 0 goes back to the user's.
void SetDecimalSeparatorOverride(char separator);

} // namespace vavavad
