#include "win32/window_styles.h"

#include <array>
#include <cstdio>
#include <utility>

const wchar_t* ReferenceWindowClass()
{
    static const wchar_t* const name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"RadixReference";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

namespace {

using Flag = std::pair<DWORD, const char*>;

constexpr std::array<Flag, 14> kWindowFlags{{
    {WS_POPUP, "WS_POPUP"},
    {WS_CHILD, "WS_CHILD"},
    {WS_MINIMIZE, "WS_MINIMIZE"},
    {WS_VISIBLE, "WS_VISIBLE"},
    {WS_DISABLED, "WS_DISABLED"},
    {WS_CLIPSIBLINGS, "WS_CLIPSIBLINGS"},
    {WS_CLIPCHILDREN, "WS_CLIPCHILDREN"},
    {WS_MAXIMIZE, "WS_MAXIMIZE"},
    {WS_CAPTION, "WS_CAPTION"},
    {WS_BORDER, "WS_BORDER"},
    {WS_DLGFRAME, "WS_DLGFRAME"},
    {WS_VSCROLL, "WS_VSCROLL"},
    {WS_HSCROLL, "WS_HSCROLL"},
    {WS_SYSMENU, "WS_SYSMENU"},
}};

constexpr std::array<Flag, 13> kEditFlags{{
    {ES_CENTER, "ES_CENTER"},
    {ES_RIGHT, "ES_RIGHT"},
    {ES_MULTILINE, "ES_MULTILINE"},
    {ES_UPPERCASE, "ES_UPPERCASE"},
    {ES_LOWERCASE, "ES_LOWERCASE"},
    {ES_PASSWORD, "ES_PASSWORD"},
    {ES_AUTOVSCROLL, "ES_AUTOVSCROLL"},
    {ES_AUTOHSCROLL, "ES_AUTOHSCROLL"},
    {ES_NOHIDESEL, "ES_NOHIDESEL"},
    {ES_OEMCONVERT, "ES_OEMCONVERT"},
    {ES_READONLY, "ES_READONLY"},
    {ES_WANTRETURN, "ES_WANTRETURN"},
    {ES_NUMBER, "ES_NUMBER"},
}};

constexpr std::array<Flag, 8> kButtonFlags{{
    {BS_LEFTTEXT, "BS_LEFTTEXT"},
    {BS_ICON, "BS_ICON"},
    {BS_BITMAP, "BS_BITMAP"},
    {BS_CENTER, "BS_CENTER"},
    {BS_VCENTER, "BS_VCENTER"},
    {BS_PUSHLIKE, "BS_PUSHLIKE"},
    {BS_MULTILINE, "BS_MULTILINE"},
    {BS_NOTIFY, "BS_NOTIFY"},
}};

constexpr std::array<Flag, 22> kExFlags{{
    {WS_EX_DLGMODALFRAME, "WS_EX_DLGMODALFRAME"},
    {WS_EX_NOPARENTNOTIFY, "WS_EX_NOPARENTNOTIFY"},
    {WS_EX_TOPMOST, "WS_EX_TOPMOST"},
    {WS_EX_ACCEPTFILES, "WS_EX_ACCEPTFILES"},
    {WS_EX_TRANSPARENT, "WS_EX_TRANSPARENT"},
    {WS_EX_MDICHILD, "WS_EX_MDICHILD"},
    {WS_EX_TOOLWINDOW, "WS_EX_TOOLWINDOW"},
    {WS_EX_WINDOWEDGE, "WS_EX_WINDOWEDGE"},
    {WS_EX_CLIENTEDGE, "WS_EX_CLIENTEDGE"},
    {WS_EX_CONTEXTHELP, "WS_EX_CONTEXTHELP"},
    {WS_EX_RIGHT, "WS_EX_RIGHT"},
    {WS_EX_RTLREADING, "WS_EX_RTLREADING"},
    {WS_EX_LEFTSCROLLBAR, "WS_EX_LEFTSCROLLBAR"},
    {WS_EX_CONTROLPARENT, "WS_EX_CONTROLPARENT"},
    {WS_EX_STATICEDGE, "WS_EX_STATICEDGE"},
    {WS_EX_APPWINDOW, "WS_EX_APPWINDOW"},
    {WS_EX_LAYERED, "WS_EX_LAYERED"},
    {WS_EX_NOINHERITLAYOUT, "WS_EX_NOINHERITLAYOUT"},
    {WS_EX_LAYOUTRTL, "WS_EX_LAYOUTRTL"},
    {WS_EX_COMPOSITED, "WS_EX_COMPOSITED"},
    {WS_EX_NOACTIVATE, "WS_EX_NOACTIVATE"},
    {0x00800000L, "WS_EX_NOREDIRECTIONBITMAP"},
}};

// Takes the named flags out of `left` in table order; a combined flag (WS_CAPTION) is named
// only when all its bits are there.
template <size_t N>
void Name(DWORD& left, const std::array<Flag, N>& flags, std::string& names)
{
    for (const auto& [bits, name] : flags) {
        if (bits != 0 && (left & bits) == bits) {
            names += (names.empty() ? "" : "|") + std::string(name);
            left &= ~bits;
        }
    }
}

std::string Hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

std::string Finished(std::string names, DWORD left, DWORD all)
{
    if (left != 0) {
        names += (names.empty() ? "" : "|") + Hex(left);
    }
    return (names.empty() ? std::string("none") : names) + " (" + Hex(all) + ")";
}

} // namespace

std::string StyleNames(DWORD style, StyleOwner owner)
{
    DWORD left = style;
    std::string names;
    Name(left, kWindowFlags, names);
    // The two bits below WS_THICKFRAME mean one thing on a top-level window and another on a
    // child.
    if (owner == StyleOwner::TopLevel) {
        Name(left,
             std::array<Flag, 3>{{{WS_THICKFRAME, "WS_THICKFRAME"},
                                  {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"},
                                  {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"}}},
             names);
    } else {
        Name(left,
             std::array<Flag, 3>{{{WS_THICKFRAME, "WS_THICKFRAME"},
                                  {WS_GROUP, "WS_GROUP"},
                                  {WS_TABSTOP, "WS_TABSTOP"}}},
             names);
    }
    if (owner == StyleOwner::Edit) {
        Name(left, kEditFlags, names);
    } else if (owner == StyleOwner::Button) {
        const DWORD type = left & BS_TYPEMASK;
        names += (names.empty() ? "" : "|") +
                 std::string(type == BS_PUSHBUTTON      ? "BS_PUSHBUTTON"
                             : type == BS_DEFPUSHBUTTON ? "BS_DEFPUSHBUTTON"
                                                        : "button type " + std::to_string(type));
        left &= ~static_cast<DWORD>(BS_TYPEMASK);
        Name(left, kButtonFlags, names);
    }
    return Finished(names, left, style);
}

std::string ExStyleNames(DWORD exStyle)
{
    DWORD left = exStyle;
    std::string names;
    Name(left, kExFlags, names);
    return Finished(names, left, exStyle);
}

namespace {

StylePair Read(HWND window)
{
    return {static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
            static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE))};
}

} // namespace

ExpectedStyles MeasureExpectedStyles()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The table of the window styles, exactly; made hidden, so WS_VISIBLE is added by hand.
    HWND main = CreateWindowExW(WS_EX_CONTROLPARENT, ReferenceWindowClass(), L"",
                                WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                                    WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                0, 0, 100, 100, nullptr, nullptr, instance, nullptr);
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP |
                                    ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                                0, 0, 50, 20, main, nullptr, instance, nullptr);
    HWND button = CreateWindowExW(
        0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON, 0,
        30, 50, 20, main, nullptr, instance, nullptr);
    ExpectedStyles expected{Read(main), Read(edit), Read(button)};
    expected.main.style |= WS_VISIBLE;
    DestroyWindow(main);
    return expected;
}
