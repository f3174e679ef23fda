/*
 * Passes key presses and focus changes from the button and edit widgets to their portable
 * controls.
 */
#include "platform/qt/qt_control_events.h"

#include "platform/qt/qt_keys.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace radix_qt {

bool OfferKeyPress(NativeControlEvents& control, QEvent& event)
{
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    if (!control.NativeKeyDown(TranslateKey(static_cast<QKeyEvent&>(event)))) {
        return false;
    }
    event.accept();
    return true;
}

void ReportFocusIn(NativeControlEvents& control, const QFocusEvent& event)
{
    // The reason alone names no button: a right click focusing an edit box also gives
    // MouseFocusReason, but yields false here.
    const bool byLeftMouse = event.reason() == Qt::MouseFocusReason &&
                             QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    control.NativeFocusReceived(byLeftMouse);
}

} // namespace radix_qt
