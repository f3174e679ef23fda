#include "platform/qt/qt_command_line.h"

#include "rtl/resource_strings.h"

#include <array>
#include <string_view>

namespace radix_qt {

using namespace radix_linux;

namespace {

// Qt's options that take the next argument as their value (Qt GUI's, Qt Widgets' and the xcb
// platform's), spelt with one dash.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "-platform",
    "-platformpluginpath",
    "-platformtheme",
    "-plugin",
    "-qwindowgeometry",
    "-geometry",
    "-qwindowtitle",
    "-title",
    "-qwindowicon",
    "-icon",
    "-session",
    "-style",
    "-stylesheet",
    "-display",
    "-name",
    "-visual",
};

} // namespace

const ToolkitOptions& QtOptions()
{
    // Qt takes its options with two dashes as well as with one.
    static const ToolkitOptions options{
        .name = "Qt",
        .help = resource_strings::kQtOptionsHelp,
        .withValue = kQtOptionsWithValue,
        .xDisplay = "-display",
        .platform = "-platform",
        .alsoWithOneMoreDash = true,
    };
    return options;
}

} // namespace radix_qt
