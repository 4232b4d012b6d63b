// A UI Automation client, as a screen reader is one: walks the whole tree of the top-level
// window whose title it is given, through the system's own UI Automation core, and prints
// each element on a line of its own, in UTF-8:
//   DEPTH CONTROL_TYPE NAME
// A walker over the condition that is always true gives the raw view, every element.
// Wine 10's core answers that walk and each element's name and control type; the rest of
// an element's properties (its description among them), its ready-made raw view walker
// and the flat interface's nodes are not there yet. The walk stops at a depth or a count
// that no window of ours comes near, so that a core that loops cannot hang the test. Exits
// 1 when the window or the core cannot be had.
#include <windows.h>

#include <initguid.h>

#include <oleauto.h>
#include <uiautomationclient.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kDeepest = 12;
constexpr int kMostElements = 400;

std::string utf8(BSTR text) {
    if (text == nullptr) {
        return {};
    }
    const int length = static_cast<int>(SysStringLen(text));
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    }
    // Newlines in a name would break the one line an element has.
    for (char& c : out) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return out;
}

void walk(IUIAutomationTreeWalker* walker, IUIAutomationElement* element, int depth, int& count) {
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    BSTR name = nullptr;
    element->get_CurrentName(&name);
    std::printf("%d %ld %s\n", depth, static_cast<long>(type), utf8(name).c_str());
    std::fflush(stdout);
    SysFreeString(name);
    if (++count >= kMostElements || depth >= kDeepest) {
        return;
    }
    IUIAutomationElement* child = nullptr;
    walker->GetFirstChildElement(element, &child);
    while (child != nullptr && count < kMostElements) {
        walk(walker, child, depth + 1, count);
        IUIAutomationElement* next = nullptr;
        walker->GetNextSiblingElement(child, &next);
        child->Release();
        child = next;
    }
    if (child != nullptr) {
        child->Release();
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: uiautomation_client TITLE\n");
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr) {
        std::fprintf(stderr, "no window of that title\n");
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation* automation = nullptr;
    IUIAutomationElement* root = nullptr;
    IUIAutomationCondition* everything = nullptr;
    IUIAutomationTreeWalker* walker = nullptr;
    const bool ready =
        SUCCEEDED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IUIAutomation, reinterpret_cast<void**>(&automation))) &&
        SUCCEEDED(automation->ElementFromHandle(window, &root)) && root != nullptr &&
        SUCCEEDED(automation->CreateTrueCondition(&everything)) &&
        SUCCEEDED(automation->CreateTreeWalker(everything, &walker)) && walker != nullptr;
    if (ready) {
        int count = 0;
        walk(walker, root, 0, count);
    } else {
        std::fprintf(stderr, "the UI Automation core gave no tree for the window\n");
    }
    for (IUnknown* held : {static_cast<IUnknown*>(walker), static_cast<IUnknown*>(everything),
                           static_cast<IUnknown*>(root), static_cast<IUnknown*>(automation)}) {
        if (held != nullptr) {
            held->Release();
        }
    }
    CoUninitialize();
    return ready ? 0 : 1;
}
