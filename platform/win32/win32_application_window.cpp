#include "platform/win32/win32_application_window.h"

#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window_class.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

namespace radix_win32 {

namespace {

constexpr const wchar_t* kClassName = L"TApplication";
// Posted to itself once the window is no longer minimized: the hidden windows come back after
// the system has finished restoring this one.
constexpr UINT kRestoredMessage = WM_APP + 1;
// Posted to itself when it is activated: the main window takes the activation over.
constexpr UINT kPassActivationMessage = WM_APP + 2;

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;

POINT MiddleOf(const RECT& area)
{
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

POINT MiddleOfWorkArea(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return MiddleOf(info.rcWork);
}

// The primary monitor's: the system keeps it at hand, where asking for a monitor by a point
// checks the list of monitors anew.
POINT MiddleOfPrimaryWorkArea()
{
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return MiddleOf(area);
}

BOOL CALLBACK HideVisibleWindow(HWND window, LPARAM hidden)
{
    auto& windows = *reinterpret_cast<std::vector<HWND>*>(hidden);
    if (window != windows.front() && IsWindowVisible(window)) {
        windows.push_back(window);
        ShowWindow(window, SW_HIDE);
    }
    return TRUE;
}

} // namespace

ApplicationWindow::ApplicationWindow(WindowClasses& classes, const ApplicationIcon& icon)
{
    classes.Register(kClassName, &BoundWindowProcedure<ApplicationWindow>, icon, nullptr);
    const POINT middle = MiddleOfPrimaryWorkArea();
    // Bound at WM_NCCREATE (win32_window_class.h).
    CreateWindowExW(0, kClassName, L"", kStyle, middle.x, middle.y, 0, 0, nullptr, nullptr,
                    classes.Instance(), this);
    if (!m_handle) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoWindow, "TApplication"));
    }
    // The taskbar button's menu is this window's system menu.
    HMENU menu = GetSystemMenu(m_handle, FALSE);
    for (UINT command : {SC_MAXIMIZE, SC_SIZE, SC_MOVE}) {
        DeleteMenu(menu, command, MF_BYCOMMAND);
    }
}

ApplicationWindow::~ApplicationWindow()
{
    const HWND handle = m_handle;
    window_binding::Unbind(handle);
    m_handle = nullptr;
    DestroyWindow(handle);
}

void ApplicationWindow::SetTitle(const std::string& title)
{
    SetWindowTextOf(m_handle, title);
}

void ApplicationWindow::SetMainWindow(HWND mainWindow)
{
    m_mainWindow = mainWindow;
}

void ApplicationWindow::ShowTaskbarButton()
{
    if (!IsWindowVisible(m_handle)) {
        // Not ShowWindow, which would activate or restore; only the button comes up.
        SetWindowPos(m_handle, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
}

void ApplicationWindow::MinimizeProgram()
{
    // The list starts with this window, which stays.
    std::vector<HWND> hidden{m_handle};
    EnumThreadWindows(GetCurrentThreadId(), &HideVisibleWindow, reinterpret_cast<LPARAM>(&hidden));
    m_hiddenByMinimize.insert(m_hiddenByMinimize.end(), hidden.begin() + 1, hidden.end());
    m_minimized = true;
    // SW_MINIMIZE also passes the activation on to another program; a taskbar button that
    // comes up minimized activates nothing.
    ShowWindow(m_handle, IsWindowVisible(m_handle) ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
}

void ApplicationWindow::ShowHiddenWindows() noexcept
{
    const std::vector<HWND> hidden = std::move(m_hiddenByMinimize);
    m_hiddenByMinimize.clear();
    for (HWND window : hidden) {
        if (IsWindow(window)) {
            ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
        }
    }
}

void ApplicationWindow::MoveToMonitorOf(HWND window)
{
    const POINT middle = MiddleOfWorkArea(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY));
    SetWindowPos(m_handle, nullptr, middle.x, middle.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ApplicationWindow::UnboundMessage(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) noexcept
{
    return DefWindowProcW(window, message, wParam, lParam);
}

bool ApplicationWindow::HandleSystemCommand(WPARAM command) noexcept
{
    switch (command & 0xFFF0) {
    case SC_MINIMIZE:
        // The taskbar button of the active program, or its menu's Minimize.
        MinimizeProgram();
        return true;
    case SC_CLOSE:
        // While an error box is up the program's windows are disabled and take no close.
        if (m_mainWindow && IsWindowEnabled(m_handle)) {
            PostMessageW(m_mainWindow, WM_CLOSE, 0, 0);
        }
        return true;
    default:
        return false;
    }
}

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_SYSCOMMAND:
        if (HandleSystemCommand(wParam)) {
            return 0;
        }
        break;
    case WM_CLOSE:
        HandleSystemCommand(SC_CLOSE);
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
            m_minimized = true;
        } else if (m_minimized) {
            m_minimized = false;
            PostMessageW(m_handle, kRestoredMessage, 0, 0);
        }
        break;
    case kRestoredMessage:
        ShowHiddenWindows();
        if (m_events) {
            m_events->NativeRestored();
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            PostMessageW(m_handle, kPassActivationMessage, 0, 0);
        }
        break;
    case kPassActivationMessage:
        if (GetActiveWindow() == m_handle && m_mainWindow && IsWindowVisible(m_mainWindow) &&
            IsWindowEnabled(m_mainWindow)) {
            SetActiveWindow(m_mainWindow);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // nothing to save, nothing to ask
    case WM_ENDSESSION:
        if (wParam) {
            if (m_events) {
                m_events->NativeEndSession();
            }
            // The system may end the process as soon as this message returns, with an exit
            // code of its own; the program holds nothing that could be lost, so it ends here.
            ExitProcess(0);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

} // namespace radix_win32
