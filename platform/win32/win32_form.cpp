#include "platform/win32/win32_form.h"

#include "platform/form.h"
#include "platform/win32/win32_application_window.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_frame_styles.h"
#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

namespace {

constexpr const wchar_t* kClassName = L"TForm";

// The window's styles but for those that say what state it is in.
constexpr DWORD kStateStyles = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE;

// The placement of a maximized or minimized window is kept in workspace coordinates, which
// start at the top left of the monitor's work area.
POINT WorkspaceOffset(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return {info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

} // namespace

void Win32Form::RegisterWindowClass(HINSTANCE instance, HICON icon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoWindowClass, "TForm"));
    }
}

void Win32Form::UnregisterWindowClass(HINSTANCE instance)
{
    UnregisterClassW(kClassName, instance);
}

Win32Form::Win32Form(TForm& form, ApplicationWindow& application)
    : m_form(form), m_application(application)
{
    const WindowStyles styles = FormWindowStyles(TFormFrame{});
    // Not CW_USEDEFAULT, which would read the starter's show command as a place.
    m_handle = CreateWindowExW(styles.exStyle, kClassName, L"", styles.style, 0, 0, 0, 0,
                               application.Handle(), nullptr, GetModuleHandleW(nullptr), this);
    if (!m_handle) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoWindow, "TForm"));
    }
    if (!application.MainWindow()) {
        application.SetMainWindow(m_handle);
    }
}

Win32Form::~Win32Form()
{
    if (m_application.MainWindow() == m_handle) {
        m_application.SetMainWindow(nullptr);
    }
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
    DestroyWindow(m_handle);
}

void Win32Form::SetBounds(const TRect& bounds)
{
    m_bounds = bounds;
    ApplyBounds();
}

void Win32Form::ApplyBounds()
{
    // The frame around a client area of the given size, as the system draws it for the
    // window's styles; the window has no menu bar.
    RECT frame{0, 0, m_bounds.width, m_bounds.height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(m_handle, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(m_handle, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if (IsZoomed(m_handle) || IsIconic(m_handle)) {
        // The place to restore to.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(m_handle, &placement);
        const POINT offset = WorkspaceOffset(m_handle);
        const int left = m_bounds.left - offset.x;
        const int top = m_bounds.top - offset.y;
        placement.rcNormalPosition = {left, top, left + width, top + height};
        SetWindowPlacement(m_handle, &placement);
        return;
    }
    SetWindowPos(m_handle, nullptr, m_bounds.left, m_bounds.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::SetText(const std::string& text)
{
    SetWindowTextOf(m_handle, text);
}

std::string Win32Form::Text() const
{
    return WindowTextOf(m_handle);
}

void Win32Form::SetFocus()
{
    if (GetActiveWindow() == m_handle) {
        ::SetFocus(m_handle);
    }
}

void Win32Form::SetFrame(const TFormFrame& frame)
{
    const WindowStyles styles = FormWindowStyles(frame);
    const DWORD state = static_cast<DWORD>(GetWindowLongW(m_handle, GWL_STYLE)) & kStateStyles;
    SetWindowLongW(m_handle, GWL_STYLE, static_cast<LONG>(styles.style | state));
    SetWindowLongW(m_handle, GWL_EXSTYLE, static_cast<LONG>(styles.exStyle));
    SetWindowPos(m_handle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Another frame takes another outer size around the same client area.
    ApplyBounds();
}

void Win32Form::Show(TWindowState state)
{
    m_application.ShowTaskbarButton();
    switch (state) {
    case TWindowState::wsNormal:
        ShowWindow(m_handle, SW_SHOWNORMAL);
        break;
    case TWindowState::wsMaximized:
        ShowWindow(m_handle, SW_SHOWMAXIMIZED);
        break;
    case TWindowState::wsMinimized:
        ShowWindow(m_handle, SW_SHOWMINNOACTIVE);
        break;
    }
}

void Win32Form::Hide()
{
    ShowWindow(m_handle, SW_HIDE);
}

void Win32Form::SizeChanged(WPARAM kind) noexcept
{
    TWindowState state = TWindowState::wsNormal;
    if (kind == SIZE_MAXIMIZED) {
        state = TWindowState::wsMaximized;
    } else if (kind == SIZE_MINIMIZED) {
        state = TWindowState::wsMinimized;
        // Minimized without asking first (by another program, say): the form decides now.
        if (!m_minimizeAsked && m_form.NativeMinimizeRequested()) {
            return;
        }
    } else if (kind != SIZE_RESTORED) {
        return;
    }
    m_minimizeAsked = false;
    if (state != m_reportedState) {
        m_reportedState = state;
        m_form.NativeWindowStateChanged(state);
    }
}

LRESULT CALLBACK Win32Form::Procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept
{
    if (message == WM_NCCREATE) {
        auto* creating =
            static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        creating->m_handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating));
    }
    auto* self = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->HandleMessage(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_ACTIVATE: {
        // The system gives the window itself the focus; the form then moves it to its control.
        const LRESULT result = DefWindowProcW(m_handle, message, wParam, lParam);
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            m_form.NativeActivated();
        }
        return result;
    }
    case WM_CLOSE:
        // The form decides; the main window ends the program rather than closing itself. A
        // disabled window (an error box is up) takes no close, whoever sends it.
        if (IsWindowEnabled(m_handle)) {
            m_form.NativeCloseRequested();
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            if (m_form.NativeMinimizeRequested()) {
                return 0;
            }
            m_minimizeAsked = true;
        }
        break;
    case WM_SIZE:
        SizeChanged(wParam);
        break;
    case WM_COMMAND:
        if (auto* child = Win32ChildWindow::FromHandle(reinterpret_cast<HWND>(lParam))) {
            child->Notified(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}
