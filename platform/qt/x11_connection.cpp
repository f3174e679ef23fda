#include "platform/qt/x11_connection.h"

#include "platform/linux/display.h"

#include <X11/Xlib.h>
#include <csignal>

namespace radix_qt {

using namespace radix_linux;

namespace {

// A toolkit finds a lost X connection on one of two roads. Its own event reader may find it
// first and report it (Qt's prints one line and exits with code 1). Or a call through Xlib, on
// the display the toolkit opened with it, finds it first (the error box's own event loop makes
// such calls), and then the toolkit's Xlib handler, if it has one, prints its line (Qt's does)
// and hands on to Xlib's default one, which prints one or two lines more and exits in the
// middle of whatever was running. This handler takes that second road over: one line, and
// _exit(1), as nothing is left to save and no clean-up may talk to a display that has gone.
int ReportLostConnection(Display* display)
{
    const char* name = display ? DisplayString(display) : nullptr;
    EndWithTheDisplayLost(name ? name : "");
}

} // namespace

void ReportALostX11ConnectionInOneLine()
{
    XSetIOErrorHandler(&ReportLostConnection);
    // A third road: a request written as the server goes away. libxcb writes with writev, so the
    // write raises SIGPIPE, whose default action ends the program silently with 128 + 13 before
    // either reader can say a word. Ignored, the write fails with EPIPE instead, xcb marks the
    // connection broken, and one of the two roads above reports it.
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace radix_qt
