#include "platform/win32/win32_message_loop.h"

#include "platform/win32/win32_control.h"
#include "platform/win32/win32_keys.h"

namespace radix_win32 {

void MessageLoop::Run()
{
    if (m_quitRequested) {
        return;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        Deliver(message);
    }
}

void MessageLoop::Deliver(const MSG& message)
{
    if (KeyTaken(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void MessageLoop::Quit()
{
    m_quitRequested = true;
    PostQuitMessage(0);
}

bool MessageLoop::KeyTaken(const MSG& message)
{
    const WPARAM key = message.wParam;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        Win32ChildWindow* child = Win32ChildWindow::FromHandle(message.hwnd);
        if (!child || !child->Events().NativeKeyDown(TranslateKey(key, message.lParam))) {
            // A fresh press that goes on forgets a release left over from a taken one whose
            // release went elsewhere (to an error box, say). Bit 30: a repeat, not a press.
            if (key < m_takenKeys.size() && !(message.lParam & (LPARAM(1) << 30))) {
                m_takenKeys.reset(key);
            }
            return false;
        }
        if (key < m_takenKeys.size()) {
            m_takenKeys.set(key);
        }
        if (HIWORD(message.lParam) & KF_ALTDOWN) {
            m_takenKeys.set(VK_MENU);
        }
        return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (key < m_takenKeys.size() && m_takenKeys.test(key)) {
            m_takenKeys.reset(key);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace radix_win32
