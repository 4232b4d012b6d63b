#include "dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace vavavad {

namespace {

MessageBoxHook& hookSlot() {
    static MessageBoxHook hook;
    return hook;
}

void show(const MessageBoxRequest& request) {
    if (const MessageBoxHook& hook = hookSlot()) {
        hook(request);
        return;
    }
    QMessageBox box(request.error ? QMessageBox::Critical : QMessageBox::NoIcon, request.caption,
                    request.text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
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
