// Whether there is a display to open a window on, asked before Qt is started: Qt itself ends
// the process with a crash dump when it finds none.
#pragma once

#include "platform/qt/qt_command_line.h"

#include <optional>
#include <string>

// Why no window can be shown, in one line; nothing when a display can be reached. A platform
// or an X display named on the command line counts as the environment's would.
std::optional<std::string> MissingDisplay(const QtCommandLine& commandLine);
