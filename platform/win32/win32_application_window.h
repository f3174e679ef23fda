// The application window: the program's own top-level window of class "TApplication", 0 by 0
// pixels and so never seen, captioned with the application title. It owns the main window and
// stands for the program on the taskbar, with the icon MAINICON; its window menu (the taskbar
// button's) offers Restore, Minimize and Close only.
//
// Minimizing the program hides its windows and minimizes this one, so that only the taskbar
// button stays; restoring this one shows again what was hidden. The session's end is handled
// here too (see win32_backend.h).
#pragma once

#include "platform/native.h"

#include <string>
#include <vector>
#include <windows.h>

namespace radix_win32 {

class WindowClasses;
class ApplicationIcon;

class ApplicationWindow
{
public:
    // Throws when the system cannot make the window.
    ApplicationWindow(WindowClasses& classes, const ApplicationIcon& icon);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND Handle() const { return m_handle; }

    void SetTitle(const std::string& title);
    // Where a restore from the taskbar and the session's end are reported; nullptr for nowhere.
    void SetEvents(NativeApplicationEvents* events) { m_events = events; }
    // The window the taskbar button's Close closes, and the one activated when the program's
    // taskbar button is. The first form made; cleared when it goes.
    void SetMainWindow(HWND mainWindow);
    HWND MainWindow() const { return m_mainWindow; }

    // Brings up the taskbar button, without activating anything.
    void ShowTaskbarButton();
    // Hides every visible window of the program and minimizes this one.
    void MinimizeProgram();
    // Moves this window, which has no size, to the middle of the monitor of `window`, so that
    // a box it owns comes up there.
    void MoveToMonitorOf(HWND window);

    // For BoundWindowProcedure (win32_window_class.h).
    void Bind(HWND window) noexcept { m_handle = window; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT UnboundMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

private:
    bool HandleSystemCommand(WPARAM command) noexcept;
    void ShowHiddenWindows() noexcept;

    HWND m_handle = nullptr;
    HWND m_mainWindow = nullptr;
    std::vector<HWND> m_hiddenByMinimize;
    bool m_minimized = false;
    NativeApplicationEvents* m_events = nullptr;
};

} // namespace radix_win32
