// The error boxes on Qt: an error icon, the text as plain text, one OK button.
#pragma once

#include "platform/types.h"

#include <string>

namespace radix_qt {

// Modal for every window of the program; returns when the user has closed it, and Qt gives
// the focus back to the window and the control that had it.
void ShowErrorBox(const std::string& caption, const TBoxText& text);

// The same box with no owner, for a failure before any window exists.
void ShowFatalErrorBox(const std::string& caption, const std::string& text);

} // namespace radix_qt
