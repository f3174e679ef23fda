// The end of the user's session on Linux: the session manager, systemd or init ends a program by
// SIGTERM, and a closed terminal or a lost login by SIGHUP. Either ends the program as a close of
// its window does, asking nothing, with exit code 0; a lost display connection is reported
// elsewhere (display.h: one line, exit code 1).
#pragma once

#include <functional>

namespace radix_linux {

// While it exists, SIGTERM and SIGHUP are caught, and a signal handler does next to nothing: it
// writes a byte into a pipe. The toolkit's event loop watches the pipe's Descriptor() and calls
// Readable() when it can be read, which reaches `sessionEnded` on the loop's thread. One watch at
// a time in a process; a second, or one for which no pipe could be made, leaves the signals
// alone and its Descriptor() is -1.
class SessionEndSignals
{
public:
    explicit SessionEndSignals(std::function<void()> sessionEnded);
    ~SessionEndSignals();
    SessionEndSignals(const SessionEndSignals&) = delete;
    SessionEndSignals& operator=(const SessionEndSignals&) = delete;

    // The pipe's end to watch for reading, or -1.
    int Descriptor() const { return m_pipe[0]; }
    // Takes every signal noted so far and tells of the end once.
    void Readable();

private:
    int m_pipe[2] = {-1, -1};
    std::function<void()> m_sessionEnded;
};

} // namespace radix_linux
