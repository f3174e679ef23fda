#include "platform/win32/win32_message_boxes.h"

#include "platform/win32/win32_application_window.h"
#include "platform/win32/win32_text.h"

#include <vector>
#include <windows.h>

namespace radix_win32 {

namespace {

BOOL CALLBACK DisableIfTakingInput(HWND window, LPARAM disabled)
{
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        reinterpret_cast<std::vector<HWND>*>(disabled)->push_back(window);
    }
    return TRUE;
}

} // namespace

void ShowErrorBox(ApplicationWindow& owner, const std::string& caption, const std::string& text)
{
    // No pressed button or drag may stay in force while the box is up.
    if (HWND capture = GetCapture()) {
        SendMessageW(capture, WM_CANCELMODE, 0, 0);
    }
    const HWND previouslyActive = GetActiveWindow();
    if (previouslyActive) {
        owner.MoveToMonitorOf(previouslyActive);
    }
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), &DisableIfTakingInput,
                      reinterpret_cast<LPARAM>(&disabled));

    MessageBoxW(owner.Handle(), WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                MB_OK | MB_ICONERROR);

    for (HWND window : disabled) {
        if (IsWindow(window)) {
            EnableWindow(window, TRUE);
        }
    }
    // With its windows disabled, the system may have passed the activation to another program
    // when the box went; the program had it a moment ago, so it takes it back.
    if (previouslyActive && IsWindow(previouslyActive)) {
        SetForegroundWindow(previouslyActive);
        SetActiveWindow(previouslyActive);
    }
}

void ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                MB_TASKMODAL | MB_ICONERROR);
}

} // namespace radix_win32
