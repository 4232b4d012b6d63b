/*
 * Checks how the application object derives its title, creates forms, reports errors and ends its
 * loop. Message boxes go to a hook that records each request in a shared list, which the tests
 * then read. The form tests hand the address of their own pointer to a static member before
 * calling CreateForm, so that the constructor can look at that pointer while it runs.
 */
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace vavavad {
namespace {

std::vector<MessageBoxRequest> g_boxes;

class ApplicationTest : public ::testing::Test {
protected:
    // Emptied before each test, as the list outlives the fixture and the tests count boxes and
    // read them by index.
    void SetUp() override {
        g_boxes.clear();
        SetMessageBoxHook([](const MessageBoxRequest& r) { g_boxes.push_back(r); });
    }
    // An empty hook replaces the recording one, which would otherwise stay installed after the
    // fixture's tests.
    void TearDown() override { SetMessageBoxHook({}); }
};

struct GoodForm : QWidget {
    static GoodForm** expected;
    static bool sawReference;
    // True only if the caller's pointer already holds this object's address, so it must be stored
    // before construction.
    explicit GoodForm(QObject*) { sawReference = expected != nullptr && *expected == this; }
};
GoodForm** GoodForm::expected = nullptr;
bool GoodForm::sawReference = false;

struct FailingForm : QWidget {
    static FailingForm** reference;
    static bool sawReference;
    explicit FailingForm(QObject*) {
        // Dereferenced without a null check: a test must set `reference` before it creates the
        // form.
        sawReference = *reference == this;
        throw Exception("La fenêtre ne peut pas être créée");
    }
};
FailingForm** FailingForm::reference = nullptr;
bool FailingForm::sawReference = false;

TEST_F(ApplicationTest, TitleComesFromTheExecutableName) {
    EXPECT_EQ(Application::TitleFromExecutable("/usr/bin/Vavavad"), "Vavavad");
    // Both slash kinds separate folders; the first letter keeps its case and the rest become lower
    // case.
    EXPECT_EQ(Application::TitleFromExecutable("C:\\Prog/VAVAVAD.EXE"), "Vavavad");
    // The name is cut at its first dot, not its last.
    EXPECT_EQ(Application::TitleFromExecutable("/opt/vavavad.tar.gz"), "vavavad");
    EXPECT_EQ(Application::TitleFromExecutable("app_Tests"), "app_tests");
}

TEST_F(ApplicationTest, CreateFormSetsTheReferenceBeforeTheConstructorRuns) {
    GoodForm* form = nullptr;
    GoodForm::expected = &form;
    Application::instance()->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(GoodForm::sawReference);
}

TEST_F(ApplicationTest, AFailingConstructorLeavesTheReferenceNullAndPassesTheErrorOn) {
    FailingForm* form = nullptr;
    FailingForm::reference = &form;
    EXPECT_THROW(Application::instance()->CreateForm(form), Exception);
    EXPECT_TRUE(FailingForm::sawReference);
    EXPECT_EQ(form, nullptr);
}

TEST_F(ApplicationTest, ErrorBoxShowsTheMessageWithTheTitleAndTheErrorIcon) {
    Application::instance()->ShowException(Exception("Quelque chose a échoué"));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Quelque chose a échoué");
    EXPECT_EQ(g_boxes[0].caption, Application::instance()->Title());
    EXPECT_TRUE(g_boxes[0].error);
}

// An error that escapes an event handler is shown and the loop goes on: the next event
// is still handled and the loop ends normally with 0.
TEST_F(ApplicationTest, ErrorsEscapingHandlersAreShownAndTheLoopGoesOn) {
    bool laterEventRan = false;
    QTimer::singleShot(0, [] { throw Exception("Erreur du gestionnaire"); });
    QTimer::singleShot(5, [] { throw 42; }); // not an Exception: a box without text
    QTimer::singleShot(10, [&] { laterEventRan = true; });
    QTimer::singleShot(20, [] { Application::instance()->Terminate(); });
    // Ends the loop if Terminate does not; its 1 then fails the check for 0.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // safety net
    EXPECT_EQ(Application::instance()->exec(), 0);
    EXPECT_TRUE(laterEventRan);
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].text, "Erreur du gestionnaire");
    EXPECT_EQ(g_boxes[1].text, "");
    EXPECT_TRUE(g_boxes[1].error);
}

TEST_F(ApplicationTest, TerminateLetsTheCurrentHandlerFinish) {
    bool finished = false;
    QTimer::singleShot(0, [&] {
        Application::instance()->Terminate();
        finished = true; // still runs: the quit is only posted
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(Application::instance()->exec(), 0);
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace vavavad
