#pragma once

#include <cstdint>

namespace vavavad {

// A platform colour value: 0x00BBGGRR for a fixed colour, or 0xFF000000 plus the index of
// a system colour that the desktop's colour scheme decides.
using TColor = std::uint32_t;

inline constexpr TColor clSystemColor = 0xFF000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clInfoBk = clSystemColor | 24; // tooltip background

// The two band colours that have no name of their own.
inline constexpr TColor clBandBrown = 0x283E62;
inline constexpr TColor clBandOrange = 0x0080FF;

} // namespace vavavad
