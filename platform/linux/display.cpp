#include "platform/linux/display.h"

#include "rtl/resource_strings.h"

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace radix_linux {

namespace {

// Unset and empty mean the same to every client library.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether a Wayland compositor listens on the socket that `display` names: a name is looked up
// in XDG_RUNTIME_DIR, an absolute path is taken as it stands.
bool WaylandCompositorReachable(const std::string& display)
{
    std::string path = display;
    if (path.empty() || path.front() != '/') {
        path = Environment("XDG_RUNTIME_DIR") + '/' + display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const bool reachable =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return reachable;
}

std::string CannotOpen(const std::string& display)
{
    return resource_strings::FormatWithText(resource_strings::kCannotOpenDisplay, display);
}

DisplayChoice Problem(std::string problem)
{
    return DisplayChoice{std::move(problem), false};
}

// The platforms the user chose, tried in turn: the first that can be reached is taken. X11 and
// Wayland need their server; any other platform is the toolkit's to open.
DisplayChoice ChooseAmong(const DisplayRequest& request, const std::string& x)
{
    const auto xReachable = [&] {
        return request.xDisplayReachable && request.xDisplayReachable(x);
    };
    std::string problem;
    for (DisplayServer server : request.chosen) {
        switch (server) {
        case DisplayServer::X11:
            if (!x.empty() && xReachable()) {
                return {};
            }
            problem = x.empty() ? std::string(resource_strings::kNoDisplay) : CannotOpen(x);
            break;
        case DisplayServer::Wayland: {
            const std::string socket = WaylandDisplayName();
            if (WaylandCompositorReachable(socket)) {
                return {};
            }
            problem = CannotOpen(socket);
            break;
        }
        case DisplayServer::Other:
            return {};
        }
    }
    return Problem(std::move(problem));
}

} // namespace

DisplayChoice ChooseDisplay(const DisplayRequest& request)
{
    // The X display named on the command line is the one the user wants, DISPLAY or not.
    const std::string x = request.xDisplay ? *request.xDisplay : Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    const bool xReachable = !x.empty() && request.xDisplayReachable && request.xDisplayReachable(x);

    if (!request.chosen.empty()) {
        return ChooseAmong(request, x);
    }
    if (request.xDisplay) {
        if (!xReachable) {
            return Problem(CannotOpen(x));
        }
        return DisplayChoice{std::nullopt, true};
    }
    // A toolkit may give up on a Wayland session whose compositor is gone (Qt does, with an abort
    // and a page of diagnostics): the socket is tried first, and an X display, if there is one,
    // serves instead.
    if (!wayland.empty() && WaylandCompositorReachable(wayland)) {
        return {};
    }
    if (xReachable) {
        return DisplayChoice{std::nullopt, !wayland.empty()};
    }
    if (wayland.empty() && x.empty()) {
        return Problem(std::string(resource_strings::kNoDisplay));
    }
    return Problem(CannotOpen(x.empty() ? wayland : x));
}

std::string WaylandDisplayName()
{
    const std::string name = Environment("WAYLAND_DISPLAY");
    return name.empty() ? "wayland-0" : name;
}

void EndWithTheDisplayLost(std::string_view display)
{
    const std::string line =
        resource_strings::FormatWithText(resource_strings::kDisplayLost, display) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}

} // namespace radix_linux
