/*
 * Compares colour codes with fixed answers and with the engine's own tables. A case table fixes
 * digits, band names and multiplier text; loops then walk the E24 ladder and the multiplier bands,
 * so that the tables and the computed codes must agree. A separate test fixes where the unit word
 * becomes plural.
 */
#include "engine/colourcode.h"
#include "engine/numbertext.h"

#include <gtest/gtest.h>

#include <string>

using namespace vavavad;

namespace {

// The multiplier text is the one answer that varies with the separator, so it has two spellings.
struct CodeCase {
    double mantissa, multiplier;
    int digit1, digit2;
    const char *name1, *name2, *multiplierName;
    const char* textComma;
    const char* textPoint;
};

// Together the rows use all nine powers of ten from 0.1 to 10000000, and each digit from 0 to 9 at
// least once.
const CodeCase kCases[] = {
    {10, 0.1, 1, 0, "marron", "noir", "or", "x0,1", "x0.1"},
    {47, 100, 4, 7, "jaune", "violet", "rouge", "x100", "x100"},
    {68, 100, 6, 8, "bleu", "gris", "rouge", "x100", "x100"},
    {82, 0.1, 8, 2, "gris", "rouge", "or", "x0,1", "x0.1"},
    {91, 1000000, 9, 1, "blanc", "marron", "bleu", "x1000000", "x1000000"},
    {10, 10000000, 1, 0, "marron", "noir", "violet", "x10000000", "x10000000"},
    {20, 1, 2, 0, "rouge", "noir", "noir", "x1", "x1"},
    {33, 10, 3, 3, "orange", "orange", "marron", "x10", "x10"},
    {56, 1000, 5, 6, "vert", "bleu", "orange", "x1000", "x1000"},
    {15, 10000, 1, 5, "marron", "vert", "jaune", "x10000", "x10000"},
    {39, 100000, 3, 9, "orange", "blanc", "vert", "x100000", "x100000"},
};

TEST(ColourCodeFor, GivesDigitsBandsAndMultiplierTextUnderBothSeparators) {
    for (const CodeCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.mantissa) + " x " + std::to_string(c.multiplier));
        // 82 x 0.1 gives 8.200000000000001 as a double, yet the multiplier text must stay x0,1.
        const TStandardValue v{c.mantissa, c.multiplier, c.mantissa * c.multiplier};
        const TColourCode comma = ColourCodeFor(v, ',');
        EXPECT_EQ(comma.Digit1, c.digit1);
        EXPECT_EQ(comma.Digit2, c.digit2);
        EXPECT_EQ(comma.Band1.Name, c.name1);
        EXPECT_EQ(comma.Band2.Name, c.name2);
        EXPECT_EQ(comma.MultiplierBand.Name, c.multiplierName);
        EXPECT_EQ(comma.MultiplierText, c.textComma);
        EXPECT_EQ(ColourCodeFor(v, '.').MultiplierText, c.textPoint);
    }
}

TEST(ColourCodeFor, DigitsAreTheTensAndUnitsOfEveryE24Value) {
    for (const TLadderRow& row : E24Ladder) {
        const double m = row.SeriesValue;
        const TColourCode code = ColourCodeFor({m, 1, m}, ',');
        // For 47, 47 / 10 gives 4 and 47 % 10 gives 7: yellow, then violet.
        EXPECT_EQ(code.Digit1, static_cast<int>(m) / 10) << m;
        EXPECT_EQ(code.Digit2, static_cast<int>(m) % 10) << m;
        EXPECT_EQ(code.Band1.Color, DigitBands[code.Digit1].Color);
        EXPECT_EQ(code.Band2.Color, DigitBands[code.Digit2].Color);
    }
}

TEST(ColourCodeFor, BandColoursAreThePlatformValues) {
    EXPECT_EQ(ColourCodeFor({10, 0.1, 1}, ',').MultiplierBand.Color, 0xFF000018u);
    EXPECT_EQ(DigitBands[1].Color, 0x283E62u);
    EXPECT_EQ(DigitBands[3].Color, 0x0080FFu);
    EXPECT_EQ(DigitBands[6].Color, 0xFF0000u); // blue is BBGGRR
    const TColourCode black = ColourCodeFor({20, 1, 20}, ',');
    EXPECT_EQ(black.MultiplierBand.Color, black.Band2.Color); // both "noir"
    // Row 1, the multiplier 1, shares its black with digit 0, and so on upwards. Row 0 has no
    // digit before it: i - 1 would wrap round there.
    for (std::size_t i = 1; i < MultiplierBands.size(); ++i) {
        EXPECT_EQ(MultiplierBands[i].Band.Name, DigitBands[i - 1].Name);
        EXPECT_EQ(MultiplierBands[i].Band.Color, DigitBands[i - 1].Color);
    }
}

TEST(ColourCodeFor, MultiplierTextIsTheNumberTextOfEveryMultiplier) {
    for (char sep : {',', '.'}) {
        for (const TMultiplierRow& row : MultiplierBands) {
            const TColourCode code = ColourCodeFor({10, row.Multiplier, 10 * row.Multiplier}, sep);
            std::string expected = "x";
            expected += NumberToText(row.Multiplier, sep);
            EXPECT_EQ(code.MultiplierText, expected);
        }
    }
}

TEST(UnitWord, SingularBelowTwo) {
    EXPECT_EQ(UnitWord(1), "Ohm");
    EXPECT_EQ(UnitWord(18 * 0.1), "Ohm");
    // The largest double below 2: the limit is exact, with no rounding before the comparison.
    EXPECT_EQ(UnitWord(1.9999999999999998), "Ohm");
    EXPECT_EQ(UnitWord(2), "Ohms");
    EXPECT_EQ(UnitWord(100000000), "Ohms");
}

} // namespace
