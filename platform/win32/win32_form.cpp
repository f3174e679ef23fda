#include "platform/win32/win32_form.h"

#include "platform/win32/win32_application_window.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_frame_styles.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window_class.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

namespace radix_win32 {

namespace {

// The class of a form that was told no class of its own.
constexpr const char* kDefaultClassName = "TForm";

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

namespace {

// The window around a client area of the given size, as the system draws it for the window's
// styles; the window has no menu bar.
SIZE OuterSize(const TRect& client, DWORD style, DWORD exStyle)
{
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace

Win32Form::Win32Form(const TNativeFormDescription& description, NativeFormEvents& events,
                     ApplicationWindow& application, WindowClasses& classes,
                     const ApplicationIcon& icon)
    : m_events(events), m_application(application), m_frame(description.frame),
      m_bounds(description.bounds)
{
    const std::string className =
        description.className.empty() ? kDefaultClassName : description.className;
    const std::wstring name = WideFromUtf8(className);
    classes.Register(name, &BoundWindowProcedure<Win32Form>, icon,
                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const WindowStyles styles = FormWindowStyles(m_frame);
    // A form given no place is made with none.
    const SIZE size =
        m_bounds == TRect{} ? SIZE{} : OuterSize(m_bounds, styles.style, styles.exStyle);
    // Not CW_USEDEFAULT, which would read the starter's show command as a place. Bound at
    // WM_NCCREATE (win32_window_class.h).
    CreateWindowExW(styles.exStyle, name.c_str(), WideFromUtf8(description.caption).c_str(),
                    styles.style, m_bounds.left, m_bounds.top, size.cx, size.cy,
                    m_application.Handle(), nullptr, GetModuleHandleW(nullptr), this);
    if (!m_handle) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoWindow, className));
    }
    if (!m_application.MainWindow()) {
        m_application.SetMainWindow(m_handle);
    }
}

Win32Form::~Win32Form()
{
    if (m_application.MainWindow() == m_handle) {
        m_application.SetMainWindow(nullptr);
    }
    const HWND handle = m_handle;
    window_binding::Unbind(handle);
    m_handle = nullptr;
    DestroyWindow(handle);
}

void Win32Form::SetBounds(const TRect& bounds)
{
    m_bounds = bounds;
    ApplyBounds();
}

void Win32Form::ApplyBounds()
{
    const SIZE size = OuterSize(m_bounds, static_cast<DWORD>(GetWindowLongW(m_handle, GWL_STYLE)),
                                static_cast<DWORD>(GetWindowLongW(m_handle, GWL_EXSTYLE)));
    const int width = size.cx;
    const int height = size.cy;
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
    m_frame = frame;
    ApplyFrame();
}

void Win32Form::ApplyFrame()
{
    const WindowStyles styles = FormWindowStyles(m_frame);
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
        // The starter's show command was consumed when it was read (win32_startup.h).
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
        if (!m_minimizeAsked && m_events.NativeMinimizeRequested()) {
            return;
        }
    } else if (kind != SIZE_RESTORED) {
        return;
    }
    m_minimizeAsked = false;
    if (state != m_reportedState) {
        m_reportedState = state;
        m_events.NativeWindowStateChanged(state);
    }
}

LRESULT Win32Form::UnboundMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_ACTIVATE: {
        // The system gives the window itself the focus; the form then moves it to its control.
        const LRESULT result = DefWindowProcW(m_handle, message, wParam, lParam);
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            m_events.NativeActivated();
        }
        return result;
    }
    case WM_CLOSE:
        // The form decides; the main window ends the program rather than closing itself. A
        // disabled window (an error box is up) takes no close, whoever sends it.
        if (IsWindowEnabled(m_handle)) {
            m_events.NativeCloseRequested();
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            if (m_events.NativeMinimizeRequested()) {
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
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

} // namespace radix_win32
