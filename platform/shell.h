#pragma once

#include <cstdint>

class QWidget;

namespace vavavad {

// The shell calls of the classic desktop API that the window uses, with their conventions:
// the launch is the Windows API's own on Windows (shell_win.cpp), the freedesktop way
// elsewhere: the program looked up on PATH, web and file addresses handed to xdg-open
// (shell_xdg.cpp).

inline constexpr int SW_SHOWNORMAL = 1;

// The shell's launcher. `file` is a web address, opened with the desktop's browser, or a
// program, looked up on PATH and started with `parameters` as exactly one argument (none
// when it is empty), never through a command shell. The browser named "iexplore.exe",
// where no program of that name exists, stands for the desktop's web browser, which then
// gets `parameters` as a file address. Returns a value above 32 on success and 32 or less
// when nothing could be started.
std::intptr_t ShellExecuteA(QWidget* owner, const char* verb, const char* file,
                            const char* parameters, const char* directory, int showCommand);

} // namespace vavavad
