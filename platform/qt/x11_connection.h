// A lost connection to the X server ends the program with exit code 1 and one line on standard
// error, whichever road finds it (see x11_connection.cpp).
#pragma once

namespace radix_qt {

// Call once the toolkit has opened its display through Xlib, on X11 only.
void ReportALostX11ConnectionInOneLine();

} // namespace radix_qt
