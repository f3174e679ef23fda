// The error box and the last-resort box, both the system's MessageBoxW. Their texts come as the
// box is to draw them (TBoxText::Shown), so they hold no NUL that would end them early.
#pragma once

#include <string>

namespace radix_win32 {

class ApplicationWindow;

// Owned by the application window. The box itself disables only its owner, so every other
// window of the program that could take input is disabled around it, and exactly those are
// enabled again afterwards; then the window that was active before is active again.
void ShowErrorBox(ApplicationWindow& owner, const std::string& caption, const std::string& text);

// No owner, modal to the whole thread (MB_TASKMODAL), so it works with no window at all.
void ShowFatalErrorBox(const std::string& caption, const std::string& text);

} // namespace radix_win32
