// Window-manager hints that Qt does not offer, set directly on X11. Elsewhere (Wayland, the
// offscreen platform) they do nothing.
#pragma once

#include <string>

class QWidget;

// WM_CLASS carries the application title, so that taskbars group and label the window by it.
// A window that is not sizeable asks for no resize handles but keeps the maximize function:
// most window managers drop maximize together with resizing.
void ApplyX11WindowHints(QWidget& window, const std::string& title, bool sizeable);
