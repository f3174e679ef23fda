// A lost connection to the X server ends the program with exit code 1 and one line on standard
// error, whichever of the roads finds it (see x11_connection.cpp).
#pragma once

// Call once the application object has opened the display; does nothing off X11.
void ReportALostX11ConnectionInOneLine();
