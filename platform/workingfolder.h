#pragma once

#include <QString>

namespace vavavad {

// The process's working folder, written as the platform writes paths: with backslashes on
// Windows (D:\Prog, D:\ for a drive's root), with slashes elsewhere. The classic desktop's
// name: the window takes it as the folder of its help page.
QString GetCurrentDir();

} // namespace vavavad
