#include "platform/win32/win32_button.h"

#include "platform/button.h"

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;

} // namespace

Win32Button::Win32Button(TButton& button, FontCache& fonts, HWND parent)
    : Win32Control(button, fonts, L"BUTTON", kStyle | BS_PUSHBUTTON, 0, parent), m_button(button)
{
}

void Win32Button::SetDefaultLook(bool isDefault)
{
    SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Win32Button::Notified(WORD code) noexcept
{
    if (code == BN_CLICKED) {
        m_button.NativeClicked();
    }
}
