#include "series.h"

namespace vavavad {

namespace {

template <std::size_t N>
const TLadderRow* findRow(const std::array<TLadderRow, N>& ladder, double w) noexcept {
    for (const TLadderRow& row : ladder) {
        if (row.Bound > w) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

TStandardValue RoundToSeries(double x, TSeries series) noexcept {
    // Start one decade up so that values from 1 to 10 ohms meet the ladder with the
    // gold multiplier. A decade is taken off by multiplying by the double nearest 0.1:
    // its tiny excess never moves a product off a whole number or a half, so a value
    // typed exactly on a bound stays on it in every decade.
    double w = x * 10.0;
    double m = 0.1;
    for (;;) {
        const TLadderRow* row = series == seE12 ? findRow(E12Ladder, w) : findRow(E24Ladder, w);
        if (row != nullptr) {
            return {row->SeriesValue, m, row->SeriesValue * m};
        }
        w = w * 0.1;
        m = m * 10.0;
    }
}

} // namespace vavavad
