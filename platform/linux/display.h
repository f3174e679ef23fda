// Whether there is a display to open a window on, asked before the toolkit is started (Qt itself
// ends the process with a crash dump when it finds none), in the words a Linux user is told; and
// the end of the program when the display goes away under it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radix_linux {

// The kinds of platform a toolkit may be told to use; every other (offscreen, vnc, a
// framebuffer) is the toolkit's own to open.
enum class DisplayServer
{
    X11,
    Wayland,
    Other,
};

// What the user asked for, in the toolkit's options or its environment, translated by the
// backend from the toolkit's words.
struct DisplayRequest
{
    // The X display named on the command line; it counts as DISPLAY would, and outranks it.
    std::optional<std::string> xDisplay;
    // The platforms the user chose, to be tried in turn; empty when nobody chose.
    std::vector<DisplayServer> chosen;
    // Whether the X server of a display name answers, asked the way the backend's toolkit
    // connects (the window system's library is the backend's); none: no X server answers.
    std::function<bool(const std::string& display)> xDisplayReachable = {};
};

struct DisplayChoice
{
    // Why no window can be shown, in one line; nothing when a display can be reached.
    std::optional<std::string> problem;
    // The toolkit must use the X display even where it would take Wayland on its own: an X
    // display was named, or the session's compositor is gone while its X server answers.
    bool useX11 = false;
};

// Asks the servers that DISPLAY, WAYLAND_DISPLAY (in XDG_RUNTIME_DIR) and `request` name.
DisplayChoice ChooseDisplay(const DisplayRequest& request);

// The compositor's socket that a Wayland client connects to: WAYLAND_DISPLAY, or libwayland's
// own "wayland-0" when it is unset.
std::string WaylandDisplayName();

// Says in one line on standard error that the connection to `display` was lost, and ends the
// process with exit code 1 at once: nothing is left to save, and no clean-up may talk to a
// display that has gone. Safe where only a write and _exit are (a handler that must not return,
// another thread of the toolkit's).
[[noreturn]] void EndWithTheDisplayLost(std::string_view display);

} // namespace radix_linux
