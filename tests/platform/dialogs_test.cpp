// The message boxes as the desktop gets them, without the hook that the window's tests
// answer them by.
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace vavavad {
namespace {

// The application's main window, where no test has made one yet.
struct PlainForm : QWidget {
    explicit PlainForm(QObject*) {}
};

// The real box, without a hook: it belongs to the main window (the window system's
// transient of it), so that the desktop keeps it above that window, and it is modal.
TEST(Dialogs, MessageBoxBelongsToTheMainWindowAndIsModal) {
    Application* app = Application::instance();
    if (app->MainForm() == nullptr) {
        PlainForm* form = nullptr;
        app->CreateForm(form);
    }
    QWidget* main = app->MainForm();
    ASSERT_NE(main, nullptr);
    main->show();

    QWidget* owner = nullptr;
    QWindow* transientParent = nullptr;
    bool modal = false;
    QString caption;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            transientParent = box->windowHandle()->transientParent();
            modal = box->isModal();
            caption = box->windowTitle();
            box->accept();
        }
    });
    poll.start();
    ShowMessage(QStringLiteral("Valeur non valide !"));
    poll.stop();
    main->hide();

    EXPECT_EQ(owner, main);
    EXPECT_EQ(transientParent, main->windowHandle());
    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, app->Title());
}

} // namespace
} // namespace vavavad
