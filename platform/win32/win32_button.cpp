#include "platform/win32/win32_button.h"

#include "platform/button.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_text.h"

#include <cwchar>

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
// Across a push button, its caption has the width less the 3-D edge, the focus rectangle and a
// pixel between the two on either side.
constexpr int kCaptionMargins = 2 * (2 + 1 + 1);
// The answer of the system's button procedure to WM_GETOBJECT with OBJID_QUERYCLASSNAMEIDX.
constexpr LRESULT kButtonClassIndex = 65536 + 2;

} // namespace

Win32Button::Win32Button(TButton& button, FontCache& fonts, HWND parent,
                         WaitingChildWindows& siblings)
    : Win32Control(button, fonts, kButtonClass, kStyle | BS_PUSHBUTTON, 0, parent, siblings),
      m_button(button)
{
}

void Win32Button::SetBounds(const TRect& bounds)
{
    Win32Control::SetBounds(bounds);
    m_captionRoom = bounds.width - kCaptionMargins;
    ChooseFont();
}

void Win32Button::SetText(const std::string& text)
{
    Win32Control::SetText(text);
    m_caption = WideFromUtf8(text);
    // The system draws the caption up to its first NUL.
    m_caption.resize(std::wcslen(m_caption.c_str()));
    ChooseFont();
}

void Win32Button::SetFont(const TFont& font)
{
    m_font = font;
    ChooseFont();
}

void Win32Button::ChooseFont()
{
    if (m_font) {
        UseFont(Fonts().FontForText(*m_font, m_caption, m_captionRoom));
    }
}

bool Win32Button::OwnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) noexcept
{
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_QUERYCLASSNAMEIDX) {
        result = kButtonClassIndex;
        return true;
    }
    return false;
}

void Win32Button::SetDefaultLook(bool isDefault)
{
    const DWORD look = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (!Handle()) {
        SetStyleToMake(kStyle | look);
        return;
    }
    SendMessageW(Handle(), BM_SETSTYLE, look, TRUE);
}

void Win32Button::Notified(WORD code) noexcept
{
    if (code == BN_CLICKED) {
        m_button.NativeClicked();
    }
}
