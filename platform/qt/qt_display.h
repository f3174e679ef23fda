// Whether there is a display to open a window on, asked before Qt is started: Qt itself ends
// the process with a crash dump when it finds none. And the end of the program when the display
// goes away under it.
#pragma once

#include "platform/qt/qt_command_line.h"

#include <optional>
#include <string>
#include <string_view>

// Why no window can be shown, in one line; nothing when a display can be reached. A platform
// or an X display named on the command line counts as the environment's would.
std::optional<std::string> MissingDisplay(const QtCommandLine& commandLine);

// Says in one line on standard error that the connection to `display` was lost, and ends the
// process with exit code 1 at once: nothing is left to save, and no clean-up may talk to a
// display that has gone. Safe where only a write and _exit are (a handler that must not return,
// another thread of Qt's).
[[noreturn]] void EndWithTheDisplayLost(std::string_view display);
