#include "platform/win32/win32_control.h"

#include "platform/control.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr const ControlClass* kControlClasses[] = {&kEditClass, &kButtonClass};

WNDPROC LookUpSystemProcedure(const wchar_t* systemClass)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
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

namespace {

void RemoveFrom(std::vector<Win32ChildWindow*>& children, Win32ChildWindow& child) noexcept
{
    children.erase(std::remove(children.begin(), children.end(), &child), children.end());
}

} // namespace

void WaitingChildWindows::AddUnmade(Win32ChildWindow& child)
{
    m_unmade.push_back(&child);
}

void WaitingChildWindows::AddPlaceWaiting(Win32ChildWindow& child)
{
    if (std::find(m_placeWaiting.begin(), m_placeWaiting.end(), &child) == m_placeWaiting.end()) {
        m_placeWaiting.push_back(&child);
    }
}

void WaitingChildWindows::Remove(Win32ChildWindow& child) noexcept
{
    RemoveFrom(m_unmade, child);
    RemoveFrom(m_placeWaiting, child);
}

void WaitingChildWindows::MakeAll()
{
    while (!m_unmade.empty()) {
        m_unmade.front()->MakeWindow();
        m_unmade.erase(m_unmade.begin());
    }
}

void WaitingChildWindows::PlaceAll() noexcept
{
    if (m_placeWaiting.empty()) {
        return;
    }
    HDWP batch = BeginDeferWindowPos(static_cast<int>(m_placeWaiting.size()));
    for (Win32ChildWindow* child : m_placeWaiting) {
        if (batch) {
            batch = child->DeferWaitingPlace(batch);
        }
    }
    m_placeWaiting.clear();
    if (batch) {
        EndDeferWindowPos(batch);
    }
}

Win32ChildWindow::Win32ChildWindow(TControl& control, FontCache& fonts,
                                   const ControlClass& windowClass, DWORD style, DWORD exStyle,
                                   HWND parent, WaitingChildWindows& siblings)
    : m_control(control), m_fonts(fonts), m_class(windowClass), m_style(style), m_exStyle(exStyle),
      m_parent(parent), m_siblings(siblings),
      m_systemProcedure(SystemProcedureOf(windowClass.systemClass))
{
    m_siblings.AddUnmade(*this);
}

Win32ChildWindow::~Win32ChildWindow()
{
    m_siblings.Remove(*this);
    if (!m_handle) {
        return;
    }
    // From here on the window runs on the system's procedure alone and reports nothing.
    const HWND handle = m_handle;
    window_binding::Unbind(handle);
    m_handle = nullptr;
    DestroyWindow(handle);
}

void Win32ChildWindow::MakeWindow()
{
    // Bound at WM_NCCREATE (win32_window_class.h).
    CreateWindowExW(m_exStyle, m_class.name, m_textToMake.c_str(), m_style, m_bounds.left,
                    m_bounds.top, m_bounds.width, m_bounds.height, m_parent, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!m_handle) {
        throw EOutOfResources(resource_strings::FormatWithText(resource_strings::kNoWindow,
                                                               Utf8FromWide(m_class.name)));
    }
    m_textToMake = std::wstring();
    if (m_font) {
        SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    WindowMade();
}

HWND Win32ChildWindow::MadeHandle()
{
    if (!m_handle) {
        m_siblings.MakeAll();
    }
    return m_handle;
}

void Win32ChildWindow::WindowMade() noexcept {}

void Win32ChildWindow::Notified(WORD) noexcept {}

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
    m_bounds = bounds;
    if (!m_handle) {
        return; // made with it
    }
    if (!IsWindowVisible(GetParent(m_handle))) {
        m_siblings.AddPlaceWaiting(*this);
        return;
    }
    m_siblings.Remove(*this); // an earlier place that waited is overtaken
    SetWindowPos(m_handle, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

HDWP Win32ChildWindow::DeferWaitingPlace(HDWP batch) noexcept
{
    return DeferWindowPos(batch, m_handle, nullptr, m_bounds.left, m_bounds.top, m_bounds.width,
                          m_bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32ChildWindow::ReplaceText(const std::string& text)
{
    // Made with no text: an empty text at first changes nothing.
    if (!m_textSet && text.empty()) {
        return;
    }
    m_textSet = true;
    if (!m_handle) {
        m_textToMake = WideFromUtf8(text);
        m_textToMake.resize(std::wcslen(m_textToMake.c_str()));
        return;
    }
    SetWindowTextOf(m_handle, text);
}

std::string Win32ChildWindow::CurrentText() const
{
    return m_handle ? WindowTextOf(m_handle) : Utf8FromWide(m_textToMake);
}

void Win32ChildWindow::UseFont(const TFont& font)
{
    UseFont(m_fonts.FontFor(font));
}

void Win32ChildWindow::UseFont(HFONT font)
{
    if (font == m_font) {
        return;
    }
    m_font = font;
    if (!m_handle) {
        return; // given as it is made
    }
    // Redrawn at once only where it is seen.
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), IsWindowVisible(m_handle));
}

void Win32ChildWindow::TakeFocus()
{
    // SetFocus would activate an inactive window; there the focus comes when the window is
    // activated, from the portable layer. A window not made yet is in a form never shown.
    if (m_handle && GetActiveWindow() == GetAncestor(m_handle, GA_ROOT)) {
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
        m_leftButtonGoingDown = false;
        return result;
    }
    case WM_SETFOCUS:
        result = SystemMessage(message, wParam, lParam);
        m_control.NativeFocusReceived(m_leftButtonGoingDown);
        return result;
    default:
        return SystemMessage(message, wParam, lParam);
    }
}
