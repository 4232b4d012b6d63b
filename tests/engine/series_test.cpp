#include "engine/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

using namespace vavavad;

namespace {

struct RoundCase {
    double x;
    double e12Mantissa, e12Multiplier, e12Value;
    double e24Mantissa, e24Multiplier, e24Value;
};

// Expected values are written as decimal literals, so 0.1 and 8.2-like values are the
// doubles nearest to them; Value for the gold multiplier is the product as a double.
const RoundCase kCases[] = {
    {1, 10, 0.1, 10 * 0.1, 10, 0.1, 10 * 0.1},
    {1.05, 10, 0.1, 10 * 0.1, 11, 0.1, 11 * 0.1},
    {1.1, 12, 0.1, 12 * 0.1, 11, 0.1, 11 * 0.1},
    {1.35, 15, 0.1, 15 * 0.1, 13, 0.1, 13 * 0.1},
    {9, 82, 0.1, 82 * 0.1, 91, 0.1, 91 * 0.1},
    {9.1, 10, 1, 10, 91, 0.1, 91 * 0.1},
    {9.55, 10, 1, 10, 10, 1, 10},
    {11, 12, 1, 12, 11, 1, 11},
    {12.5, 12, 1, 12, 13, 1, 13},
    {91, 10, 10, 100, 91, 1, 91},
    {95.5, 10, 10, 100, 10, 10, 100},
    {6800, 68, 100, 6800, 68, 100, 6800},
    {4700, 47, 100, 4700, 47, 100, 4700},
    {12345, 12, 1000, 12000, 12, 1000, 12000},
    {90999999, 82, 1000000, 82000000, 91, 1000000, 91000000},
    {91000000, 10, 10000000, 100000000, 91, 1000000, 91000000},
    {100000000, 10, 10000000, 100000000, 10, 10000000, 100000000},
};

TEST(RoundToSeries, MatchesTheTableOfKnownValues) {
    for (const RoundCase& c : kCases) {
        SCOPED_TRACE(c.x);
        const TStandardValue e12 = RoundToSeries(c.x, seE12);
        EXPECT_EQ(e12.Mantissa, c.e12Mantissa);
        EXPECT_EQ(e12.Multiplier, c.e12Multiplier);
        EXPECT_EQ(e12.Value, c.e12Value);
        const TStandardValue e24 = RoundToSeries(c.x, seE24);
        EXPECT_EQ(e24.Mantissa, c.e24Mantissa);
        EXPECT_EQ(e24.Multiplier, c.e24Multiplier);
        EXPECT_EQ(e24.Value, c.e24Value);
    }
}

TEST(RoundToSeries, GoldMultiplierValueDiffersInTheLastBitFromTheDecimal) {
    // 82 x 0.1 is one ulp above the double nearest 8.2; the text layer hides it.
    EXPECT_EQ(RoundToSeries(9, seE12).Value, 8.200000000000001);
    EXPECT_NE(RoundToSeries(9, seE12).Value, 8.2);
}

// For every bound of a ladder and every decade of the accepted range, the double nearest
// to the decimal number that lands exactly on the bound takes the row above it, and the
// doubles just below it take the row of the bound itself.
template <std::size_t N>
void checkEveryBound(const std::array<TLadderRow, N>& ladder, TSeries series) {
    const double multipliers[] = {0.1, 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    for (std::size_t r = 0; r < N; ++r) {
        const double below = ladder[r].SeriesValue;
        const double above = r + 1 < N ? ladder[r + 1].SeriesValue : 10;
        for (std::size_t d = 0; d < std::size(multipliers); ++d) {
            // The decimal bound x = Bound x 10^(d-1), read from its text so that it is
            // the double nearest to the decimal number.
            std::array<char, 32> buf{};
            char* end = std::to_chars(buf.data(), buf.data() + buf.size(), ladder[r].Bound).ptr;
            const std::string text =
                std::string(buf.data(), end) + "e" + std::to_string(int(d) - 1);
            double x = 0;
            std::from_chars(text.data(), text.data() + text.size(), x);
            if (x < 1 || x > 100000000) {
                continue;
            }
            SCOPED_TRACE(text);
            const TStandardValue on = RoundToSeries(x, series);
            EXPECT_EQ(on.Mantissa, above);
            // Just below the bound the value goes down. The scaling by 10 and by 0.1 can
            // absorb the last bits of the input, so the very next double may still land on
            // the bound; within a few units in the last place it must not.
            double under = x;
            int ulps = 0;
            while (ulps < 64 && RoundToSeries(under, series).Mantissa == above) {
                under = std::nextafter(under, 0.0);
                ++ulps;
            }
            if (under >= 1) {
                EXPECT_EQ(RoundToSeries(under, series).Mantissa, below);
                EXPECT_LT(ulps, 64);
            }
        }
    }
}

TEST(RoundToSeries, EveryE12BoundInEveryDecadeGoesUp) {
    checkEveryBound(E12Ladder, seE12);
}
TEST(RoundToSeries, EveryE24BoundInEveryDecadeGoesUp) {
    checkEveryBound(E24Ladder, seE24);
}

TEST(RoundToSeries, MultiplierIsAlwaysOneOfTheNineExactValues) {
    const std::vector<double> allowed = {0.1, 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    for (double x = 1; x <= 100000000; x *= 1.0137) {
        for (TSeries s : {seE12, seE24}) {
            const TStandardValue v = RoundToSeries(x, s);
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), v.Multiplier), allowed.end()) << x;
            EXPECT_EQ(v.Value, v.Mantissa * v.Multiplier);
            EXPECT_GE(v.Value, 1);
            EXPECT_LE(v.Value, 100000000);
        }
    }
}

} // namespace
