#pragma once

#include <array>

namespace vavavad {

enum TSeries { seE12, seE24 };

// The standard value picked for an accepted resistance: Value = Mantissa x Multiplier,
// each rounded to double.
struct TStandardValue {
    double Mantissa;   // a series value, 10 to 91
    double Multiplier; // 0.1 (the double nearest to it), 1, 10, ... 10000000
    double Value;      // in ohms, 1 to 100000000
};

// One rung of a ladder: a scaled value below Bound (and not below the previous rung's
// bound) takes SeriesValue. Each bound is the plain mean of its value and the next one.
struct TLadderRow {
    double Bound;
    double SeriesValue;
};

inline constexpr std::array<TLadderRow, 12> E12Ladder{{
    {11, 10},
    {13.5, 12},
    {16.5, 15},
    {20, 18},
    {24.5, 22},
    {30, 27},
    {36, 33},
    {43, 39},
    {51.5, 47},
    {62, 56},
    {75, 68},
    {91, 82},
}};

inline constexpr std::array<TLadderRow, 24> E24Ladder{{
    {10.5, 10}, {11.5, 11}, {12.5, 12}, {14, 13},   {15.5, 15}, {17, 16},   {19, 18},   {21, 20},
    {23, 22},   {25.5, 24}, {28.5, 27}, {31.5, 30}, {34.5, 33}, {37.5, 36}, {41, 39},   {45, 43},
    {49, 47},   {53.5, 51}, {59, 56},   {65, 62},   {71.5, 68}, {78.5, 75}, {86.5, 82}, {95.5, 91},
}};

// Picks the standard value of the series for x, with 1 <= x <= 100000000 and x finite.
// Within a decade the nearer series value wins by plain difference; halfway goes up.
TStandardValue RoundToSeries(double x, TSeries series) noexcept;

} // namespace vavavad
