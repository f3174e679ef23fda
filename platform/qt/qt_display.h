// Whether Qt has a display to open a window on, asked before Qt is started: Qt itself ends the
// process with a crash dump when it finds none. Its Linux side (platform/linux/display.h) asks
// the servers and words the answer; this side reads Qt's names for its platforms.
#pragma once

#include "platform/linux/command_line.h"

#include <optional>
#include <string>

namespace radix_qt {

// Why no window can be shown, in one line; nothing when a display can be reached. A platform or
// an X display named on the command line counts as the environment's would. When the X display
// must serve instead of Wayland, Qt is told so (QT_QPA_PLATFORM=xcb).
std::optional<std::string> MissingDisplay(const radix_linux::LinuxCommandLine& commandLine);

} // namespace radix_qt
