/*
 * Writes window properties and size requests to the X server over the caller's xcb connection, and
 * reads a window's size from its events. The two hint setters choose bit masks and share
 * SetMotifHints, which looks the property's atom up, replaces the property and flushes. Requests
 * are queued and their errors go unchecked here; only the atom lookup waits for an answer. Nothing
 * is kept between calls.
 */
#include "platform/qt/x11_hints.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace radix_qt {

namespace {

// The Motif hints, the one way an X11 client can ask its window manager for particular
// decorations and functions.
struct MotifWmHints
{
    // Sent as it lies in memory, so the order and the 32-bit width of the five fields are the
    // property's format.
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};

// Each bit says that the field it names holds a value; a field without its bit is ignored.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;

// Bit 0 of both masks means "all" in Motif and turns the other bits into exceptions, so these
// constants start at bit 1.
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionMinimize = 1u << 3;
constexpr std::uint32_t kFunctionMaximize = 1u << 4;
constexpr std::uint32_t kFunctionClose = 1u << 5;

constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationResizeHandle = 1u << 2;
constexpr std::uint32_t kDecorationTitle = 1u << 3;
constexpr std::uint32_t kDecorationMenu = 1u << 4;
constexpr std::uint32_t kDecorationMinimize = 1u << 5;
constexpr std::uint32_t kDecorationMaximize = 1u << 6;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    // Blocks for a round trip to the server. The null error pointer discards an error; the reply
    // is then null and gives XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void SetMotifHints(xcb_connection_t* connection, xcb_window_t window, std::uint32_t functions,
                   std::uint32_t decorations)
{
    MotifWmHints hints{};
    hints.flags = kHintsFunctions | kHintsDecorations;
    hints.functions = functions;
    hints.decorations = decorations;
    const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
    if (motif != xcb_atom_t{XCB_ATOM_NONE}) {
        // Format 32 counts in 4-byte units: 20 bytes / 4 = 5.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32,
                            sizeof(hints) / 4, &hints);
    }
    // Also sends what the caller queued before, such as WM_CLASS, even when no atom was found.
    xcb_flush(connection);
}

} // namespace

void SetX11WindowHints(xcb_connection_t* connection, xcb_window_t window, const std::string& title,
                       const TFormFrame& frame)
{
    // Instance and class name, each ending in a zero byte.
    std::string wmClass = title;
    // The title "Ab" gives "Ab\0Ab\0", 6 bytes: size() counts both zeros.
    wmClass.push_back('\0');
    wmClass += title;
    wmClass.push_back('\0');
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(wmClass.size()),
                        wmClass.data());

    // Resizing stays among the functions even for a fixed frame: without it window managers
    // refuse to maximize. The form itself undoes a resize while it is not maximized.
    const TBorderIcons& icons = frame.icons;
    const std::uint32_t functions = kFunctionResize | kFunctionMove | kFunctionClose |
                                    (icons.minimize ? kFunctionMinimize : 0u) |
                                    (icons.maximize ? kFunctionMaximize : 0u);
    // A fixed frame with system menu and minimize but no maximize gets 2 + 8 + 16 + 32 = 58 here,
    // and 2 + 4 + 32 + 8 = 46 as functions.
    const std::uint32_t decorations =
        kDecorationBorder | kDecorationTitle | (icons.systemMenu ? kDecorationMenu : 0u) |
        (icons.minimize ? kDecorationMinimize : 0u) | (icons.maximize ? kDecorationMaximize : 0u) |
        (frame.Sizeable() ? kDecorationResizeHandle : 0u);
    SetMotifHints(connection, window, functions, decorations);
}

void SetX11DialogHints(xcb_connection_t* connection, xcb_window_t box)
{
    SetMotifHints(connection, box, kFunctionMove | kFunctionClose,
                  kDecorationBorder | kDecorationTitle | kDecorationMenu);
}

void ResizeX11Client(xcb_connection_t* connection, xcb_window_t window, int width, int height)
{
    // The values must follow the order of the mask bits, width before height.
    const std::uint32_t size[] = {static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         size);
    xcb_flush(connection);
}

std::optional<X11Configured> X11ConfigureNotify(const xcb_generic_event_t& event)
{
    // The top bit marks an event sent by another client rather than by the server.
    if ((event.response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) {
        return std::nullopt;
    }
    const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
    return X11Configured{configure.window, configure.width, configure.height};
}

} // namespace radix_qt
