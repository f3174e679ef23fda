#include "main_window.h"

#include "designed_layout.h"
#include "platform/application.h"
#include "platform/run_time.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_form.h"
#include "ui/Unit1.h"
#include "win32/user_input.h"

#include <gtest/gtest.h>

#include <exception>

using namespace radix_win32;

namespace {

// Long enough that a loaded machine only slows a test down.
constexpr ULONGLONG kPatience = 20000;

// The one window being watched: the procedures and the hook are the system's callbacks, which
// carry no pointer of the test's.
MainWindow* g_watched = nullptr;

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_SYSDEADCHAR;
}

bool IsMarker(UINT message, WPARAM wParam)
{
    const bool keyMessage = message == WM_KEYDOWN || message == WM_KEYUP ||
                            message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
    return keyMessage && wParam == VK_F24;
}

} // namespace

MainWindow::MainWindow(TForm1& form) : m_form(static_cast<Win32Form&>(form.NativeWindow()).Handle())
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const auto* control =
            dynamic_cast<const TControl*>(form.FindComponent(designed::kControls[i].name));
        if (const auto* bound =
                control ? dynamic_cast<const Win32ChildWindow*>(control->Native()) : nullptr) {
            m_controls[i] = bound->Handle();
        }
    }
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (!m_controls[i]) {
            m_problem += std::string(m_problem.empty() ? "" : ", ") + designed::kControls[i].name +
                         " has no window of the backend";
        }
    }
    g_watched = this;
    // The test's own procedure in front of each window's, which only records what reaches the
    // window: the backend finds its objects by the class's procedure, which stays.
    std::vector<HWND> watched(m_controls.begin(), m_controls.end());
    watched.push_back(m_form);
    for (HWND window : watched) {
        if (window) {
            const auto procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::Watching)));
            m_procedures.emplace_back(window, procedure);
        }
    }
    m_hook =
        SetWindowsHookExW(WH_CALLWNDPROC, &MainWindow::ModalLoops, nullptr, GetCurrentThreadId());
}

MainWindow::~MainWindow()
{
    if (m_hook) {
        UnhookWindowsHookEx(m_hook);
    }
    for (const auto& [window, procedure] : m_procedures) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    }
    g_watched = nullptr;
}

HWND MainWindow::Control(std::string_view name) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (name == designed::kControls[i].name) {
            return m_controls[i];
        }
    }
    ADD_FAILURE() << "the test names no control \"" << name << "\"";
    return nullptr;
}

std::string MainWindow::NameOf(HWND window) const
{
    if (!window) {
        return "nothing";
    }
    if (window == m_form) {
        return "Form1";
    }
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (window == m_controls[i]) {
            return designed::kControls[i].name;
        }
    }
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    std::string narrow;
    for (const wchar_t* c = name; *c; ++c) {
        narrow += *c < 0x80 ? static_cast<char>(*c) : '?';
    }
    return "a window of class " + narrow;
}

bool MainWindow::WaitUntilActive()
{
    const ULONGLONG end = GetTickCount64() + kPatience;
    while (GetActiveWindow() != m_form || GetFocus() != Control("Edit1")) {
        if (GetTickCount64() > end) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            m_loop.Deliver(message);
        }
    }
    return true;
}

bool MainWindow::DeliverInput()
{
    const ULONGLONG end = GetTickCount64() + kPatience;
    int modalLoops = m_menusOpened + m_boxesOpened;
    PressTagged("F24", ++m_marker);
    while (GetTickCount64() <= end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The extra information is that of the message just taken.
            const bool marker = message.message == WM_KEYUP && message.wParam == VK_F24 &&
                                GetMessageExtraInfo() == static_cast<LPARAM>(m_marker);
            m_loop.Deliver(message);
            if (marker) {
                return true;
            }
            // A modal loop may have taken the marker with the rest of the queue, or have ended
            // before it came to it: only a marker pressed after it ends the wait.
            if (m_menusOpened + m_boxesOpened != modalLoops) {
                modalLoops = m_menusOpened + m_boxesOpened;
                PressTagged("F24", ++m_marker);
            }
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return false;
}

std::vector<DeliveredKey> MainWindow::TakeDeliveredKeys()
{
    return std::exchange(m_delivered, {});
}

LRESULT CALLBACK MainWindow::Watching(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = DefWindowProcW;
    if (g_watched) {
        for (const auto& [watched, original] : g_watched->m_procedures) {
            procedure = watched == window ? original : procedure;
        }
        if (IsKeyMessage(message) && !IsMarker(message, wParam)) {
            g_watched->m_delivered.push_back({window, message, wParam});
        }
    }
    return CallWindowProcW(procedure, window, message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::ModalLoops(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && g_watched) {
        switch (sent->message) {
        case WM_ENTERMENULOOP:
            ++g_watched->m_menusOpened;
            break;
        case WM_INITDIALOG:
            ++g_watched->m_boxesOpened;
            break;
        case WM_ENTERIDLE:
            // Sent to the owner each time a modal loop has emptied the queue and waits: a menu
            // takes one Escape for each level it has open, a message box one to close.
            PressChord("Escape");
            break;
        default:
            break;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void WithMainWindow(const std::function<void(TForm1&, MainWindow&)>& body)
{
    const int exitCode = TRunTime::Execute([&] {
        // Nothing may reach the last-resort box, which would wait for a user.
        try {
            Application->Initialize();
            Application->CreateForm(Form1);
            Form1->Show();
            MainWindow window(*Form1);
            ASSERT_EQ(window.Problem(), "");
            ASSERT_TRUE(window.WaitUntilActive())
                << "the main window never became active with the focus in Edit1; active: "
                << window.NameOf(GetActiveWindow()) << ", focus: " << window.NameOf(GetFocus());
            body(*Form1, window);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the program failed: " << error.what();
        }
    });
    EXPECT_EQ(exitCode, 0);
}
