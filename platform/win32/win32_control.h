// What the edit box and the button share: a child window of one of the system's own classes,
// subclassed so that it reports its focus to its portable control, and found again from its
// handle by the message loop (keys) and the form (notifications).
#pragma once

#include "platform/native.h"

#include <string>
#include <windows.h>

class FontCache;
class TControl;

class Win32ChildWindow
{
public:
    Win32ChildWindow(const Win32ChildWindow&) = delete;
    Win32ChildWindow& operator=(const Win32ChildWindow&) = delete;

    // The child window made by this backend with that handle, or nullptr.
    static Win32ChildWindow* FromHandle(HWND window);

    HWND Handle() const { return m_handle; }
    TControl& Control() const { return m_control; }

    // A notification the window sent its parent (the code of WM_COMMAND); nothing by default.
    virtual void Notified(WORD code) noexcept;

protected:
    // Throws when the system cannot make the window.
    Win32ChildWindow(TControl& control, FontCache& fonts, const wchar_t* className, DWORD style,
                     DWORD exStyle, HWND parent);
    virtual ~Win32ChildWindow();

    void Place(const TRect& bounds);
    void ReplaceText(const std::string& text);
    std::string CurrentText() const;
    void UseFont(const TFont& font);
    void UseFont(HFONT font);
    void TakeFocus();
    FontCache& Fonts() const { return m_fonts; }

private:
    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void Detach() noexcept;

    TControl& m_control;
    FontCache& m_fonts;
    HWND m_handle = nullptr;
    WNDPROC m_systemProcedure = nullptr;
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
    // The system's controls are named for screen readers by labels, which this window has
    // none of; a known gap.
    void SetAccessibleName(const std::string&) override {}

protected:
    using Win32ChildWindow::Win32ChildWindow;
};
