#include "shell.h"

#include "windowsapi.h"

#include <shellapi.h>

namespace vavavad {

// On Windows the call is the Windows API's own: the shell finds and starts the program or
// opens the address as it would for any program.
//
// The 8-bit texts are in the process's ANSI code page. The manifest (app/Vavavad.manifest)
// makes that UTF-8 wherever Windows knows the setting (Windows 10 from 1903 on), so a
// folder named in any script reaches the shell whole, whatever the user's own code page:
// the working folder that the window turns into 8-bit text for the help page is the case
// in point. The 8-bit call then reads the texts in that same code page.
std::intptr_t ShellExecuteA(QWidget* owner, const char* verb, const char* file,
                            const char* parameters, const char* directory, int showCommand) {
    return reinterpret_cast<std::intptr_t>(
        ::ShellExecuteA(handleOf(owner), verb, file, parameters, directory, showCommand));
}

} // namespace vavavad
