/*
 * Converts between UTF-8 and UTF-16 by calling the system twice, first to measure and then to
 * fill. Lower-casing and window texts go through the same two conversions, so they throw on
 * overlong text as well.
 */
#include "platform/win32/win32_text.h"

#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <limits>

namespace radix_win32 {

namespace {

int CheckedLength(std::size_t size)
{
    // The system takes lengths as int, and there -1 means "up to the NUL", so a wrapped size would
    // be misread.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw EOutOfResources(std::string(resource_strings::kTextTooLong));
    }
    return static_cast<int>(size);
}

} // namespace

std::wstring WideFromUtf8(std::string_view text)
{
    // The system treats a length of zero as an error, so empty text never reaches it.
    if (text.empty()) {
        return {};
    }
    const int length = CheckedLength(text.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), needed);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text)
{
    if (text.empty()) {
        return {};
    }
    const int length = CheckedLength(text.size());
    // The length is explicit, so no terminator is counted: "é" is one unit and needs 2 bytes.
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), needed, nullptr, nullptr);
    return narrow;
}

std::string LowerCaseBySystem(std::string_view text)
{
    std::wstring wide = WideFromUtf8(text);
    if (!wide.empty()) {
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    }
    return Utf8FromWide(wide);
}

std::string WindowTextOf(HWND window)
{
    // One more for the NUL that GetWindowTextW writes: "abc" takes 4, then shrinks to the 3
    // copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

void SetWindowTextOf(HWND window, std::string_view text)
{
    SetWindowTextW(window, WideFromUtf8(text).c_str());
}

} // namespace radix_win32
