// Stands in for the browser "iexplore.exe" in the Wine tests: appends what it was started
// with to C:\iexplore.log, one line per start, and ends. The arguments are the part of the
// command line after the program's own name, exactly as the shell built it, written in
// UTF-8 from the wide command line: a folder name outside the ANSI code page shows whether
// it reached the browser whole.
#include <windows.h>

#include <string>

namespace {

// The command line past the program's name, which the shell quotes when it holds spaces.
const wchar_t* argumentsOf(const wchar_t* line) {
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') {
            ++line;
        }
        if (*line == L'"') {
            ++line;
        }
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') {
            ++line;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const wchar_t* arguments = argumentsOf(GetCommandLineW());
    const int size = WideCharToMultiByte(CP_UTF8, 0, arguments, -1, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, arguments, -1, text.data(), size, nullptr, nullptr);
    }
    text += '\n';
    const HANDLE log = CreateFileW(L"C:\\iexplore.log", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(log, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(log);
    return ok && written == text.size() ? 0 : 1;
}
