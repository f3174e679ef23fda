// What the edit box and the button share: a child window of a superclass of one of the system's
// own classes (win32_window_class), which reports its focus to its portable control and is found
// again from its handle by the message loop (keys) and the form (notifications).
//
// The window is made at once, with its place, text, font and look from its description; the
// portable layer makes a form's controls in the order they were placed, so that the z-order,
// which the screen readers' labels rely on, is that order.
#pragma once

#include "platform/native.h"
#include "platform/win32/win32_window_class.h"

#include <string>
#include <vector>
#include <windows.h>

namespace radix_win32 {

class FontCache;

// A system control class and the superclass this backend makes of it.
struct ControlClass
{
    const wchar_t* name;
    const wchar_t* systemClass;
};
inline constexpr ControlClass kEditClass{L"TEdit", L"EDIT"};
inline constexpr ControlClass kButtonClass{L"TButton", L"BUTTON"};

class Win32ChildWindow
{
public:
    Win32ChildWindow(const Win32ChildWindow&) = delete;
    Win32ChildWindow& operator=(const Win32ChildWindow&) = delete;

    // Registers TEdit and TButton; once, before the first control is made.
    static void RegisterClasses(WindowClasses& classes);

    // The child window made by this backend with that handle, or nullptr.
    static Win32ChildWindow* FromHandle(HWND window)
    {
        return BoundObject<Win32ChildWindow>(window);
    }

    HWND Handle() const { return m_handle; }
    NativeControlEvents& Events() const { return m_events; }

    // A notification the window sent its parent (the code of WM_COMMAND); nothing by default.
    virtual void Notified(WORD code) noexcept;

    // For BoundWindowProcedure.
    void Bind(HWND window) noexcept { m_handle = window; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT UnboundMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

protected:
    // A child of `parent`, whose window the concrete control makes with MakeWindow.
    Win32ChildWindow(NativeControlEvents& events, FontCache& fonts, const ControlClass& windowClass,
                     HWND parent);
    virtual ~Win32ChildWindow();

    // Makes the window, from the concrete control's constructor (so that the window's first
    // messages already reach it), with the description's place and text; throws when the
    // system cannot make it.
    void MakeWindow(DWORD style, DWORD exStyle, const TNativeControlDescription& description,
                    HFONT font);

    // A message the control answers itself before the system's procedure sees it: true with
    // `result` set, or false to go on as usual.
    virtual bool OwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) noexcept;
    LRESULT SystemMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    void Place(const TRect& bounds);
    void ReplaceText(const std::string& text);
    std::string CurrentText() const;
    void UseFont(const TFont& font);
    void UseFont(HFONT font);
    void TakeFocus();
    FontCache& Fonts() const { return m_fonts; }

private:
    NativeControlEvents& m_events;
    FontCache& m_fonts;
    const ControlClass& m_class;
    HWND m_parent;
    HWND m_handle = nullptr;
    WNDPROC m_systemProcedure = nullptr;
    HFONT m_font = nullptr;
    // Set while the system handles a press of the left button on this window.
    bool m_leftButtonGoingDown = false;
};

// A portable control interface (NativeEdit, NativeButton) carried out on a child window.
template <class Interface>
class Win32Control : public Interface, public Win32ChildWindow
{
public:
    void SetBounds(const TRect& bounds) override { Place(bounds); }
    void SetText(const std::string& text) override { ReplaceText(text); }
    std::string Text() const override { return CurrentText(); }
    void SetFont(const TFont& font) override { UseFont(font); }
    void SetFocus() override { TakeFocus(); }
    // A button's name for screen readers is its caption; edit boxes name themselves.
    void SetAccessibleName(const std::string&) override {}

protected:
    using Win32ChildWindow::Win32ChildWindow;
};

} // namespace radix_win32
