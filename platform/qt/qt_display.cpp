#include "platform/qt/qt_display.h"

#include "rtl/resource_strings.h"

#include <QByteArray>
#include <QList>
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

std::string CannotOpen(const QByteArray& display)
{
    return resource_strings::FormatWithText(resource_strings::kCannotOpenDisplay,
                                            display.toStdString());
}

} // namespace

std::optional<std::string> MissingDisplay(const QtCommandLine& commandLine)
{
    // The X display named on the command line is the one the user wants, DISPLAY or not.
    const QByteArray x =
        commandLine.display ? QByteArray::fromStdString(*commandLine.display) : qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");

    // A platform chosen by the user, on the command line or in the environment, or a list of
    // them to try in turn. X11 and Wayland need their server, which is asked for here, as Qt
    // would end the process with an abort without one; any other platform (offscreen, vnc,
    // eglfs, ...) is Qt's to open.
    const QByteArray chosen = commandLine.platform
                                  ? QByteArray::fromStdString(*commandLine.platform)
                                  : qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty()) {
        std::string problem;
        for (const QByteArray& entry : chosen.split(';')) {
            const QByteArray name = entry.split(':').first();
            if (name == "xcb") {
                if (!x.isEmpty() && XDisplayReachable(x)) {
                    return std::nullopt;
                }
                problem = x.isEmpty() ? std::string(resource_strings::kNoDisplay) : CannotOpen(x);
            } else if (name.startsWith("wayland")) {
                // Qt's Wayland client takes the compositor's usual socket when none is named.
                const QByteArray socket = wayland.isEmpty() ? QByteArray("wayland-0") : wayland;
                if (WaylandCompositorReachable(socket)) {
                    return std::nullopt;
                }
                problem = CannotOpen(socket);
            } else {
                return std::nullopt;
            }
        }
        return problem;
    }

    if (commandLine.display) {
        if (!XDisplayReachable(x)) {
            return CannotOpen(x);
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        return std::nullopt;
    }
    // Qt gives up on a Wayland session whose compositor is gone with an abort and a page of
    // diagnostics: the socket is tried first, and an X display, if there is one, serves instead.
    if (!wayland.isEmpty() && WaylandCompositorReachable(wayland)) {
        return std::nullopt;
    }
    if (!x.isEmpty() && XDisplayReachable(x)) {
        if (!wayland.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
        return std::nullopt;
    }
    if (wayland.isEmpty() && x.isEmpty()) {
        return std::string(resource_strings::kNoDisplay);
    }
    return CannotOpen(x.isEmpty() ? wayland : x);
}

void EndWithTheDisplayLost(std::string_view display)
{
    const std::string line =
        resource_strings::FormatWithText(resource_strings::kDisplayLost, display) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}
