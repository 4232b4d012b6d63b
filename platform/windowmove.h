#pragma once

#include <cstdint>

class QWidget;

namespace vavavad {

// The window-manager calls of the classic desktop API that the window uses to be moved by a
// press anywhere on it, with their conventions: the Windows API's own on Windows
// (windowmove_win.cpp), built on Qt elsewhere (windowmove_qt.cpp).

inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr std::uintptr_t SC_MOVE = 0xF010;
inline constexpr std::uintptr_t HTCAPTION = 2;

// Ends the mouse capture that a press gave a control.
void ReleaseCapture();

// Sends a message to a window and returns once it is handled. Only WM_SYSCOMMAND with
// SC_MOVE (optionally + HTCAPTION, a move driven by the mouse) is understood: the window
// system moves the window with the mouse until the button is released. Where the window
// system refuses (no window manager, or no real display), the window follows the mouse
// itself until the button is released.
std::intptr_t SendMessageW(QWidget* window, unsigned message, std::uintptr_t wParam,
                           std::intptr_t lParam);

} // namespace vavavad
