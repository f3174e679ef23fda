/*
 * Bridges Qt widgets to the xcb functions of x11_hints. Each call that sends something first asks
 * X11Connection() for the connection Qt has, and sends nothing when that is null.
 * X11ConfiguredSize needs no connection, as it reads an event that Qt has already received.
 */
#include "platform/qt/x11_window.h"

#include "platform/qt/x11_hints.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

namespace radix_qt {

namespace {

xcb_connection_t* X11Connection()
{
    // The offscreen platform offers the X11 interface too, without a usable connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t X11Window(const QWidget& window)
{
    // winId() creates the native window if the widget has none yet, so the hints can be set before
    // the first show.
    return static_cast<xcb_window_t>(window.winId());
}

} // namespace

void ApplyX11WindowHints(QWidget& window, const std::string& title, const TFormFrame& frame)
{
    if (xcb_connection_t* connection = X11Connection()) {
        SetX11WindowHints(connection, X11Window(window), title, frame);
    }
}

void ApplyX11DialogHints(QWidget& box)
{
    if (xcb_connection_t* connection = X11Connection()) {
        SetX11DialogHints(connection, X11Window(box));
    }
}

bool ResizeX11Window(QWidget& window, int width, int height)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return false;
    }
    ResizeX11Client(connection, X11Window(window), width, height);
    return true;
}

std::optional<QSize> X11ConfiguredSize(const QWidget& window, const QByteArray& eventType,
                                       const void* message)
{
    // This check must come first: only the type name tells that message points to an xcb event.
    if (eventType != "xcb_generic_event_t") {
        return std::nullopt;
    }
    const std::optional<X11Configured> configured =
        X11ConfigureNotify(*static_cast<const xcb_generic_event_t*>(message));
    if (!configured || configured->window != X11Window(window)) {
        return std::nullopt;
    }
    return QSize(configured->width, configured->height);
}

} // namespace radix_qt
