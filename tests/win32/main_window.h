// The program's main window made in the test's own process: the program's own code (Form1 of
// resources/Unit1.form, which the test carries as TFORM1, as radix.exe does) on the real Win32
// backend, shown as start-up shows it. The test runs the message loop itself, one message at a
// time through the backend's MessageLoop::Deliver, exactly as the program's loop hands each one
// on, so that it can look at the window between two keys and see what reached which window.
#pragma once

#include "platform/win32/win32_message_loop.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

using namespace radix_win32;

class TForm1;

// A key message (WM_KEYDOWN to WM_SYSDEADCHAR) that reached the window procedure of the form or
// of one of its controls.
struct DeliveredKey
{
    HWND window;
    UINT message;
    WPARAM wParam;
};

class MainWindow
{
public:
    // Finds the form's and the controls' windows and starts watching them.
    explicit MainWindow(TForm1& form);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Form() const { return m_form; }
    // By the designed name ("Edit1"); every one of the seven was found, or the constructor said so.
    HWND Control(std::string_view name) const;
    // "Edit1", "Form1", "nothing", or the class of another window.
    std::string NameOf(HWND window) const;
    // Empty when the form and all seven controls were found; else what was missing.
    const std::string& Problem() const { return m_problem; }

    // Hands every message on until the window is active with the focus in it.
    bool WaitUntilActive();
    // Hands every message on until all input sent so far has been through the loop: it presses a
    // key that nothing acts on (F24), tagged as this press, and waits for its release to come
    // through. A modal loop of the system's that runs meanwhile (the window menu, a message box)
    // may take the marker with the rest of the queue; the watch counts it and closes it again by
    // Escape once it waits for input, and the marker is pressed anew. False when the marker does
    // not come back in time.
    bool DeliverInput();

    // The key messages that reached the program's windows since the last call, the marker's left
    // out.
    std::vector<DeliveredKey> TakeDeliveredKeys();
    int MenusOpened() const { return m_menusOpened; }
    int BoxesOpened() const { return m_boxesOpened; }

private:
    static LRESULT CALLBACK Watching(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ModalLoops(int code, WPARAM wParam, LPARAM lParam);

    HWND m_form = nullptr;
    std::array<HWND, 7> m_controls{};
    std::string m_problem;
    // Each watched window with the procedure it had, which every message goes on to.
    std::vector<std::pair<HWND, WNDPROC>> m_procedures;
    HHOOK m_hook = nullptr;
    std::vector<DeliveredKey> m_delivered;
    int m_menusOpened = 0;
    int m_boxesOpened = 0;
    ULONG_PTR m_marker = 0;
    MessageLoop m_loop;
};

// Makes the main window as the entry does, shows it, waits until it is active and hands it to
// `body`; the window is gone again when this returns. A failure to get there is a test failure.
void WithMainWindow(const std::function<void(TForm1&, MainWindow&)>& body);
