// A lost connection to the Wayland compositor ends the program with exit code 1 and one line
// on standard error, as a lost X display does (see wayland_connection.cpp).
#pragma once

namespace radix_qt {

// Call once the application object has connected to the compositor; does nothing off Wayland.
void ReportALostWaylandConnectionInOneLine();

} // namespace radix_qt
