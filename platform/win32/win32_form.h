// A form's window: a top-level window owned by the application window, so that it has no
// taskbar button of its own. Made hidden; its frame follows the form's settings; its client
// area is clBtnFace. It reports activation, close and minimize requests and its window state
// to its form, and passes its buttons' notifications on to them.
#pragma once

#include "platform/native.h"

#include <windows.h>

class ApplicationWindow;

class Win32Form final : public NativeForm
{
public:
    static void RegisterWindowClass(HINSTANCE instance, HICON icon);
    static void UnregisterWindowClass(HINSTANCE instance);

    // Throws when the system cannot make the window.
    Win32Form(TForm& form, ApplicationWindow& application);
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

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void ApplyBounds();
    void SizeChanged(WPARAM kind) noexcept;

    TForm& m_form;
    ApplicationWindow& m_application;
    HWND m_handle = nullptr;
    TRect m_bounds;
    TWindowState m_reportedState = TWindowState::wsNormal;
    // Set while a minimize the user asked for is carried out by the system.
    bool m_minimizeAsked = false;
};
