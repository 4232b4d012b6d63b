#include "series.h"

#include <algorithm>

namespace vavavad {

namespace {

template <std::size_t N>
TStandardValue pick(const std::array<TLadderRow, N>& ladder, double x) noexcept {
    // Start one decade up so that values from 1 to 10 ohms meet the ladder with the
    // gold multiplier. A decade is taken off by multiplying by the double nearest 0.1:
    // its tiny excess never moves a product off a whole number or a half, so a value
    // typed exactly on a bound stays on it in every decade.
    double w = x * 10.0;
    double m = 0.1;
    // A walk of the ladder fails exactly when w is not below its last bound, so the
    // decades are taken off first and the ladder is searched once.
    while (!(w < ladder.back().Bound)) {
        w = w * 0.1;
        m = m * 10.0;
    }
    // The first row whose bound is strictly greater than w: a w on a bound goes up.
    const TLadderRow* row = std::upper_bound(
        ladder.begin(), ladder.end(), w, [](double v, const TLadderRow& r) { return v < r.Bound; });
    return {row->SeriesValue, m, row->SeriesValue * m};
}

} // namespace

TStandardValue RoundToSeries(double x, TSeries series) noexcept {
    return series == seE12 ? pick(E12Ladder, x) : pick(E24Ladder, x);
}

} // namespace vavavad
