/*
 * Puts a child window over one of the system's control classes and steers its messages. Once
 * RegisterClasses has run, a derived constructor calls MakeWindow, and from the binding on
 * HandleMessage gets each message: OwnMessage may answer it, otherwise the system's procedure
 * does, with focus reported to the event receiver on the way. The destructor unbinds before
 * destroying, so the last messages go through UnboundMessage, which needs no object. Font, text
 * and place changes act directly on the window.
 */
#include "platform/win32/win32_control.h"

#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <algorithm>
#include <cwchar>

namespace radix_win32 {

namespace {

// Both RegisterClasses and UnboundMessage walk this list: a class left out would be neither
// registered nor recognized while its window is being destroyed.
constexpr const ControlClass* kControlClasses[] = {&kEditClass, &kButtonClass};

WNDPROC LookUpSystemProcedure(const wchar_t* systemClass)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // DefWindowProcW stands in when the class is unknown, so callers never hold a null procedure.
    return GetClassInfoExW(nullptr, systemClass, &windowClass) ? windowClass.lpfnWndProc
                                                               : &DefWindowProcW;
}

// The system's procedure of each control class, found once: the system's classes do not change
// while the program runs.
WNDPROC SystemProcedureOf(const wchar_t* systemClass)
{
    static const WNDPROC edit = LookUpSystemProcedure(kEditClass.systemClass);
    static const WNDPROC button = LookUpSystemProcedure(kButtonClass.systemClass);
    if (std::wcscmp(systemClass, kEditClass.systemClass) == 0) {
        return edit;
    }
    if (std::wcscmp(systemClass, kButtonClass.systemClass) == 0) {
        return button;
    }
    // Any other class is looked up anew on each call.
    return LookUpSystemProcedure(systemClass);
}

} // namespace

void Win32ChildWindow::RegisterClasses(WindowClasses& classes)
{
    for (const ControlClass* controlClass : kControlClasses) {
        classes.RegisterSuperclass(controlClass->name, controlClass->systemClass,
                                   &BoundWindowProcedure<Win32ChildWindow>);
    }
}

Win32ChildWindow::Win32ChildWindow(NativeControlEvents& events, FontCache& fonts,
                                   const ControlClass& windowClass, HWND parent)
    : m_events(events), m_fonts(fonts), m_class(windowClass), m_parent(parent),
      m_systemProcedure(SystemProcedureOf(windowClass.systemClass))
{
}

Win32ChildWindow::~Win32ChildWindow()
{
    // No window exists when MakeWindow threw out of a derived constructor; this base destructor
    // still runs then.
    if (!m_handle) {
        return;
    }
    // From here on the window runs on the system's procedure alone and reports nothing.
    const HWND handle = m_handle;
    window_binding::Unbind(handle);
    m_handle = nullptr;
    DestroyWindow(handle);
}

// Called from a derived constructor's body, when that class's members are set: messages sent
// during creation can already reach its OwnMessage.
void Win32ChildWindow::MakeWindow(DWORD style, DWORD exStyle,
                                  const TNativeControlDescription& description, HFONT font)
{
    // The window keeps its text up to the first NUL.
    std::wstring text = WideFromUtf8(description.text);
    text.resize(std::wcslen(text.c_str()));
    const TRect& place = description.bounds;
    // Bound at WM_NCCREATE (win32_window_class.h).
    CreateWindowExW(exStyle, m_class.name, text.c_str(), style, place.left, place.top, place.width,
                    place.height, m_parent, nullptr, GetModuleHandleW(nullptr), this);
    // The binding sets m_handle during creation, so a null here means that no window came up.
    if (!m_handle) {
        throw EOutOfResources(resource_strings::FormatWithText(resource_strings::kNoWindow,
                                                               Utf8FromWide(m_class.name)));
    }
    // Remembered so that UseFont can tell a real change from a repeat.
    m_font = font;
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
}

void Win32ChildWindow::Notified(WORD) noexcept {}

// False passes the message on to the system's procedure; an override that returns true must have
// set the result.
bool Win32ChildWindow::OwnMessage(UINT, WPARAM, LPARAM, LRESULT&) noexcept
{
    return false;
}

LRESULT Win32ChildWindow::SystemMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    return CallWindowProcW(m_systemProcedure, m_handle, message, wParam, lParam);
}

LRESULT Win32ChildWindow::UnboundMessage(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) noexcept
{
    // Only while the object goes: the system's procedure of the class's system class.
    wchar_t name[16] = {};
    // Room for 15 characters and the NUL; a longer class name would be cut, match nothing and fall
    // to DefWindowProcW.
    GetClassNameW(window, name, 16);
    for (const ControlClass* controlClass : kControlClasses) {
        if (std::wcscmp(name, controlClass->name) == 0) {
            return CallWindowProcW(SystemProcedureOf(controlClass->systemClass), window, message,
                                   wParam, lParam);
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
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
    // The same handle again needs no WM_SETFONT, which spares a redraw when a new caption or size
    // leaves the font as it was.
    if (font == m_font) {
        return;
    }
    m_font = font;
    // Redrawn at once only where it is seen.
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), IsWindowVisible(m_handle));
}

void Win32ChildWindow::TakeFocus()
{
    // SetFocus would activate an inactive window; there the focus comes when the window is
    // activated, from the portable layer.
    if (GetActiveWindow() == GetAncestor(m_handle, GA_ROOT)) {
        ::SetFocus(m_handle);
    }
}

LRESULT Win32ChildWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    LRESULT result = 0;
    if (OwnMessage(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The system gives the window the focus while it handles the press.
        m_leftButtonGoingDown = true;
        result = SystemMessage(message, wParam, lParam);
        // Cleared once the press is handled, so that a later focus change by key is not reported
        // as the mouse's.
        m_leftButtonGoingDown = false;
        return result;
    }
    // Arrives nested inside the press above when a click moves the focus, so the flag is still
    // set. The system's procedure goes first: the receiver hears of the focus after the control
    // has dealt with it.
    case WM_SETFOCUS:
        result = SystemMessage(message, wParam, lParam);
        m_events.NativeFocusReceived(m_leftButtonGoingDown);
        return result;
    default:
        return SystemMessage(message, wParam, lParam);
    }
}

} // namespace radix_win32
