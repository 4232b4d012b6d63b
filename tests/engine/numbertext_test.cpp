#include "engine/numbertext.h"
#include "engine/series.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace vavavad;

namespace {

// In these tables '#' stands for the separator under test and '@' for the other one.
std::string withSeparators(std::string text, char own) {
    // For a comma, "1#5" becomes "1,5" and "1@5" becomes "1.5"; a comma or point already in the
    // text stays.
    const char other = own == ',' ? '.' : ',';
    for (char& c : text) {
        if (c == '#') {
            c = own;
        } else if (c == '@') {
            c = other;
        }
    }
    return text;
}

class UnderBothSeparators : public ::testing::TestWithParam<char> {};
INSTANTIATE_TEST_SUITE_P(Separators, UnderBothSeparators, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == ',' ? "Comma" : "Point");
                         });

// The rows fix where the notation changes: 0.00001 is written out but 0.000001 becomes 1E-6, and
// 1e15 already takes an exponent. At fifteen digits 99999999.99999999 rounds up to 100000000.
TEST_P(UnderBothSeparators, NumberToTextWritesFifteenDigitsWithoutNoise) {
    const char sep = GetParam();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0#1"},
        {1, "1"},
        {6800, "6800"},
        {100000000, "100000000"},
        {12 * 0.1, "1#2"}, // the double is 1.2000000000000002
        {82 * 0.1, "8#2"}, // the double is 8.200000000000001
        {1.5, "1#5"},
        {1000.25, "1000#25"},
        {123456789012345678.0, "1#23456789012346E17"},
        {1e15, "1E15"},
        {0.00001, "0#00001"},
        {0.000001, "1E-6"},
        {-2.5, "-2#5"},
        {0, "0"},
        {1.0 / 3, "0#333333333333333"},
        {2.0 / 3 * 100, "66#6666666666667"},
        {99999999.99999999, "100000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToText(c.value, sep), withSeparators(c.text, sep)) << c.value;
    }
}

// Digits may be missing on one side of the separator or on both, and an exponent left unfinished
// counts as none: "7E+" is 7. Too small a number becomes 0, not an error.
TEST_P(UnderBothSeparators, TextToNumberAcceptsTheTypedSyntax) {
    const char sep = GetParam();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"4700", 4700},
        {"047", 47},
        {"  4700  ", 4700},
        {"+12", 12},
        {"-5", -5},
        {"1#5", 1.5},
        {"#5", 0.5},
        {"5#", 5},
        {"#", 0},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1e+3", 1000},
        {"2#5e-1", 0.25},
        {"1e", 1},
        {"7E+", 7},
        {"#e5", 0},
        {"0#99", 0.99},
        {"100000000#5", 100000000.5},
        {"1e-400", 0},
        {"1#95", 1.95},
        {"0#1", 0.1},
        {"9007199254740993", 9007199254740992}, // halfway: ties to even
        {"9007199254740995", 9007199254740996},
        {"2#2250738585072011e-308", 2.2250738585072011e-308},
        {"1#7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        const std::string text = withSeparators(c.text, sep);
        EXPECT_EQ(TextToNumber(text, sep), c.value) << '"' << text << '"';
    }
}

// Only spaces around the number are allowed, not tabs or line ends, and the other separator is
// never taken for grouping. The last text is split in two because a 0 directly after \xA0 would
// join the hex escape.
TEST_P(UnderBothSeparators, TextToNumberRejectsEverythingElse) {
    const char sep = GetParam();
    const char* cases[] = {
        "",
        " ",
        "-",
        "+",
        "e3",
        "abc",
        "12a",
        "1 000",
        "\t12",
        "12\t",
        "1@5",
        "1#2#3",
        "1e3e",
        "1e3#5",
        "1 e3",
        "1e 3",
        "--1",
        "+-1",
        "inf",
        "nan",
        "0x10",
        "1k",
        "12 Ohms",
        "1,000,000#0",
        "1e+-3",
        "\n1",
        "١٢",
        "1\xC2\xA0"
        "0",
    };
    for (const char* raw : cases) {
        const std::string text = withSeparators(raw, sep);
        EXPECT_THROW(TextToNumber(text, sep), EConvertError) << '"' << text << '"';
    }
}

