#pragma once

// The Windows API's header, for the files that call it (the *_win.cpp files). Include it
// after the program's own headers, whose constants carry the same names as its macros.
// NOMINMAX as the MinGW C++ library defines it, so that the two agree.
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <QWidget>

namespace vavavad {

// The top-level window's handle: asking a child for its handle would make it a native window.
inline HWND handleOf(QWidget* widget) {
    return widget != nullptr ? reinterpret_cast<HWND>(widget->window()->winId()) : nullptr;
}

} // namespace vavavad
