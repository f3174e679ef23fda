#include "platform/win32/win32_edit.h"

#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_text.h"

namespace radix_win32 {

namespace {

// The sunken frame comes from WS_EX_CLIENTEDGE, not WS_BORDER; the box scrolls its one line
// sideways with the caret.
constexpr DWORD kStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
constexpr DWORD kExStyle = WS_EX_CLIENTEDGE;
// Hidden, and its text taken as it is: an "&" in a name is no mnemonic.
constexpr DWORD kLabelStyle = WS_CHILD | SS_LEFT | SS_NOPREFIX;
// What the system's edit procedure answers to WM_GETOBJECT with OBJID_QUERYCLASSNAMEIDX: the
// index of the edit class among the classes the accessibility proxies know, past 65536.
constexpr LRESULT kEditClassIndex = 65536 + 4;

} // namespace

Win32Edit::Win32Edit(const TNativeControlDescription& description, NativeControlEvents& events,
                     FontCache& fonts, HWND parent)
    : Win32Control(events, fonts, kEditClass, parent), m_accessibleName(description.accessibleName)
{
    MakeWindow(kStyle, kExStyle, description, fonts.FontFor(description.font));
    // 0: the largest length the system allows instead of the default 32767 characters.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    KeepNoMargins();
}

void Win32Edit::KeepNoMargins() noexcept
{
    // The system sets margins from each new font (none for a bitmap font); the box keeps none.
    // Setting them redraws the box, so they are set only where there are some.
    if (SendMessageW(Handle(), EM_GETMARGINS, 0, 0) != 0) {
        SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    }
}

Win32Edit::~Win32Edit()
{
    if (m_label) {
        DestroyWindow(m_label);
    }
}

void Win32Edit::SetFont(const TFont& font)
{
    Win32Control::SetFont(font);
    KeepNoMargins();
}

void Win32Edit::SelectAll()
{
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void Win32Edit::SetAccessibleName(const std::string& name)
{
    m_accessibleName = name;
    if (m_label) {
        SetWindowTextOf(m_label, name);
    }
}

void Win32Edit::MakeLabel() noexcept
{
    if (m_label || m_accessibleName.empty()) {
        return;
    }
    std::wstring name;
    try {
        name = WideFromUtf8(m_accessibleName);
    } catch (...) {
        return; // no memory for the name: the box stays nameless
    }
    m_label = CreateWindowExW(0, L"STATIC", name.c_str(), kLabelStyle, 0, 0, 0, 0,
                              GetParent(Handle()), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_label) {
        return; // the box stays nameless, as it would without a label; nothing else changes
    }
    // Just before the box: after the window before it, or first of all.
    const HWND before = GetWindow(Handle(), GW_HWNDPREV);
    SetWindowPos(m_label, before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Win32Edit::OwnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) noexcept
{
    switch (message) {
    case WM_GETOBJECT:
        MakeLabel();
        if (static_cast<LONG>(lParam) == OBJID_QUERYCLASSNAMEIDX) {
            result = kEditClassIndex;
            return true;
        }
        return false;
    case WM_RBUTTONDOWN:
        // The system builds the context menu from the selection as it stands when the menu
        // opens; the focus, and with it auto-select, comes first.
        if (GetFocus() != Handle()) {
            ::SetFocus(Handle());
        }
        return false;
    default:
        return false;
    }
}

} // namespace radix_win32
