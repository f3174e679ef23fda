/*
 * Reads the state of windows that belong to another process: text, styles, places, focus,
 * selection and colours. What only the window itself can answer is asked by a message with a time
 * limit, so a hung program cannot hang the caller; the rest comes from the system's own records.
 * Strings pass through Narrow, and colours leave here as 0xRRGGBB.
 */
#include "probe.h"

#include "text.h"
#include "wait.h"

#include <vector>

namespace {

constexpr UINT kSendTimeout = kPatience;

} // namespace

std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> children;
    // Direct children only, from the top of the Z order down.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

bool RunningUnderWine()
{
    // Wine's ntdll exports this function and Windows' does not.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string ClassName(HWND window)
{
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return Narrow(std::wstring_view(name, static_cast<size_t>(length > 0 ? length : 0)));
}

// The text is asked for by message because GetWindowTextW does not fetch the text of a control in
// another process. A failed request comes back as a bracketed phrase, which then shows up wherever
// the text is reported.
std::string WindowText(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeout,
                             &length)) {
        return "<no answer to WM_GETTEXTLENGTH>";
    }
    // WM_GETTEXT counts the terminating null in the buffer size but not in its result: a text of 7
    // characters needs 8 places and returns 7.
    std::vector<wchar_t> buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                             reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                             kSendTimeout, &copied)) {
        return "<no answer to WM_GETTEXT>";
    }
    return Narrow(std::wstring_view(buffer.data(), copied));
}

void SetWindowTextOf(HWND window, const std::string& text)
{
    const std::wstring wide = Widen(text);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                        SMTO_ABORTIFHUNG, kSendTimeout, &result);
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

DWORD ExStyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
}

RECT ScreenRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT RectInParent(HWND child)
{
    RECT rect = ScreenRect(child);
    // The rectangle is mapped as two points from the screen to the parent's client area: a corner
    // at 110, 220 becomes 10, 20 when that area starts at 100, 200.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE ClientSize(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

RECT ClientScreenRect(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

POINT CentreOf(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

namespace {

GUITHREADINFO ThreadInfo(DWORD threadId)
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is set; the handles then stay null and the flags 0.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(threadId, &info);
    return info;
}

} // namespace

HWND FocusOf(DWORD threadId)
{
    return ThreadInfo(threadId).hwndFocus;
}

HWND ActiveOf(DWORD threadId)
{
    return ThreadInfo(threadId).hwndActive;
}

bool InMenuMode(DWORD threadId)
{
    const GUITHREADINFO info = ThreadInfo(threadId);
    return (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0 ||
           info.hwndMenuOwner != nullptr;
}

std::pair<int, int> EditSelection(HWND edit)
{
    DWORD_PTR packed = 0;
    SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, kSendTimeout, &packed);
    // The answer packs the start in the low word and the end in the high word: 0x00050002 is the
    // selection from 2 to 5.
    return {static_cast<int>(LOWORD(packed)), static_cast<int>(HIWORD(packed))};
}

namespace {

// COLORREF keeps red in its lowest byte, so the ends are swapped: 0x000080FF, an orange, becomes
// 0xFF8000.
unsigned long AsRgb(COLORREF colour)
{
    return (static_cast<unsigned long>(GetRValue(colour)) << 16) |
           (static_cast<unsigned long>(GetGValue(colour)) << 8) | GetBValue(colour);
}

} // namespace

unsigned long ScreenPixel(POINT point)
{
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return AsRgb(colour);
}

unsigned long SystemColour(int index)
{
    return AsRgb(GetSysColor(index));
}
