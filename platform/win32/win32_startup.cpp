#include "platform/win32/win32_startup.h"

#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <windows.h>

namespace radix_win32 {

namespace {

// The process's first ShowWindow, on a top-level window that is never drawn (layered, with no
// layer yet), has no taskbar button (a tool window) and is destroyed at once.
void ConsumeFirstShowWindow()
{
    HWND unseen =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"",
                        WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (unseen) {
        ShowWindow(unseen, SW_HIDE);
        DestroyWindow(unseen);
    }
}

} // namespace

int TakeStartupShowCommand()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) {
        return SW_SHOWDEFAULT;
    }
    ConsumeFirstShowWindow();
    return startup.wShowWindow;
}

TStartupShow StartupShowOf(int showCommand)
{
    switch (showCommand) {
    case SW_SHOWMAXIMIZED:
        return TStartupShow::Maximized;
    case SW_SHOWMINNOACTIVE:
        return TStartupShow::Minimized;
    default:
        return TStartupShow::Default;
    }
}

std::string ExecutablePathOfProcess()
{
    // The system cuts the path to the buffer without saying how long it is: grow until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            throw EOutOfResources(std::string(resource_strings::kNoExecutablePath));
        }
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace radix_win32
