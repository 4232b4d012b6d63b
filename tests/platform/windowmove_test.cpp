// The window moved by a press anywhere on it (windowmove_qt.cpp): where the window system
// does not move it, as on Qt's offscreen platform here, the window follows the mouse until
// the button is released.
#include "drag.h"

#include "platform/windowmove.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vavavad::test {
namespace {

// A frameless window that sends `command` when it is pressed, as the main window does.
class PressToMove : public QWidget {
public:
    explicit PressToMove(unsigned message, std::uintptr_t command)
        : m_message(message), m_command(command) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        resize(300, 200);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        ReleaseCapture();
        SendMessageW(this, m_message, m_command, 0);
    }

private:
    unsigned m_message;
    std::uintptr_t m_command;
};

TEST(WindowMove, TheMoveCommandMovesTheWindowWithTheMouseUntilTheRelease) {
    struct Case {
        const char* what;
        unsigned message;
        std::uintptr_t command;
        bool moves;
    };
    constexpr std::uintptr_t kSize = 0xF000;
    constexpr unsigned kClose = 0x0010;
    const Case cases[] = {
        {"move by the mouse", WM_SYSCOMMAND, SC_MOVE + HTCAPTION, true},
        {"move", WM_SYSCOMMAND, SC_MOVE, true},
        {"size", WM_SYSCOMMAND, kSize, false},
        {"another message", kClose, SC_MOVE, false},
    };
    const QPoint travel(30, -20);
    for (const Case& c : cases) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(testing::Message() << c.what << ", button " << button);
            PressToMove window(c.message, c.command);
            window.move(150, 100);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

            drag(&window, QPoint(40, 50), button, travel);

            const QPoint expected = QPoint(150, 100) + (c.moves ? travel : QPoint());
            EXPECT_EQ(window.pos(), expected);
            // Once the button is up the window stays where it was put.
            QTest::mouseMove(window.windowHandle(), QPoint(200, 150));
            EXPECT_EQ(window.pos(), expected);
            EXPECT_TRUE(window.isVisible());
        }
    }
}

} // namespace
} // namespace vavavad::test
