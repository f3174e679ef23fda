// A push button: the system's BUTTON control. Its caption is drawn in the window's font, or in
// a stand-in that has the caption's letters and fits the button (FontCache::FontForText). Its
// class is TButton over the system's BUTTON, so it tells the accessibility proxies what it is,
// as the system's button procedure does; they name it by its caption.
#pragma once

#include "platform/win32/win32_control.h"

#include <climits>
#include <optional>
#include <string>

class TButton;

class Win32Button final : public Win32Control<NativeButton>
{
public:
    Win32Button(TButton& button, FontCache& fonts, HWND parent, WaitingChildWindows& siblings);

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    void SetFont(const TFont& font) override;
    void SetDefaultLook(bool isDefault) override;
    // BN_CLICKED: the system pressed the button (a click, or Space while it has the focus).
    void Notified(WORD code) noexcept override;

private:
    bool OwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) noexcept override;
    void ChooseFont();

    TButton& m_button;
    std::optional<TFont> m_font;
    std::wstring m_caption;
    int m_captionRoom = INT_MAX; // unknown until the button has its size
};
