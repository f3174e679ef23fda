// Window-manager hints that an X11 client sets on its own windows:
// the class the taskbar groups by, the frame's decorations and functions, a resize that restates
// nothing else. The backend hands in its connection and the window's id.
#pragma once

#include "platform/types.h"

#include <xcb/xcb.h>

#include <optional>
#include <string>

namespace radix_qt {

// WM_CLASS carries the application title, so that taskbars group and label the window by it.
// The frame's border icons give the window menu, minimize and maximize; a frame that is not
// sizeable asks for no resize handles but keeps the resize function: most window managers drop
// maximize together with resizing.
void SetX11WindowHints(xcb_connection_t* connection, xcb_window_t window, const std::string& title,
                       const TFormFrame& frame);

// A dialog box: moved and closed, nothing else; a title, a border and a window menu, no
// minimize, maximize or resize handles.
void SetX11DialogHints(xcb_connection_t* connection, xcb_window_t box);

// Asks for a new client size and nothing else. A toolkit's own resize may restate the position
// too, from frame margins it does not know yet, and shift the window by its frame.
void ResizeX11Client(xcb_connection_t* connection, xcb_window_t window, int width, int height);

// What a ConfigureNotify states: the window and its new client size.
struct X11Configured
{
    xcb_window_t window = 0;
    int width = 0;
    int height = 0;
};

// The ConfigureNotify that `event` is, whether the X server sent it or the window manager did.
// Nothing for any other event.
std::optional<X11Configured> X11ConfigureNotify(const xcb_generic_event_t& event);

} // namespace radix_qt
