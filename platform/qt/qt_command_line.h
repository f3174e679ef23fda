// Qt's own options, as reading the command line needs to know them: platform/linux answers
// --help and --version and leaves these to Qt as they stand (-platform NAME, -display DISPLAY,
// -reverse ...).
#pragma once

#include "platform/linux/command_line.h"

namespace radix_qt {

const radix_linux::ToolkitOptions& QtOptions();

} // namespace radix_qt
