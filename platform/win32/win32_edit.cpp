#include "platform/win32/win32_edit.h"

#include "platform/edit.h"

namespace {

// The sunken frame comes from WS_EX_CLIENTEDGE, not WS_BORDER; the box scrolls its one line
// sideways with the caret.
constexpr DWORD kStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
constexpr DWORD kExStyle = WS_EX_CLIENTEDGE;

} // namespace

Win32Edit::Win32Edit(TEdit& edit, FontCache& fonts, HWND parent)
    : Win32Control(edit, fonts, L"EDIT", kStyle, kExStyle, parent)
{
    // 0: the largest length the system allows instead of the default 32767 characters.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

void Win32Edit::SetFont(const TFont& font)
{
    Win32Control::SetFont(font);
    // The system sets margins from each new font; the box keeps none.
    SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
}

void Win32Edit::SelectAll()
{
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
}
