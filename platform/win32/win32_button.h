// A push button: the system's BUTTON control. Its caption is drawn in the window's font, or in
// a stand-in that has the caption's letters and fits the button (FontCache::FontForText). Its
// class is TButton over the system's BUTTON, so it tells the accessibility proxies what it is,
// as the system's button procedure does; they name it by its caption.
#pragma once

#include "platform/win32/win32_control.h"

#include <string>

namespace radix_win32 {

class Win32Button final : public Win32Control<NativeButton>
{
public:
    Win32Button(const TNativeControlDescription& description, NativeButtonEvents& events,
                FontCache& fonts, HWND parent);

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    void SetFont(const TFont& font) override;
    void SetDefaultLook(bool isDefault) override;
    // BN_CLICKED: the system pressed the button (a click, or Space while it has the focus).
    void Notified(WORD code) noexcept override;

private:
    bool OwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) noexcept override;
    HFONT ChosenFont() const;

    NativeButtonEvents& m_events;
    TFont m_font;
    std::wstring m_caption;
    int m_captionRoom;
};

} // namespace radix_win32
