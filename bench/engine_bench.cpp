// The value engine on its own, and the whole chain that one keystroke runs, next to the
// cheapest possible reading of the same texts (std::from_chars) as the floor. The chain
// should stay within 4 x the floor; docs/performance.md has the figures.
#include "engine/colourcode.h"
#include "engine/numbertext.h"
#include "engine/series.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace vavavad;

namespace {

constexpr char kSeparator = ',';

// Texts as a French user types them. Kept free of spaces and signs, which from_chars
// does not read, so that the floor reads exactly the same characters.
constexpr std::array<std::string_view, 16> kTyped{
    "4700", "4,7", "91000000", "1e3",   "68",    "1,5", "22000", "330",
    "1E8",  "1",   "12345,6",  "8,2E3", "2,2e6", "560", "39",    "150000",
};
static_assert((kTyped.size() & (kTyped.size() - 1)) == 0, "the index wraps with a mask");

// The same texts with the '.' that from_chars wants.
std::vector<std::string> floorTexts() {
    std::vector<std::string> texts;
    for (std::string_view typed : kTyped) {
        std::string text(typed);
        for (char& c : text) {
            if (c == kSeparator) {
                c = '.';
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// A fixed spread of values from 1 to 1e8, even on a log scale so that every decade and
// every rung of both ladders gets its share. mt19937_64 gives the same numbers on every
// standard library, unlike the std distributions.
constexpr std::size_t kValueCount = 1024;
static_assert((kValueCount & (kValueCount - 1)) == 0, "the index wraps with a mask");

const std::vector<double>& spreadValues() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(20240611);
        std::vector<double> v(kValueCount);
        for (double& x : v) {
            const double u = static_cast<double>(random() >> 11) * 0x1p-53; // [0, 1)
            x = std::pow(10.0, 8 * u);
        }
        return v;
    }();
    return values;
}

const std::vector<TStandardValue>& standardValues() {
    static const std::vector<TStandardValue> values = [] {
        std::vector<TStandardValue> v;
        for (double x : spreadValues()) {
            v.push_back(RoundToSeries(x, seE24));
        }
        return v;
    }();
    return values;
}

void BM_RoundToSeries(benchmark::State& state, TSeries series) {
    const std::vector<double>& values = spreadValues();
    std::size_t i = 0;
    for (auto _ : state) {
        TStandardValue value = RoundToSeries(values[i], series);
        benchmark::DoNotOptimize(value);
        i = (i + 1) & (kValueCount - 1);
    }
}
BENCHMARK_CAPTURE(BM_RoundToSeries, E12, seE12);
BENCHMARK_CAPTURE(BM_RoundToSeries, E24, seE24);

void BM_ColourCodeFor(benchmark::State& state) {
    const std::vector<TStandardValue>& values = standardValues();
    std::size_t i = 0;
    for (auto _ : state) {
        TColourCode code = ColourCodeFor(values[i], kSeparator);
        benchmark::DoNotOptimize(code);
        i = (i + 1) & (kValueCount - 1);
    }
}
BENCHMARK(BM_ColourCodeFor);

void BM_NumberToText(benchmark::State& state) {
    const std::vector<TStandardValue>& values = standardValues();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = NumberToText(values[i].Value, kSeparator);
        benchmark::DoNotOptimize(text);
        i = (i + 1) & (kValueCount - 1);
    }
}
BENCHMARK(BM_NumberToText);

void BM_TextToNumber(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        double x = TextToNumber(kTyped[i], kSeparator);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kTyped.size() - 1);
    }
}
BENCHMARK(BM_TextToNumber);

// What the window does with the text after each keystroke, short of painting: read it,
// refuse what lies outside 1 to 1e8, round to the series, work out the bands, and write
// the standard value back as text.
void BM_KeystrokeChain(benchmark::State& state, TSeries series) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double x = TextToNumber(kTyped[i], kSeparator);
        if (x >= 1 && x <= 100000000) {
            const TStandardValue value = RoundToSeries(x, series);
            TColourCode code = ColourCodeFor(value, kSeparator);
            std::string shown = NumberToText(value.Value, kSeparator);
            benchmark::DoNotOptimize(code);
            benchmark::DoNotOptimize(shown);
        }
        i = (i + 1) & (kTyped.size() - 1);
    }
}
BENCHMARK_CAPTURE(BM_KeystrokeChain, E12, seE12);
BENCHMARK_CAPTURE(BM_KeystrokeChain, E24, seE24);

// The floor: the standard library reading the same texts and nothing else.
void BM_FromCharsFloor(benchmark::State& state) {
    const std::vector<std::string> texts = floorTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i];
        double x = 0;
        std::from_chars(text.data(), text.data() + text.size(), x);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kTyped.size() - 1);
    }
}
BENCHMARK(BM_FromCharsFloor);

} // namespace
