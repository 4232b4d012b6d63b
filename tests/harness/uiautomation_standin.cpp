// Stands in for Windows' UI Automation core, UIAutomationCore.dll, in the Wine tests: the
// library through which a program's accessibility bridge hands its events to screen
// readers. It says that a client listens, and appends each event it is given to
// C:\uiautomation.log, one line each, in UTF-8:
//   notification KIND PROCESSING SENDER|TEXT
//   event ID SENDER
//   property ID SENDER
// where SENDER is the name the sending element gives. A test puts it in the prefix's system
// folder, where the toolkit loads the library from, and makes Wine take it over its own.
//
// It also plays the client's first step: `rundll32 UIAutomationCore.dll,AskForRoot TITLE`
// asks the top-level window of that title for its UI Automation root, as a screen reader
// does when it meets a window; the toolkit starts its bridge only then.
#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <string>

namespace {

constexpr PROPERTYID kNameProperty = 30005;
constexpr LPARAM kRootObjectId = -25;

std::string utf8(const wchar_t* text, int length = -1) {
    if (text == nullptr || length == 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    }
    if (length < 0 && !out.empty()) {
        out.pop_back(); // the terminating zero
    }
    return out;
}

std::string text(BSTR value) {
    return value == nullptr ? std::string() : utf8(value, static_cast<int>(SysStringLen(value)));
}

// The name that the element gives of itself, asked as a screen reader asks it.
std::string nameOf(IRawElementProviderSimple* provider) {
    if (provider == nullptr) {
        return "(none)";
    }
    VARIANT name;
    VariantInit(&name);
    std::string found = "(no name)";
    if (SUCCEEDED(provider->GetPropertyValue(kNameProperty, &name)) && name.vt == VT_BSTR) {
        found = text(name.bstrVal);
    }
    VariantClear(&name);
    return found;
}

void record(const std::string& line) {
    const HANDLE log = CreateFileW(L"C:\\uiautomation.log", FILE_APPEND_DATA, FILE_SHARE_READ,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string whole = line + '\n';
    DWORD written = 0;
    WriteFile(log, whole.data(), DWORD(whole.size()), &written, nullptr);
    CloseHandle(log);
}

} // namespace

// Windows' calling convention for the system's functions, written before the return type,
// where every version of the layout tool reads it alike.
#define STANDIN_EXPORT __declspec(dllexport) __attribute__((stdcall))

extern "C" {

STANDIN_EXPORT BOOL UiaClientsAreListening() {
    return TRUE;
}

STANDIN_EXPORT LRESULT UiaReturnRawElementProvider(HWND, WPARAM, LPARAM,
                                                   IRawElementProviderSimple*) {
    return 0;
}

STANDIN_EXPORT HRESULT UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** provider) {
    if (provider != nullptr) {
        *provider = nullptr;
    }
    return E_NOTIMPL;
}

STANDIN_EXPORT HRESULT UiaRaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id) {
    record("event " + std::to_string(id) + ' ' + nameOf(provider));
    return S_OK;
}

STANDIN_EXPORT HRESULT UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* provider,
                                                              PROPERTYID id, VARIANT, VARIANT) {
    record("property " + std::to_string(id) + ' ' + nameOf(provider));
    return S_OK;
}

STANDIN_EXPORT HRESULT UiaRaiseNotificationEvent(IRawElementProviderSimple* provider, int kind,
                                                 int processing, BSTR displayString, BSTR) {
    record("notification " + std::to_string(kind) + ' ' + std::to_string(processing) + ' ' +
           nameOf(provider) + '|' + text(displayString));
    return S_OK;
}

// rundll32's entry: the rest of its command line is the window's title, quoted or not.
STANDIN_EXPORT void AskForRoot(HWND, HINSTANCE, LPSTR line, int) {
    std::string title = line;
    if (title.size() >= 2 && title.front() == '"' && title.back() == '"') {
        title = title.substr(1, title.size() - 2);
    }
    const HWND window = FindWindowA(nullptr, title.c_str());
    DWORD_PTR result = 0;
    const bool answered =
        window != nullptr &&
        SendMessageTimeoutW(window, WM_GETOBJECT, 0, kRootObjectId, SMTO_BLOCK, 5000, &result) != 0;
    record("asked " + title + (answered ? " answered" : " unanswered"));
}

} // extern "C"
