#pragma once

#include <QWidget>

#include <cstdint>

namespace vavavad {

// The few window-manager and shell calls of the classic desktop API that the window uses,
// with their conventions, built on Qt.

inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr std::uintptr_t SC_MOVE = 0xF010;
inline constexpr std::uintptr_t HTCAPTION = 2;
inline constexpr int SW_SHOWNORMAL = 1;

// Ends the mouse capture that a press gave a control.
void ReleaseCapture();

// Sends a message to a window and returns once it is handled. Only WM_SYSCOMMAND with
// SC_MOVE (optionally + HTCAPTION, a move driven by the mouse) is understood: the window
// system moves the window with the mouse until the button is released. Where the window
// system refuses (no window manager, or no real display), the window follows the mouse
// itself until the button is released.
std::intptr_t SendMessageW(QWidget* window, unsigned message, std::uintptr_t wParam,
                           std::intptr_t lParam);

// The shell's launcher. `file` is a web address, opened with the desktop's browser, or a
// program, looked up on PATH and started with `parameters` as exactly one argument (none
// when it is empty), never through a command shell. The browser named "iexplore.exe",
// where no program of that name exists, stands for the desktop's web browser, which then
// gets `parameters` as a file address. Returns a value above 32 on success and 32 or less
// when nothing could be started.
std::intptr_t ShellExecuteA(QWidget* owner, const char* verb, const char* file,
                            const char* parameters, const char* directory, int showCommand);

// The process's working folder, written as the platform writes paths: with backslashes on
// Windows (D:\Prog, D:\ for a drive's root), with slashes elsewhere.
QString GetCurrentDir();

// On Wayland the compositor keeps a window's buffer until it has drawn it, tens of
// milliseconds after each frame. A repaint in that time finds the buffer taken, and the
// toolkit gives the window a second one, 2 MiB at the main window's size, which it keeps for
// as long as the program runs. Right after the first frame comes the window's activation:
// the compositor's new configuration exposes it again, and the caret and the focus mark
// appear. So, for the first second after `window`'s first frame, a repaint waits until the
// compositor has shown the frame before and handed its buffer back: the frame callback, then
// one more turn of the event loop, in which the release is read; 100 ms at the most each
// time. Elsewhere than on Wayland nothing changes.
void ShareFirstFrameBuffer(QWidget* window);

} // namespace vavavad
