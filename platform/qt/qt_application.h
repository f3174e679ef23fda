// The program as a whole on Qt, as its windows need to know it: the title, whether the program
// minimized itself, and the application object to tell of a restore and of the session's end.
// The backend keeps it; every form is handed it.
#pragma once

#include "platform/native.h"

#include <string>

namespace radix_qt {

class QtApplication
{
public:
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }

    void Attach(NativeApplicationEvents* events) { m_events = events; }

    // The program minimized itself (MinimizeApplication), and its main window has not come back
    // since: a window that becomes minimized now is not a new request of the user's.
    bool Minimized() const { return m_minimized; }
    void SetMinimized() { m_minimized = true; }

    // The main window came back from minimized.
    void Restored()
    {
        m_minimized = false;
        if (m_events) {
            m_events->NativeRestored();
        }
    }

    void SessionEnded()
    {
        if (m_events) {
            m_events->NativeEndSession();
        }
    }

private:
    std::string m_title;
    bool m_minimized = false;
    NativeApplicationEvents* m_events = nullptr;
};

} // namespace radix_qt
