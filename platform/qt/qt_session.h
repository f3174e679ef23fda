// The end of the user's session on Linux: the session manager, systemd or init ends a program
// by SIGTERM, and a closed terminal or a lost login by SIGHUP. Either ends this program as a
// close of its window does, asking nothing, with exit code 0; a lost display connection is
// Qt's to report (one line, exit code 1).
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// While it exists, SIGTERM and SIGHUP reach `sessionEnded` from the event loop: the signal
// handler only writes a byte into a pipe, which the loop watches. One at a time.
class QtSessionEndWatch
{
public:
    explicit QtSessionEndWatch(std::function<void()> sessionEnded);
    ~QtSessionEndWatch();
    QtSessionEndWatch(const QtSessionEndWatch&) = delete;
    QtSessionEndWatch& operator=(const QtSessionEndWatch&) = delete;

private:
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_sessionEnded;
};
