// The one translation of a Win32 key message into the portable key press.
#pragma once

#include "platform/types.h"

#include <windows.h>

namespace radix_win32 {

// For WM_KEYDOWN and WM_SYSKEYDOWN: the key's virtual-key code and the message's key data. The
// modifiers are read as they stood when the message was posted (GetKeyState).
TKeyPress TranslateKey(WPARAM virtualKey, LPARAM keyData);

} // namespace radix_win32
