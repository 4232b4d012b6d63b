// The window moved by a press anywhere but on its controls and its panel, with any button.
#include "drag.h"
#include "formfixture.h"
#include "standins.h"

namespace vavavad::test {
namespace {

// Drags over the buttons must not turn into clicks; if one did, no real browser starts.
class DragTest : public FormTest {
protected:
    StandInPrograms noPrograms;
};

struct Button {
    Qt::MouseButton button;
    const char* name;
};
const Button kButtons[] = {
    {Qt::LeftButton, "left"}, {Qt::RightButton, "right"}, {Qt::MiddleButton, "middle"}};

TEST_F(DragTest, DraggingTheBackgroundOrTheBannerWithAnyButtonMovesTheWindow) {
    struct Case {
        const char* what;
        QPoint at;
        QWidget* hit; // what lies under that point: nothing but the window, or the banner
        QPoint travel;
    };
    const QPoint down(30, 20);
    const Case cases[] = {
        {"top strip", {100, 40}, nullptr, down},
        {"left margin", {4, 300}, nullptr, down},
        {"right margin", {831, 300}, nullptr, -down},
        {"bottom margin", {400, 666}, nullptr, -down},
        {"banner middle", {380, 40}, form->Image3, down},
        {"banner corner", {535, 77}, form->Image3, -down},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(form->childAt(c.at), c.hit) << c.what;
        for (const Button& b : kButtons) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << b.name << " button");
            form->move(150, 100);

            drag(form.get(), c.at, b.button, c.travel);

            EXPECT_EQ(form->pos(), QPoint(150, 100) + c.travel);
            // Once the button is up the window stays where it was put.
            QTest::mouseMove(form->windowHandle(), QPoint(400, 300));
            EXPECT_EQ(form->pos(), QPoint(150, 100) + c.travel);
        }
    }
    EXPECT_TRUE(messages.empty());
}

// Presses with the left button on the panel's content are checked with the layout; here
// the other buttons, and the controls of the top strip.
TEST_F(DragTest, DraggingThePanelOrTheControlsOnTopLeavesTheWindowInPlace) {
    const auto centreOf = [this](QWidget* w) { return w->mapTo(form.get(), w->rect().center()); };
    struct Case {
        const char* what;
        QPoint at;
        QWidget* hit;
        // Left presses on the panel's content are checked with the layout, and a left
        // click on the close picture would end the program.
        bool withLeft;
    };
    const Case cases[] = {
        {"panel", QPoint(15, 385), form->Panel1, false},
        {"label", centreOf(form->Label3), form->Label3, false},
        {"close picture", centreOf(form->Image4), form->Image4, false},
        {"site button", centreOf(form->BSit), form->BSit, true},
        {"help button", centreOf(form->SpeedButton1), form->SpeedButton1, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(form->childAt(c.at), c.hit) << c.what;
        for (const Button& b : kButtons) {
            if (b.button == Qt::LeftButton && !c.withLeft) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << c.what << ", " << b.name << " button");
            form->move(150, 100);

            drag(form.get(), c.at, b.button, QPoint(30, 20));

            EXPECT_EQ(form->pos(), QPoint(150, 100));
        }
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace vavavad::test
