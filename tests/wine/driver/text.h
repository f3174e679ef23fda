// Conversions between the driver's UTF-8 strings and the system's UTF-16, and the readable forms
// in which the report shows values.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

std::string Hex(unsigned long value);
// "x,y WxH"
std::string RectText(const RECT& rect);
std::string SizeText(int width, int height);
// A value as the report shows it: quoted, with control characters escaped, and long texts cut
// down to their ends and their length.
std::string Shown(std::string_view text);
