#pragma once

#include "colour.h"
#include "series.h"

#include <array>
#include <string>
#include <string_view>

namespace vavavad {

struct TBand {
    std::string_view Name; // French colour word, lower case, no accents
    TColor Color;
};

struct TColourCode {
    int Digit1; // 1..9
    int Digit2; // 0..9
    std::string MultiplierText;
    TBand Band1;
    TBand Band2;
    TBand MultiplierBand;
};

inline constexpr std::array<TBand, 10> DigitBands{{
    {"noir", clBlack},
    {"marron", clBandBrown},
    {"rouge", clRed},
    {"orange", clBandOrange},
    {"jaune", clYellow},
    {"vert", clGreen},
    {"bleu", clBlue},
    {"violet", clPurple},
    {"gris", clGray},
    {"blanc", clWhite},
}};

struct TMultiplierRow {
    double Multiplier;
    TBand Band;
    // The multiplier text when the multiplier is a whole number; the gold row's "x0.1"
    // needs the separator and is built on the spot.
    std::string_view WholeText;
};

// Gold is painted in the tooltip background colour, which the desktop decides.
inline constexpr std::array<TMultiplierRow, 9> MultiplierBands{{
    {0.1, {"or", clInfoBk}, ""},
    {1, {"noir", clBlack}, "x1"},
    {10, {"marron", clBandBrown}, "x10"},
    {100, {"rouge", clRed}, "x100"},
    {1000, {"orange", clBandOrange}, "x1000"},
    {10000, {"jaune", clYellow}, "x10000"},
    {100000, {"vert", clGreen}, "x100000"},
    {1000000, {"bleu", clBlue}, "x1000000"},
    {10000000, {"violet", clPurple}, "x10000000"},
}};

// Digits, multiplier text and the three bands of a standard value from RoundToSeries.
// `separator` is the decimal separator used in the multiplier text ("x0,1" or "x0.1").
TColourCode ColourCodeFor(const TStandardValue& value, char separator);

// "Ohm" below 2, "Ohms" from 2 on.
std::string_view UnitWord(double x) noexcept;

} // namespace vavavad
