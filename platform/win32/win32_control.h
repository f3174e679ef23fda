// What the edit box and the button share: a child window of a superclass of one of the system's
// own classes (win32_window_class), which reports its focus to its portable control and is found
// again from its handle by the message loop (keys) and the form (notifications).
//
// The window is made when its form is first shown (at once in a form already on the screen, or
// when something asks for the window itself): by then the description has given the control its
// place, text and font, one property at a time, so the window is made with them instead of changed
// into them call by call. The controls of a form are made together, in the order they were given,
// so that the z-order, which the screen readers' labels rely on, is that order.
#pragma once

#include "platform/native.h"
#include "platform/win32/win32_window_class.h"

#include <string>
#include <vector>
#include <windows.h>

class FontCache;
class TControl;
class Win32ChildWindow;

// What waits among the child windows of one form: those not made yet, in the order they were
// given, and those made whose place was given while the form was hidden.
class WaitingChildWindows
{
public:
    WaitingChildWindows() = default;
    WaitingChildWindows(const WaitingChildWindows&) = delete;
    WaitingChildWindows& operator=(const WaitingChildWindows&) = delete;

    void AddUnmade(Win32ChildWindow& child);
    void AddPlaceWaiting(Win32ChildWindow& child);
    void Remove(Win32ChildWindow& child) noexcept;
    // Makes every window not made yet, in order; throws when the system cannot make one, which
    // then waits on with those after it.
    void MakeAll();
    // Carries out the waiting places in one batch; the form calls it as it is about to be shown.
    void PlaceAll() noexcept;

private:
    std::vector<Win32ChildWindow*> m_unmade;
    std::vector<Win32ChildWindow*> m_placeWaiting;
};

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

    // nullptr until the window is made.
    HWND Handle() const { return m_handle; }
    TControl& Control() const { return m_control; }

    // For WaitingChildWindows, once: makes the window with everything given so far; throws when
    // the system cannot make it.
    void MakeWindow();

    // A notification the window sent its parent (the code of WM_COMMAND); nothing by default.
    virtual void Notified(WORD code) noexcept;

    // For WaitingChildWindows: adds the place given while the form was hidden to a
    // DeferWindowPos batch.
    HDWP DeferWaitingPlace(HDWP batch) noexcept;

    // For BoundWindowProcedure.
    void Bind(HWND window) noexcept { m_handle = window; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT UnboundMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

protected:
    // A child of `parent`, made later among its form's `siblings`.
    Win32ChildWindow(TControl& control, FontCache& fonts, const ControlClass& windowClass,
                     DWORD style, DWORD exStyle, HWND parent, WaitingChildWindows& siblings);
    virtual ~Win32ChildWindow();

    // The window, made now (with the form's other waiting controls) if it is not yet; throws
    // when the system cannot make it.
    HWND MadeHandle();
    // What the control sets up on its window once it is made, its font given; nothing by
    // default.
    virtual void WindowMade() noexcept;
    // The style the window is made with, until it is made.
    void SetStyleToMake(DWORD style) { m_style = style; }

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
    TControl& m_control;
    FontCache& m_fonts;
    const ControlClass& m_class;
    DWORD m_style;
    DWORD m_exStyle;
    HWND m_parent;
    WaitingChildWindows& m_siblings;
    HWND m_handle = nullptr;
    WNDPROC m_systemProcedure = nullptr;
    HFONT m_font = nullptr;
    // The text the window is made with, as the window would keep it: up to its first NUL.
    std::wstring m_textToMake;
    bool m_textSet = false;
    // The place the window is made with, or one given while the form was hidden, carried out
    // when it is shown: a control's place arrives one property at a time.
    TRect m_bounds;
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
