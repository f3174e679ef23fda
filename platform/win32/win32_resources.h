// Resources the executable carries.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// The RCDATA resource `name`, byte for byte; throws EResNotFound when there is none.
std::string LoadRcDataResource(HINSTANCE instance, std::string_view name);

// The icon MAINICON, or the system's application icon when the executable carries none.
HICON LoadApplicationIcon(HINSTANCE instance);
