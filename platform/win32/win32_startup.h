// What the process was started with: its executable and its starter's show request.
#pragma once

#include "platform/types.h"

#include <string>

namespace radix_win32 {

// The show command of the process's start-up information, or SW_SHOWDEFAULT (10) when the
// starter gave none; read once, and consumed where it is read.
//
// Windows applies the starter's show command a second time on its own: the first ShowWindow of
// a GUI process started with STARTF_USESHOWWINDOW takes STARTUPINFO.wShowWindow in place of its
// argument (the documented rule of STARTUPINFO and ShowWindow). The program decides what that
// command means (the portable layer: 3 maximized, 7 minimized, anything else normal), so this
// first call is made here, on a window that cannot be seen and goes at once: every later
// ShowWindow, the main window's first among them, does what its argument says. Wine does not
// apply the rule; the Wine tests show what the program decides for each command.
int TakeStartupShowCommand();

// What a starter's show command asks of the program's main window.
TStartupShow StartupShowOf(int showCommand);

// The executable's full path (GetModuleFileNameW), in UTF-8, however long it is.
std::string ExecutablePathOfProcess();

} // namespace radix_win32
