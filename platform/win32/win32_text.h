// Text at the seam: the portable layer's UTF-8 and the system's UTF-16.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace radix_win32 {

// Every byte sequence converts: one that is not UTF-8 becomes U+FFFD, as the system's own
// conversion has it. A NUL stays a NUL, so a window text (a C string to the system) ends there.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// Lower case by the system's rules (CharLowerBuffW), for any script.
std::string LowerCaseBySystem(std::string_view text);

// A window's text (its caption, an edit box's contents), in UTF-8.
std::string WindowTextOf(HWND window);
void SetWindowTextOf(HWND window, std::string_view text);

} // namespace radix_win32
