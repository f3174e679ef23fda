#include "platform/qt/qt_display.h"

#include "rtl/resource_strings.h"

#include <QByteArray>
#include <QtGlobal>
#include <xcb/xcb.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Whether a Wayland compositor listens on the socket that WAYLAND_DISPLAY names: a name is
// looked up in XDG_RUNTIME_DIR, an absolute path is taken as it stands.
bool WaylandCompositorReachable(const QByteArray& display)
{
    QByteArray path = display;
    if (!path.startsWith('/')) {
        path = qgetenv("XDG_RUNTIME_DIR") + '/' + display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const bool reachable =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return reachable;
}

bool XDisplayReachable(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

} // namespace

std::optional<std::string> MissingDisplay(const QtCommandLine& commandLine)
{
    // A platform chosen by the user is Qt's to open.
    if (commandLine.platform || qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        return std::nullopt;
    }
    // An X display named on the command line is the one the user wants, Wayland or not.
    if (commandLine.display) {
        const QByteArray display = QByteArray::fromStdString(*commandLine.display);
        if (!XDisplayReachable(display)) {
            return resource_strings::FormatWithText(resource_strings::kCannotOpenDisplay,
                                                    *commandLine.display);
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        return std::nullopt;
    }
    // Qt gives up on a Wayland session whose compositor is gone with an abort and a page of
    // diagnostics: the socket is tried first, and an X display, if there is one, serves instead.
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!wayland.isEmpty() && WaylandCompositorReachable(wayland)) {
        return std::nullopt;
    }
    const QByteArray x = qgetenv("DISPLAY");
    if (!x.isEmpty() && XDisplayReachable(x)) {
        if (!wayland.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
        return std::nullopt;
    }
    if (wayland.isEmpty() && x.isEmpty()) {
        return std::string(resource_strings::kNoDisplay);
    }
    return resource_strings::FormatWithText(resource_strings::kCannotOpenDisplay,
                                            (x.isEmpty() ? wayland : x).toStdString());
}
