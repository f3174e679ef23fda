#include "platform/qt/qt_display.h"

#include "rtl/resource_strings.h"

#include <QByteArray>
#include <QtGlobal>
#include <xcb/xcb.h>

std::optional<std::string> MissingDisplay()
{
    // A platform chosen by the user, or a Wayland session, is Qt's to open.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return std::nullopt;
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        return std::string(resource_strings::kNoDisplay);
    }
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reachable) {
        return resource_strings::FormatWithText(resource_strings::kCannotOpenDisplay,
                                                display.toStdString());
    }
    return std::nullopt;
}
