// The rules by which a colour of the desktop's scheme is taken or replaced by its classic
// value, under the schemes that users run.
#include "schemes.h"

#include "engine/colour.h" // the colour values by their classic names
#include "platform/colours.h"

#include <gtest/gtest.h>

#include <iterator>

namespace vavavad::test {
namespace {

TEST(ColourRule, SystemColoursAreKeptOnlyWhereTheyDoTheirJob) {
    SchemeGuard guard;
    const QColor white(255, 255, 255), paleCyan(130, 255, 255), aqua(0, 255, 255);
    struct Case {
        Scheme scheme;
        // Whether the scheme's text colour is kept on white, pale cyan, aqua and the gold.
        bool textKept[4];
        bool tooltipKept;
    };
    const Case cases[] = {
        {kLight, {true, true, true, true}, true},
        {kDark, {false, false, false, false}, false},
        {kLightHighContrast, {true, true, true, true}, true},
        {kDarkHighContrast, {false, false, false, false}, false},
        {kMidGrey, {true, false, false, true}, false},
    };
    const QColor backgrounds[] = {white, paleCyan, aqua, kClassicTooltip};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme.name);
        setScheme(paletteOf(c.scheme));
        for (std::size_t i = 0; i < std::size(backgrounds); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(TextColourOn(clWindowText, backgrounds[i]),
                      c.textKept[i] ? c.scheme.text : kBlack);
            // Fixed colours are the layout's own: never replaced, even where they are weak.
            EXPECT_EQ(TextColourOn(clRed, backgrounds[i]), QColor(255, 0, 0));
        }
        EXPECT_EQ(FillColour(clInfoBk), c.tooltipKept ? c.scheme.tooltip : kClassicTooltip);
        EXPECT_EQ(FillColour(clAqua), aqua);
        // What the engine names is unchanged: the band is still the tooltip background.
        EXPECT_EQ(ToQColor(clInfoBk), c.scheme.tooltip);
    }
}

} // namespace
} // namespace vavavad::test
