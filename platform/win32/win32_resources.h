// Resources the executable carries.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace radix_win32 {

// The RCDATA resource `name`, byte for byte; throws EResNotFound when there is none.
std::string LoadRcDataResource(HINSTANCE instance, std::string_view name);

// The program's icon, MAINICON, at the two sizes the system shows: the small one in a window's
// caption and on the taskbar, the large one in Alt+Tab; the system's application icon when the
// executable carries none. Both sizes are loaded here, once: a window class given no small icon
// has the system make one from the large, again for every class.
class ApplicationIcon
{
public:
    explicit ApplicationIcon(HINSTANCE instance);
    // After the window classes that show it are gone.
    ~ApplicationIcon();
    ApplicationIcon(const ApplicationIcon&) = delete;
    ApplicationIcon& operator=(const ApplicationIcon&) = delete;

    HICON Large() const { return m_large; }
    // nullptr where the system makes it.
    HICON Small() const { return m_small; }

private:
    HICON m_large;
    HICON m_small = nullptr;
};

} // namespace radix_win32
