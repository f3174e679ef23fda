#include "platform/win32/win32_control.h"

#include "platform/control.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

namespace {

// The window property under which a child window keeps its object.
constexpr const wchar_t* kObjectProperty = L"radix.Win32ChildWindow";

} // namespace

Win32ChildWindow::Win32ChildWindow(TControl& control, FontCache& fonts, const wchar_t* className,
                                   DWORD style, DWORD exStyle, HWND parent)
    : m_control(control), m_fonts(fonts)
{
    m_handle = CreateWindowExW(exStyle, className, L"", style, 0, 0, 0, 0, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!m_handle) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoWindow, Utf8FromWide(className)));
    }
    SetPropW(m_handle, kObjectProperty, this);
    m_systemProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProcedure)));
}

Win32ChildWindow::~Win32ChildWindow()
{
    if (m_handle) {
        HWND handle = m_handle;
        Detach();
        DestroyWindow(handle);
    }
}

Win32ChildWindow* Win32ChildWindow::FromHandle(HWND window)
{
    return window ? static_cast<Win32ChildWindow*>(GetPropW(window, kObjectProperty)) : nullptr;
}

void Win32ChildWindow::Notified(WORD) noexcept {}

void Win32ChildWindow::Detach() noexcept
{
    // From here on the window runs on the system's procedure alone and reports nothing.
    RemovePropW(m_handle, kObjectProperty);
    SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_systemProcedure));
    m_handle = nullptr;
}

void Win32ChildWindow::Place(const TRect& bounds)
{
    SetWindowPos(m_handle, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32ChildWindow::ReplaceText(const std::string& text)
{
    SetWindowTextOf(m_handle, text);
}

std::string Win32ChildWindow::CurrentText() const
{
    return WindowTextOf(m_handle);
}

void Win32ChildWindow::UseFont(const TFont& font)
{
    UseFont(m_fonts.FontFor(font));
}

void Win32ChildWindow::UseFont(HFONT font)
{
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Win32ChildWindow::TakeFocus()
{
    // SetFocus would activate an inactive window; there the focus comes when the window is
    // activated, from the portable layer.
    if (GetActiveWindow() == GetAncestor(m_handle, GA_ROOT)) {
        ::SetFocus(m_handle);
    }
}

LRESULT CALLBACK Win32ChildWindow::SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) noexcept
{
    if (Win32ChildWindow* self = FromHandle(window)) {
        return self->HandleMessage(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32ChildWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    const HWND handle = m_handle;
    const WNDPROC system = m_systemProcedure;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The system gives the window the focus while it handles the press.
        m_leftButtonGoingDown = true;
        const LRESULT result = CallWindowProcW(system, handle, message, wParam, lParam);
        m_leftButtonGoingDown = false;
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = CallWindowProcW(system, handle, message, wParam, lParam);
        m_control.NativeFocusReceived(m_leftButtonGoingDown);
        return result;
    }
    case WM_NCDESTROY:
        Detach();
        return CallWindowProcW(system, handle, message, wParam, lParam);
    default:
        return CallWindowProcW(system, handle, message, wParam, lParam);
    }
}
