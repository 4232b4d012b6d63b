#pragma once

#include <string>
#include <string_view>

namespace vavavad {

// The one rule for every number the window shows: general format, at most 15
// significant digits, no thousands separator, no trailing zeros, `separator` as the
// decimal separator. Plain notation from 0.00001 up to below 1e15, where an exponent
// ("1E15", "1,5E-6") takes over. Never reads the C library's locale.
std::string NumberToText(double value, char separator);

// Reads a typed number, correctly rounded to the nearest double:
//   spaces* [+|-] significand [(e|E) [+|-] digits*] spaces*
// where the significand holds decimal digits and at most one `separator` anywhere (the
// separator alone reads as zero). Only the space character is skipped. Throws
// EConvertError for any other text, and EOverflow for a number beyond the double range;
// a number too small for a double reads as zero.
double TextToNumber(std::string_view text, char separator);

} // namespace vavavad
