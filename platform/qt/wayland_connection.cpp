#include "platform/qt/wayland_connection.h"

#include "platform/linux/display.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace radix_qt {

using namespace radix_linux;

namespace {

QtMessageHandler g_nextHandler = nullptr;

// Qt's Wayland client gives up on a connection that broke (the compositor went away) or that
// the compositor closed on a protocol error: it prints one of the two warnings below, then ends
// the process with _exit, with 1 up to Qt 6.4 and with 255 from a later version on. Nothing
// runs between the warning and the end but the message handler, so this handler takes the
// warning over: the program's own line, and exit code 1 on every Qt.
bool EndsTheConnection(const QString& message)
{
    return message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void ReportLostConnection(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtWarningMsg || !EndsTheConnection(message)) {
        if (g_nextHandler) {
            g_nextHandler(type, context, message);
        }
        return;
    }
    // It may run on Qt's event thread.
    EndWithTheDisplayLost(WaylandDisplayName());
}

} // namespace

void ReportALostWaylandConnectionInOneLine()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        g_nextHandler = qInstallMessageHandler(&ReportLostConnection);
    }
}

} // namespace radix_qt
