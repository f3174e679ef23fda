// A form's window: a top-level window owned by the application window, so that it has no
// taskbar button of its own. Made hidden; its frame follows the form's settings; its client
// area is clBtnFace. It reports activation, close and minimize requests and its window state
// to its form, and passes its buttons' notifications on to them.
//
// Its window class is the form's class (TForm1), learnt just before its description is read, or
// "TForm" if none comes. The window is made when it is first needed: for its first control, or to
// be shown. By then the description has given the form's own properties, so the window is made
// with its frame, caption and place rather than changed into them one call at a time. Until then
// the form only keeps them.
#pragma once

#include "platform/native.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_resources.h"

#include <string>
#include <windows.h>

class ApplicationWindow;
class WindowClasses;

class Win32Form final : public NativeForm
{
public:
    Win32Form(TForm& form, ApplicationWindow& application, WindowClasses& classes,
              const ApplicationIcon& icon);
    ~Win32Form() override;

    // The window, made now if it is not yet; throws when the system cannot make it.
    HWND Handle();
    // Where its controls wait to be made (win32_control.h).
    WaitingChildWindows& WaitingChildren() { return m_waitingChildren; }
    // The window and every control's window, made now if they are not yet; throws when the
    // system cannot make one.
    void MakeWindows();
    // After a control was made for it: one added to a form on the screen appears at once.
    void ControlAdded();

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    // The form's own font draws nothing: its controls are given it one by one.
    void SetFont(const TFont&) override {}
    void SetFocus() override;
    // No simple Win32 equivalent for a top-level window; a known gap.
    void SetAccessibleName(const std::string&) override {}

    void SetClassName(const std::string& className) override;
    void SetFrame(const TFormFrame& frame) override;
    void Show(TWindowState state) override;
    void Hide() override;

    // For BoundWindowProcedure (win32_window_class.h).
    void Bind(HWND window) noexcept { m_handle = window; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT UnboundMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

private:
    void MakeWindow();
    void ApplyFrame();
    // What was set while the window was hidden: its frame, its place and size and its controls'
    // places, given one property at a time as the description is read and scaled, carried out at
    // once.
    void ApplyWaitingGeometry();
    void ApplyBounds();
    void SizeChanged(WPARAM kind) noexcept;

    TForm& m_form;
    ApplicationWindow& m_application;
    WindowClasses& m_classes;
    const ApplicationIcon& m_icon;
    HWND m_handle = nullptr;
    WaitingChildWindows m_waitingChildren;
    std::string m_className;
    std::string m_caption; // until the window is made
    TFormFrame m_frame;
    bool m_frameWaiting = false;
    bool m_boundsWaiting = false;
    bool m_boundsSet = false;
    TRect m_bounds;
    TWindowState m_reportedState = TWindowState::wsNormal;
    // Set while a minimize the user asked for is carried out by the system.
    bool m_minimizeAsked = false;
};
