// Window-manager hints that Qt does not offer, set directly on X11 by platform/linux
// (its x11_window.h) on the connection and window ids Qt has. Elsewhere (Wayland, the offscreen
// platform) they do nothing.
#pragma once

#include "platform/types.h"

#include <QSize>

#include <optional>
#include <string>

class QByteArray;
class QWidget;

namespace radix_qt {

// WM_CLASS carries the application title; the frame's border icons give the window menu,
// minimize and maximize (SetX11WindowHints says how).
void ApplyX11WindowHints(QWidget& window, const std::string& title, const TFormFrame& frame);

// A dialog box: moved and closed, nothing else.
void ApplyX11DialogHints(QWidget& box);

// Asks for a new client size and nothing else. Qt's own resize restates the position too, from
// frame margins it may not know yet, and can shift the window by its frame. False where this
// is not X11; the caller then resizes through Qt.
bool ResizeX11Window(QWidget& window, int width, int height);

// The client size that a ConfigureNotify for `window` states, whether the X server sent it or
// the window manager did. Nothing for any other native event, and off X11.
std::optional<QSize> X11ConfiguredSize(const QWidget& window, const QByteArray& eventType,
                                       const void* message);

} // namespace radix_qt
