#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace vavavad {

// The shell calls of the classic desktop API that the window uses, with their conventions:
// the launch is the Windows API's own on Windows (shell_win.cpp), built on Qt elsewhere
// (shell_qt.cpp).

inline constexpr int SW_SHOWNORMAL = 1;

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

} // namespace vavavad
