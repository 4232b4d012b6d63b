#include "dialogs.h"

#include "application.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

namespace vavavad {

namespace {

MessageBoxHook& hookSlot() {
    static MessageBoxHook hook;
    return hook;
}

// The window the box belongs to: the main window once it is up, else whichever window
// of the program is active; none during start-up.
QWidget* ownerWindow() {
    if (const Application* app = Application::instance()) {
        if (QWidget* main = app->MainForm(); main != nullptr && main->isVisible()) {
            return main;
        }
    }
    return QApplication::activeWindow();
}

// The desktop draws the box's title bar, with its buttons, in a font of its own; a box
// only as wide as its short text cut the caption to "Vava" or "Vav...ad". The box keeps
// room for the caption in a large bold face and for a row of title-bar buttons.
int captionRoom(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    constexpr int kTitleBarButtons = 160;
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarButtons;
}

void show(const MessageBoxRequest& request) {
    if (const MessageBoxHook& hook = hookSlot()) {
        hook(request);
        return;
    }
    // Owned by the main window, the box is its transient (WM_TRANSIENT_FOR on X11,
    // the parent of the toplevel on Wayland): the desktop keeps it above the window, which
    // takes no input while it is up, so a click on the window can never bury it.
    QMessageBox box(request.error ? QMessageBox::Critical : QMessageBox::NoIcon, request.caption,
                    request.text, QMessageBox::Ok, ownerWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(captionRoom(request.caption), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.adjustSize();
    // Centred on the screen where the window system lets a program place its windows (a
    // Wayland compositor places them itself).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook previous = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return previous;
}

void ShowMessage(const QString& text) {
    show({text, QGuiApplication::applicationDisplayName(), false});
}

void ShowErrorBox(const QString& text) {
    show({text, QGuiApplication::applicationDisplayName(), true});
}

} // namespace vavavad
