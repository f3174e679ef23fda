#include "platform/qt/qt_display.h"

#include "platform/linux/display.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <xcb/xcb.h>

namespace radix_qt {

using namespace radix_linux;

namespace {

// A platform chosen by the user, on the command line or in the environment, or a list of them
// to try in turn ("wayland;xcb"), each perhaps with options of its own after a colon.
std::vector<DisplayServer> ChosenPlatforms(const LinuxCommandLine& commandLine)
{
    const QByteArray chosen = commandLine.platform
                                  ? QByteArray::fromStdString(*commandLine.platform)
                                  : qgetenv("QT_QPA_PLATFORM");
    std::vector<DisplayServer> servers;
    if (chosen.isEmpty()) {
        return servers;
    }
    for (const QByteArray& entry : chosen.split(';')) {
        const QByteArray name = entry.split(':').first();
        if (name == "xcb") {
            servers.push_back(DisplayServer::X11);
        } else if (name.startsWith("wayland")) {
            servers.push_back(DisplayServer::Wayland);
        } else {
            servers.push_back(DisplayServer::Other);
        }
    }
    return servers;
}

// As Qt's X11 platform connects: through xcb.
bool XDisplayReachable(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

} // namespace

std::optional<std::string> MissingDisplay(const LinuxCommandLine& commandLine)
{
    const DisplayChoice choice = ChooseDisplay(
        DisplayRequest{commandLine.xDisplay, ChosenPlatforms(commandLine), XDisplayReachable});
    if (choice.useX11) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    return choice.problem;
}

} // namespace radix_qt
