#include "windowmove.h"

#include "windowsapi.h"

namespace vavavad {

// On Windows the calls are the Windows API's own: the window manager runs its move loop.

void ReleaseCapture() {
    ::ReleaseCapture();
}

std::intptr_t SendMessageW(QWidget* window, unsigned message, std::uintptr_t wParam,
                           std::intptr_t lParam) {
    if (window == nullptr) {
        return 0;
    }
    return ::SendMessageW(handleOf(window), message, wParam, lParam);
}

} // namespace vavavad
