// The ends of the program: the close picture's click, the quit key and a screen reader's
// press, each ending the application's loop with code 0 once its handler is done.
#include "formfixture.h"
#include "standins.h"

#include "platform/application.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace vavavad::test {
namespace {

// The presses and keys here start nothing; if one did, no real browser starts.
class CloseTest : public FormTest {
protected:
    StandInPrograms noPrograms;
};

// Runs the application's own message loop, with `during` posted into it, and gives the
// loop's exit code, or 1 if the loop still runs after five seconds. It must be the
// application's loop: the end of the application leaves every later loop of the thread
// returning at once, until the application's own loop has run and cleared that.
int runLoop(const std::function<void()>& during) {
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    QTimer::singleShot(0, during);
    return Application::instance()->exec();
}

TEST_F(CloseTest, ClosePictureEndsTheLoopWithCodeZeroOnceTheClickIsHandled) {
    typeOver(QStringLiteral("12"));
    bool loopStillRunningAfterClick = false;
    const int code = runLoop([&] {
        // The click is handled inside a loop that can be asked whether it still runs: the
        // end is only posted, so right after the click it must.
        QEventLoop handling;
        QTimer::singleShot(0, &handling, [&] {
            QTest::mouseClick(form->Image4, Qt::LeftButton);
            loopStillRunningAfterClick = handling.isRunning();
        });
        handling.exec();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(loopStillRunningAfterClick);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CloseTest, ClosePictureIgnoresOtherButtons) {
    const int code = runLoop([&] {
        QTest::mouseClick(form->Image4, Qt::RightButton);
        QTest::mouseClick(form->Image4, Qt::MiddleButton);
        QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(code, 7);
}

// The desktop's quit key, and a screen reader's press on the close picture, end the
// program as the close picture's click does.
TEST_F(CloseTest, QuitKeyAndThePressActionEndTheLoopWithCodeZero) {
    int seen = 0;
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(form->EdChoix, Qt::Key_Q, Qt::ControlModifier); },
        [&] { QTest::keyClick(form->Memo1, Qt::Key_Q, Qt::ControlModifier); },
        [&] {
            QAccessible::queryAccessibleInterface(form->Image4)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        },
    };
    for (const std::function<void()>& way : ways) {
        open(',');
        form->EdChoix->setFocus();
        QObject::connect(form->EdChoix, &TEdit::keyPress, [&](QChar&) { ++seen; });
        CycleStats = {};
        const int code = runLoop(way);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(CycleStats.Started, 0);
        EXPECT_EQ(form->EdChoix->text(), "6800");
    }
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace vavavad::test