TEST(TextToNumber, NumbersBeyondTheDoubleRangeOverflow) {
    EXPECT_THROW(TextToNumber("1e400", ','), EOverflow);
    EXPECT_THROW(TextToNumber("-1e309", '.'), EOverflow);
    // The exponent itself is too long for a 64-bit integer; its sign and a zero mantissa must
    // still decide the result, as the next lines show.
    EXPECT_THROW(TextToNumber("1e99999999999999999999999", '.'), EOverflow);
    EXPECT_THROW(TextToNumber(std::string(400, '9'), '.'), EOverflow);
    EXPECT_EQ(TextToNumber("1e-99999999999999999999999", '.'), 0);
    EXPECT_EQ(TextToNumber("0e99999999999999999999999", '.'), 0);
    // Slightly above the largest double but nearer to it than to the next step, so it rounds down
    // instead of overflowing. Here '#' is itself the separator.
    EXPECT_FALSE(std::isinf(TextToNumber("1#7976931348623158e308", '#')));
}

// How the reading's cost grows with the text's length is measured by the benchmarks
// (bench/keystroke_bench, BM_HugePaste*): a test here keeps no time.
TEST(TextToNumber, HugeTextsAreReadCorrectly) {
    // A megabyte of digits: the value is rounded correctly.
    std::string big = "1" + std::string(1'000'000, '0'); // 1e1000000
    EXPECT_THROW(TextToNumber(big, ','), EOverflow);

    std::string frac = "0," + std::string(1'000'000, '0') + "1";
    EXPECT_EQ(TextToNumber(frac, ','), 0);

    // 1 followed by a million zeros as a fraction, then a sticky digit far away: it is
    // still just above 1 and rounds to 1.
    std::string near1 = "1," + std::string(1'000'000, '0') + "1";
    EXPECT_EQ(TextToNumber(near1, ','), 1);

    // The exact halfway point between 1 and the next double, then a non-zero digit a
    // thousand places later: it must round up, which only a sticky digit gets right.
    const std::string half = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(TextToNumber(half, '.'), 1); // exact tie: even
    EXPECT_EQ(TextToNumber(half + std::string(1000, '0') + "1", '.'), std::nextafter(1.0, 2.0));

    std::string spaces = std::string(500'000, ' ') + "47" + std::string(500'000, ' ');
    EXPECT_EQ(TextToNumber(spaces, '.'), 47);
}

TEST(NumberText, EveryStandardValueAndRandomValuesSurviveTheRoundTrip) {
    for (char sep : {',', '.'}) {
        for (TSeries s : {seE12, seE24}) {
            // Steps of one percent are finer than the gaps between E24 values, so the walk does
            // not skip over them.
            for (double x = 1; x <= 100000000; x *= 1.01) {
                const double v = RoundToSeries(x, s).Value;
                // One trip through text may change the last bits; a second must change nothing.
                EXPECT_EQ(
                    TextToNumber(NumberToText(v, sep), sep),
                    TextToNumber(NumberToText(TextToNumber(NumberToText(v, sep), sep), sep), sep));
                // Equal to 15 significant digits.
                EXPECT_NEAR(TextToNumber(NumberToText(v, sep), sep), v, v * 1e-15);
            }
        }
        std::mt19937_64 rng(20261214);
        std::uniform_real_distribution<double> logDist(0, 8);
        for (int i = 0; i < 20000; ++i) {
            // A uniform exponent gives each decade from 1 to 100000000 an equal share, about 2500
            // values.
            const double v = std::pow(10.0, logDist(rng));
            const std::string text = NumberToText(v, sep);
            const double back = TextToNumber(text, sep);
            // Near 1, fifteen digits leave fourteen decimals, so rounding moves the value by up to
            // 5e-15, the worst relative case.
            EXPECT_NEAR(back, v, v * 5e-15) << text;
            EXPECT_EQ(NumberToText(back, sep), text); // a written value reads back to itself
        }
    }
}

} // namespace
