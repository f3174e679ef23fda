// A push button: the system's BUTTON control.
#pragma once

#include "platform/win32/win32_control.h"

class TButton;

class Win32Button final : public Win32Control<NativeButton>
{
public:
    Win32Button(TButton& button, FontCache& fonts, HWND parent);

    void SetDefaultLook(bool isDefault) override;
    // BN_CLICKED: the system pressed the button (a click, or Space while it has the focus).
    void Notified(WORD code) noexcept override;

private:
    TButton& m_button;
};
