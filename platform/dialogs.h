#pragma once

#include <QString>

#include <functional>

namespace vavavad {

// What a modal box would show: tests install a hook to answer it and to look at the
// window while it is up. Without a hook the real box is shown.
struct MessageBoxRequest {
    QString text;
    QString caption;
    bool error = false; // the error box (error icon) rather than the plain message box
};
using MessageBoxHook = std::function<void(const MessageBoxRequest&)>;

// Installs a hook (or removes it, with an empty one); returns the previous hook.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// The plain modal message box: one OK button, the application title as caption, centred
// on the screen. Returns when the user has closed it.
void ShowMessage(const QString& text);

// The error box: the error icon, one OK button, the application title as caption.
void ShowErrorBox(const QString& text);

} // namespace vavavad
