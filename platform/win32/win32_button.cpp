#include "platform/win32/win32_button.h"

#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_text.h"

#include <cwchar>

namespace radix_win32 {

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
// Across a push button, its caption has the width less the 3-D edge, the focus rectangle and a
// pixel between the two on either side.
constexpr int kCaptionMargins = 2 * (2 + 1 + 1);
// The answer of the system's button procedure to WM_GETOBJECT with OBJID_QUERYCLASSNAMEIDX.
constexpr LRESULT kButtonClassIndex = 65536 + 2;

} // namespace

namespace {

// The system draws a caption up to its first NUL.
std::wstring CaptionOf(const std::string& text)
{
    std::wstring caption = WideFromUtf8(text);
    caption.resize(std::wcslen(caption.c_str()));
    return caption;
}

} // namespace

Win32Button::Win32Button(const TNativeControlDescription& description, NativeButtonEvents& events,
                         FontCache& fonts, HWND parent)
    : Win32Control(events, fonts, kButtonClass, parent), m_events(events), m_font(description.font),
      m_caption(CaptionOf(description.text)),
      m_captionRoom(description.bounds.width - kCaptionMargins)
{
    const DWORD look = description.defaultLook ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    MakeWindow(kStyle | look, 0, description, ChosenFont());
}

void Win32Button::SetBounds(const TRect& bounds)
{
    Win32Control::SetBounds(bounds);
    m_captionRoom = bounds.width - kCaptionMargins;
    UseFont(ChosenFont());
}

void Win32Button::SetText(const std::string& text)
{
    Win32Control::SetText(text);
    m_caption = CaptionOf(text);
    UseFont(ChosenFont());
}

void Win32Button::SetFont(const TFont& font)
{
    m_font = font;
    UseFont(ChosenFont());
}

HFONT Win32Button::ChosenFont() const
{
    return Fonts().FontForText(m_font, m_caption, m_captionRoom);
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
    SendMessageW(Handle(), BM_SETSTYLE, look, TRUE);
}

void Win32Button::Notified(WORD code) noexcept
{
    if (code == BN_CLICKED) {
        m_events.NativeClicked();
    }
}

} // namespace radix_win32
