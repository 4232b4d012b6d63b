// Under Wine with French settings, as a French Windows user has them: the program reads
// the comma from the user's settings as Windows holds them.
#include "platform/regional.h"

#include <gtest/gtest.h>

namespace vavavad::test {
namespace {

TEST(WindowsRegional, FrenchUserGetsTheComma) {
    SetDecimalSeparatorOverride(0);
    EXPECT_EQ(DecimalSeparator(), ',');
}

} // namespace
} // namespace vavavad::test
