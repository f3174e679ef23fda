// The window styles of a form's frame, from its border style and border icons.
#pragma once

#include "platform/types.h"

#include <windows.h>

namespace radix_win32 {

struct WindowStyles
{
    DWORD style = 0;
    DWORD exStyle = 0;
};

// Every style the frame decides, and nothing of the window's state (visible, minimized,
// maximized, disabled).
WindowStyles FormWindowStyles(const TFormFrame& frame);

} // namespace radix_win32
