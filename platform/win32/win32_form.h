// A form's window: a top-level window owned by the application window, so that it has no
// taskbar button of its own. Made hidden; its frame follows the form's settings; its client
// area is clBtnFace. It reports activation, close and minimize requests and its window state
// to its form, and passes its buttons' notifications on to them.
//
// Its window class is the form's class (TForm1), or "TForm" for a form of no class of its own. The
// window is made at once, hidden, with its frame, caption and place from its description.
#pragma once

#include "platform/native.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_resources.h"

#include <string>
#include <windows.h>

namespace radix_win32 {

class ApplicationWindow;
class WindowClasses;

class Win32Form final : public NativeForm
{
public:
    // Throws when the system cannot make the window.
    Win32Form(const TNativeFormDescription& description, NativeFormEvents& events,
              ApplicationWindow& application, WindowClasses& classes, const ApplicationIcon& icon);
    ~Win32Form() override;

    HWND Handle() const { return m_handle; }

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    // The form's own font draws nothing: its controls are given it one by one.
    void SetFont(const TFont&) override {}
    void SetFocus() override;
    // No simple Win32 equivalent for a top-level window; a known gap.
    void SetAccessibleName(const std::string&) override {}

    void SetFrame(const TFormFrame& frame) override;
    void Show(TWindowState state) override;
    void Hide() override;

    // For BoundWindowProcedure (win32_window_class.h).
    void Bind(HWND window) noexcept { m_handle = window; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT UnboundMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

private:
    void ApplyFrame();
    void ApplyBounds();
    void SizeChanged(WPARAM kind) noexcept;

    NativeFormEvents& m_events;
    ApplicationWindow& m_application;
    HWND m_handle = nullptr;
    TFormFrame m_frame;
    TRect m_bounds;
    TWindowState m_reportedState = TWindowState::wsNormal;
    // Set while a minimize the user asked for is carried out by the system.
    bool m_minimizeAsked = false;
};

} // namespace radix_win32
